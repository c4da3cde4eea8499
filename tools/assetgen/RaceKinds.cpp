// Picture kinds of the running race: isometric track pieces that meet edge to edge, the grass
// ground tile, the start and relay lines across a straight, scenery and the ice block.
#include "PictureKinds.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A point or an offset in picture pixels, with y growing downwards as cairo draws it. The
// operators below let the track geometry be written as sums of steps.
struct P {
    double x, y;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, double k) { return {a.x * k, a.y * k}; }

// The half step of a straight travelled down-left, and the half width of the road across it.
const P kHalfLD{-112, 56};
const P kHalfRD{112, 56};
// The offsets above are half steps, so the code multiplies by 2 * kWidth = 0.9. The road edge then
// lies at (112, 56) * 0.9 = (100.8, 50.4) from the centre line.
constexpr double kWidth = 0.45;   // of a whole step on each side: the three lanes and a verge

// Adds a closed path shifted by `at` and leaves filling or clipping to the caller. The list must
// not be empty, because pts[0] is read without a check.
void polygon(cairo_t* cr, const std::vector<P>& pts, P at) {
    cairo_move_to(cr, at.x + pts[0].x, at.y + pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, at.x + pts[i].x, at.y + pts[i].y);
    cairo_close_path(cr);
}

// A straight travelled down-left: its two side edges, from the lower-left end to the upper-right.
struct Band {
    // a0 to a1 is one side edge and b0 to b1 the other, both running the same way. An outline
    // therefore has to visit a0, a1, b1, b0; taking them in field order would cross itself.
    P a0, a1, b0, b1;
};
Band straightBand() {
    const P across = kHalfRD * (2 * kWidth);
    // With the numbers in, a0 is (-11.2, 106.4), a1 (212.8, -5.6), b0 (-212.8, 5.6) and b1 (11.2,
    // -106.4). The corner pieces must end on the same points, or a gap shows where two pieces
    // meet.
    return {kHalfLD + across, P{0, 0} - kHalfLD + across, kHalfLD - across, P{0, 0} - kHalfLD - across};
}

// A corner: the edges it shares with its two neighbours, its far vertex and the inner vertex the
// road turns around. Pieces: 1 up (^), 2 down (v), 3 left (<), 4 right (>).
std::vector<P> cornerOutline(int piece, P* inner) {
    // The midpoints of the four sides where a road can leave the tile. A corner joins two
    // neighbouring ones, so piece 1 takes lr and ll and its road opens downwards.
    const P ur{112, -56}, ll{-112, 56}, lr{112, 56}, ul{-112, -56};
    P arms[2];
    switch (piece) {
    case 1: arms[0] = lr; arms[1] = ll; break;
    case 2: arms[0] = ur; arms[1] = ul; break;
    case 3: arms[0] = ur; arms[1] = lr; break;
    default: arms[0] = ul; arms[1] = ll; break;
    }
    std::vector<P> pts;
    for (const P& arm : arms) {
        // True for ll and ur, whose x and y have opposite signs. The road there runs along the
        // down-left axis, so its width is measured along kHalfRD, as on the straight.
        const bool alongLD = (arm.x < 0) == (arm.y > 0);
        const P across = (alongLD ? kHalfRD : kHalfLD) * (2 * kWidth);
        // For piece 1 the arm ll gives (-11.2, 106.4) and (-212.8, 5.6), exactly the lower-left
        // end of the straight.
        pts.push_back(arm + across);
        pts.push_back(arm - across);
    }
    const P sum = arms[0] + arms[1];
    // The far vertex lies opposite the two arms. For piece 1 the sum is (0, 112), which puts the
    // vertex at (0, -100.8), while the inner point at 0.95 of the sum is (0, 106.4), on the short
    // edge between the two arms' nearest ends.
    pts.push_back(P{0, 0} - sum * (2 * kWidth));
    *inner = sum * 0.95;
    // The five points were collected arm by arm, so they are put in order of their angle around
    // the centre. That gives an outline that does not cross itself, because the centre lies inside
    // it.
    std::sort(pts.begin(), pts.end(), [](P p, P q) { return std::atan2(p.y, p.x) < std::atan2(q.y, q.x); });
    return pts;
}

// An isometric circle (twice as wide as high) around a point.
void isoArc(cairo_t* cr, P at, double r) {
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_scale(cr, 1, 0.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
}

void raceTrack(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    // The surface sits 4 above the middle and its earth side 8 below the surface, so together they
    // are centred in the picture.
    const P mid{c.width() / 2.0, c.height() / 2.0 - 4};
    // Frame 0 is the straight and 1 to 4 are the corners as cornerOutline numbers them; higher
    // frame numbers repeat the set.
    const int piece = f.index % 5;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double dash[] = {14, 12};
    if (piece == 0) {
        const Band b = straightBand();
        const std::vector<P> outline = {b.a0, b.a1, b.b1, b.b0};
        // The road's earth side under it, the surface, the kerbs along its sides, the lane marks.
        polygon(cr, outline, mid + P{0, 8});
        setColour(cr, f.colour.darker(0.45));
        cairo_fill(cr);
        // A flat surface, so neighbouring pieces meet without a seam.
        polygon(cr, outline, mid);
        setColour(cr, f.colour);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 7);
        for (const auto& [p0, p1] : {std::pair{b.a0, b.a1}, std::pair{b.b0, b.b1}}) {
            cairo_move_to(cr, mid.x + p0.x, mid.y + p0.y);
            cairo_line_to(cr, mid.x + p1.x, mid.y + p1.y);
        }
        cairo_stroke(cr);
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 3);
        setColour(cr, f.colour.lighter(0.5));
        // The road edges are at 0.9 on this scale, so marks at 0.31 either side of the middle
        // split it into lanes of 0.59, 0.62 and 0.59.
        for (double k : {-0.31, 0.31}) {
            const P side = kHalfRD * k, p0 = kHalfLD + side, p1 = P{0, 0} - kHalfLD + side;
            cairo_move_to(cr, mid.x + p0.x, mid.y + p0.y);
            cairo_line_to(cr, mid.x + p1.x, mid.y + p1.y);
        }
        cairo_stroke(cr);
        // The dash pattern stays set on the context, so it is cleared by hand here. The corner
        // branch gets the same effect from cairo_restore.
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
    P inner{};
    const std::vector<P> outline = cornerOutline(piece, &inner);
    const P at = mid + inner;
    // Radius of the corner's outer kerb, measured from the inner point. The road's outer end at a
    // neighbour is about 293 away, so the joining edge stays whole, while the far vertex at about
    // 414 is rounded off.
    constexpr double kOuter = 300;
    // A cairo clip can only shrink. The earth side and the surface use outlines 8 apart, so the
    // first clip has to be dropped before the second is set.
    cairo_save(cr);
    polygon(cr, outline, mid + P{0, 8});
    cairo_clip(cr);
    isoArc(cr, at + P{0, 8}, kOuter);
    setColour(cr, f.colour.darker(0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    polygon(cr, outline, mid);
    cairo_clip(cr);
    isoArc(cr, at, kOuter);
    setColour(cr, f.colour);
    // The circle is kept after the fill so that the white kerb strokes the same path. The clip
    // still in force cuts the kerb off at the tile's outline.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 3);
    setColour(cr, f.colour.lighter(0.5));
    for (double r : {127.0, 222.0}) isoArc(cr, at, r);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A grass tile that repeats without seams: tufts and flowers lie wholly inside it.
void grass(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, f.colour);
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
        // The remainder keeps x from 12 up to w - 12. On a tile 128 wide, tuft 3 gives 159 mod 104
        // = 55, so x is 67. A flower reaches furthest, 8 + 2.5 = 10.5 to the right, which still
        // fits the margin of 12.
        const double x = 12 + std::fmod(i * 53.0, w - 24), y = 12 + std::fmod(i * 71.0 + (i % 3) * 17, h - 24);
        cairo_set_line_width(cr, 2);
        setColour(cr, f.colour.darker(0.25));
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, x + b * 3, y + 6);
            cairo_line_to(cr, x + b * 5, y - 4);
        }
        cairo_stroke(cr);
        if (i % 4 == 0) {
            cairo_arc(cr, x + 8, y, 2.5, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 1, 1, 0.85, 0.9);
            cairo_fill(cr);
        }
    }
}

// Lines across a straight travelled down-left: 0 the chequered start, 1 a relay line.
void raceLine(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const P mid{c.width() / 2.0, c.height() / 2.0};
    // `across` is half the road's width, the same measure as on the straight, and `along` is the
    // depth of one row of cells, (-13.44, 6.72).
    const P across = kHalfRD * (2 * kWidth), along = kHalfLD * 0.12;
    const int cells = 10;
    for (int i = 0; i < cells; ++i)
        for (int row = 0; row < 2; ++row) {
            // The cells run from -across to +across in ten steps of 0.2. Row 0 starts one `along`
            // before the middle and row 1 at it, so the two rows lie evenly about the centre.
            const P a = P{0, 0} - across + across * (2.0 * i / cells) + along * (row - 1.0);
            const std::vector<P> cell = {a, a + across * (2.0 / cells), a + across * (2.0 / cells) + along, a + along};
            polygon(cr, cell, mid);
            const bool dark = (i + row) % 2 == 0;
            // Frame 0 pairs near-black with white; any other frame pairs yellow with white.
            if (f.index == 0) {
                cairo_set_source_rgba(cr, dark ? 0.15 : 1, dark ? 0.15 : 1, dark ? 0.18 : 1, 0.95);
            } else {
                cairo_set_source_rgba(cr, 1, dark ? 0.85 : 1, dark ? 0.2 : 1, 0.95);
            }
            cairo_fill(cr);
        }
}

// Scenery by stem digit: tree, bush, rock, flower bed, grass clump, mushroom, signpost, flag.
void scenery(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2;
    // The last character of the stem picks the drawing, so "scenery3" would give the flower bed.
    // An empty stem falls back to the tree, and 7, 8, 9 or a character that is not a digit reaches
    // the flag in the default case.
    const int kind = r.stem.empty() ? 0 : r.stem.back() - '0';
    const Colour col = f.colour;
    cairo_save(cr);
    cairo_scale(cr, 1, 0.35);
    // The shadow is a circle squashed to 0.35 of its height. Its centre is divided by 0.35 first
    // so that the scale brings it back to h * 0.92, near the foot of the picture.
    cairo_arc(cr, cx, h * 0.92 / 0.35, w * 0.34, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    auto blob = [&](double x, double y, double rad, const Colour& k) {
        cairo_arc(cr, x, y, rad, 0, 2 * kPi);
        fillVertical(cr, y - rad, y + rad, k.lighter(0.3), k.darker(0.15));
    };
    switch (kind) {
    case 0:
        cairo_rectangle(cr, cx - w * 0.06, h * 0.55, w * 0.12, h * 0.38);
        setColour(cr, Colour{0.5, 0.32, 0.16, 1});
        cairo_fill(cr);
        // The trunk is already down, so the crown covers its top, and the two darker side blobs
        // then overlap the middle one.
        blob(cx, h * 0.38, w * 0.3, col);
        blob(cx - w * 0.18, h * 0.5, w * 0.2, col.darker(0.1));
        blob(cx + w * 0.18, h * 0.5, w * 0.2, col.darker(0.05));
        break;
    case 1:
        blob(cx - w * 0.18, h * 0.72, w * 0.2, col);
        blob(cx + w * 0.18, h * 0.72, w * 0.2, col.darker(0.1));
        blob(cx, h * 0.62, w * 0.24, col.lighter(0.05));
        break;
    case 2:
        cairo_move_to(cr, w * 0.15, h * 0.9);
        cairo_curve_to(cr, w * 0.1, h * 0.5, w * 0.45, h * 0.35, w * 0.6, h * 0.45);
        cairo_curve_to(cr, w * 0.85, h * 0.5, w * 0.95, h * 0.8, w * 0.85, h * 0.9);
        cairo_close_path(cr);
        fillVertical(cr, h * 0.35, h * 0.9, col.lighter(0.35), col.darker(0.25));
        break;
    case 3:
        for (int i = 0; i < 5; ++i) {
            // Stems stand at 0.2 to 0.8 of the width. Odd ones are taller, with heads at 0.65 of
            // the height instead of 0.75.
            const double x = w * (0.2 + 0.15 * i), y = h * (0.75 - 0.1 * (i % 2));
            cairo_move_to(cr, x, h * 0.92);
            cairo_line_to(cr, x, y);
            setColour(cr, Colour{0.25, 0.55, 0.2, 1});
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            star(cr, x, y, w * 0.08, w * 0.04, 5, i * 0.4);
            setColour(cr, i % 2 ? col : col.lighter(0.4));
            cairo_fill(cr);
        }
        break;
    case 4:
        cairo_set_line_width(cr, 3);
        setColour(cr, col);
        for (int b = -3; b <= 3; ++b) {
            cairo_move_to(cr, cx + b * 3, h * 0.92);
            // Blades start 3 apart and end 9 apart, which fans them out. The middle tip reaches
            // 0.45 of the height and the outermost 0.54, so the clump is highest in the centre.
            cairo_curve_to(cr, cx + b * 4, h * 0.7, cx + b * 7, h * 0.55, cx + b * 9, h * (0.45 + 0.03 * std::abs(b)));
        }
        cairo_stroke(cr);
        break;
    case 5:
        cairo_rectangle(cr, cx - w * 0.08, h * 0.55, w * 0.16, h * 0.37);
        cairo_set_source_rgb(cr, 0.98, 0.94, 0.85);
        cairo_fill(cr);
        // With y pointing down, the sweep from pi to 2 pi is the upper half of the circle. Closing
        // the path draws the flat underside of the cap.
        cairo_arc(cr, cx, h * 0.56, w * 0.32, kPi, 2 * kPi);
        cairo_close_path(cr);
        fillVertical(cr, h * 0.24, h * 0.56, col.lighter(0.2), col.darker(0.1));
        for (int i = -1; i <= 1; ++i) {
            cairo_arc(cr, cx + i * w * 0.15, h * 0.44 - (i == 0) * h * 0.06, w * 0.05, 0, 2 * kPi);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
        break;
    case 6:
        cairo_rectangle(cr, cx - w * 0.04, h * 0.35, w * 0.08, h * 0.57);
        setColour(cr, Colour{0.5, 0.32, 0.16, 1});
        cairo_fill(cr);
        roundedRect(cr, w * 0.12, h * 0.18, w * 0.76, h * 0.28, 4);
        fillVertical(cr, h * 0.18, h * 0.46, col.lighter(0.3), col);
        drawGlyph(cr, "up", cx, h * 0.32, h * 0.2, Colour{1, 1, 1, 1});
        break;
    default:
        cairo_rectangle(cr, cx - w * 0.03, h * 0.1, w * 0.06, h * 0.82);
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
        cairo_fill(cr);
        // The pennant starts at cx + w * 0.03, the right edge of the pole, so no gap shows between
        // them.
        cairo_move_to(cr, cx + w * 0.03, h * 0.12);
        cairo_line_to(cr, cx + w * 0.42, h * 0.22);
        cairo_line_to(cr, cx + w * 0.03, h * 0.34);
        cairo_close_path(cr);
        setColour(cr, col);
        cairo_fill(cr);
        break;
    }
}

// A translucent block of ice with light edges.
void iceBlock(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, w * 0.06, h * 0.04, w * 0.88, h * 0.92, w * 0.12);
    Colour top = f.colour.lighter(0.4), bottom = f.colour;
    top.a = 0.55;
    bottom.a = 0.75;
    // The alphas set above replace whatever alpha the recipe colour had. The white edge below has
    // no path of its own and needs the outline to survive this fill.
    fillVertical(cr, 0, h, top, bottom, true);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.2, h * 0.2);
    cairo_line_to(cr, w * 0.35, h * 0.12);
    cairo_move_to(cr, w * 0.2, h * 0.32);
    cairo_line_to(cr, w * 0.5, h * 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The POWER button: its bolt and caption leave a round slot at (33, 67) for the power-up count.
void powerButton(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    menuPlate(cr, w, h, f.colour);
    const Colour white{1, 1, 1, 1};
    drawGlyph(cr, f.glyph, w / 2, h * 0.3, std::min(w, h) * 0.4, white);
    // In a square button the slot ends at 0.33 + 0.15 = 0.48 of the width, just left of the
    // caption box that starts at 0.5.
    cairo_arc(cr, w * 0.33, h * 0.67, h * 0.15, 0, 2 * kPi);
    setColour(cr, f.colour.darker(0.6), 0.85);
    cairo_fill(cr);
    if (!f.text.empty())
        drawText(cr, f.text, f.language, w * 0.5, h * 0.56, w * 0.46, h * 0.22, white, f.colour.darker(0.55), 1.5);
}

} // namespace

// The drawing functions sit in an unnamed namespace, so other source files reach them through this
// table. A new kind needs a line here as well as its function.
void addRaceKinds(KindTable& t) {
    t["powerButton"] = powerButton;
    t["raceTrack"] = raceTrack;
    t["grass"] = grass;
    t["raceLine"] = raceLine;
    t["scenery"] = scenery;
    t["iceBlock"] = iceBlock;
}

} // namespace gen
