// The contest screen's armatures of the common contest set: the ready call ("READY" then "GO!"
// over a turning sunburst), the finish banner with the place's number and its suffix in two
// child armatures, and the power-up flash (a lightning bolt in an expanding ring of sparks).
#include "ContestCalls.h"

#include "AtlasPacker.h"
#include "Painter.h"

#include <cmath>
#include <iterator>

namespace gen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Unpacks 0xRRGGBB into channels from 0 to 1: 0xFFC21F gives 1, 0.76 and 0.12. The top byte is
// ignored, so opacity comes only through a.
Colour hex(uint32_t v, double a = 1) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, a};
}

// Text with a dark outline and a light rim, as the game's headline letters.
void headline(cairo_t* cr, const std::string& text, double x, double y, double w, double h, uint32_t fill,
              uint32_t outline, double width) {
    // The white pass must come first. Its outline is 4 wider, so the coloured pass drawn over it
    // leaves white only around the edge; in the other order the white would cover the letters.
    drawText(cr, text, -1, x, y, w, h, hex(0xFFFFFF), hex(0xFFFFFF), width + 4);
    drawText(cr, text, -1, x, y, w, h, hex(fill), hex(outline), width);
}

// Collects the rays as wedges of one path and fills them once with a radial gradient. The colour
// goes from inner at the centre to outer at 0.55 of the radius, then fades to nothing at the rim,
// so no hard edge shows when the picture is scaled and turned.
PackedImage sunburst(const std::string& name, int size, uint32_t inner, uint32_t outer, int rays) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(r, r, 0, r, r, r);
    const Colour in = hex(inner), out = hex(outer);
    cairo_pattern_add_color_stop_rgba(glow, 0, in.r, in.g, in.b, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.55, out.r, out.g, out.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, out.r, out.g, out.b, 0);
    for (int i = 0; i < rays; ++i) {
        // Each ray takes half of its slot and the gap takes the rest: with 16 rays a slot is 22.5
        // degrees and a wedge 11.25.
        const double a0 = 2 * kPi * i / rays, a1 = a0 + kPi / rays;
        cairo_move_to(cr, r, r);
        cairo_arc(cr, r, r, r, a0, a1);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases just the one from the
    // create call.
    cairo_pattern_destroy(glow);
    return imageFromSurface(name, c.surface());
}

PackedImage sparkle(const std::string& name, int size, uint32_t colour) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    star(cr, r, r, r - 1, r * 0.22, 4);
    setColour(cr, hex(colour));
    // The fill keeps the path because the white outline below strokes the same star; a plain fill
    // would clear it.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, hex(0xFFFFFF));
    cairo_stroke(cr);
    return imageFromSurface(name, c.surface());
}

// A word on a ribbon with folded ends.
PackedImage ribbon(const std::string& name, const std::string& text, int w, int h, uint32_t base) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The folds are sized by the height alone: at 420 by 120, fold is 42 and the front band runs
    // from y 14.4 to 105.6.
    const double fold = h * 0.35, top = h * 0.12, bottom = h * 0.88;
    // The tails are drawn before the band so that it hides their inner ends: at width 420 the left
    // tail reaches x 92.4 while the band starts at 67.2.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? w - fold * 2.2 : fold * 2.2;
        const double xe = side ? w - 2.0 : 2.0;
        cairo_move_to(cr, x0, top + fold * 0.6);
        cairo_line_to(cr, xe, top + fold * 0.6);
        // This point lies one fold inward from the outer edge and cuts the notch into the end of
        // the tail.
        cairo_line_to(cr, side ? xe - fold : xe + fold, (top + bottom) / 2 + fold * 0.3);
        cairo_line_to(cr, xe, bottom + fold * 0.25);
        cairo_line_to(cr, x0, bottom + fold * 0.25);
        cairo_close_path(cr);
        setColour(cr, hex(base).darker(0.35));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x5A2A10));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    roundedRect(cr, fold * 1.6, top, w - fold * 3.2, bottom - top, 10);
    fillVertical(cr, top, bottom, hex(base).lighter(0.35), hex(base).darker(0.1), true);
    setColour(cr, hex(0x5A2A10));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    headline(cr, text, fold * 2, top + 4, w - fold * 4, bottom - top - 8, 0xFFF3B0, 0x7A3010, 4);
    return imageFromSurface(name, c.surface());
}

// A place number on a medal disc: gold, silver, bronze, or plain for the fourth.
PackedImage medalNumber(const std::string& name, const std::string& digit, uint32_t metal, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    // The dark serrated edge goes down first. The disc above it has radius 0.78 r, less than the
    // 0.84 r given here, so a dark border stays visible around it.
    star(cr, r, r, r - 2, r * 0.84, 18);
    setColour(cr, hex(metal).darker(0.25));
    cairo_fill(cr);
    cairo_arc(cr, r, r, r * 0.78, 0, 2 * kPi);
    // The gradient spans 0.2 r to 1.8 r, just beyond the disc's own 0.22 r to 1.78 r, so nearly
    // the whole range of shades is used.
    fillVertical(cr, r * 0.2, r * 1.8, hex(metal).lighter(0.45), hex(metal).darker(0.15), true);
    setColour(cr, hex(0xFFFFFF), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    headline(cr, digit, r * 0.3, r * 0.25, r * 1.4, r * 1.5, 0xFFFFFF, 0x5A3A1C, 5);
    return imageFromSurface(name, c.surface());
}

PackedImage suffix(const std::string& name, const std::string& text, int w, int h) {
    Canvas c(w, h);
    headline(c.cr(), text, 2, 2, w - 4, h - 4, 0xFFD21F, 0x5A3A1C, 4);
    return imageFromSurface(name, c.surface());
}

PackedImage bolt(const std::string& name, int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Corners as fractions of the width and height, so the bolt stretches with the picture; at 90
    // by 130 the first one is at 55.8, 2.6.
    const double pts[][2] = {{0.62, 0.02}, {0.16, 0.56}, {0.46, 0.56}, {0.34, 0.98}, {0.86, 0.40}, {0.55, 0.40}, {0.70, 0.02}};
    // The first pass strokes a wide translucent glow, the second paints the solid bolt over its
    // inner half. The outline is built again in each pass because the stroke clears it.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (size_t i = 0; i < std::size(pts); ++i) {
            const double x = pts[i][0] * w, y = pts[i][1] * h;
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        if (pass == 0) {
            setColour(cr, hex(0xFF80E0), 0.55);
            cairo_set_line_width(cr, 14);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else {
            fillVertical(cr, 0, h, hex(0xFFFDE0), hex(0xFFC21F), true);
            setColour(cr, hex(0x8A3A00));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    return imageFromSurface(name, c.surface());
}

PackedImage ring(const std::string& name, int size, uint32_t colour) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    // The gradient starts at 0.55 r, and cairo extends the first stop inward, so the middle stays
    // transparent. Stops count from there: 0.7 lies at 0.55 + 0.45 * 0.7 = 0.865 r, which is where
    // the white crest sits.
    cairo_pattern_t* p = cairo_pattern_create_radial(r, r, r * 0.55, r, r, r);
    const Colour k = hex(colour);
    cairo_pattern_add_color_stop_rgba(p, 0, k.r, k.g, k.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.85, k.r, k.g, k.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, k.r, k.g, k.b, 0);
    cairo_arc(cr, r, r, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return imageFromSurface(name, c.surface());
}

// Makes a key with the same scale on both axes. Arguments left out are written as 0, so rotation
// and position do not carry over from the key before.
SkKey key(int frame, double scale, double alpha, double rotation = 0, double x = 0, double y = 0) {
    SkKey k{frame};
    k.scaleX = k.scaleY = scale;
    k.alpha = alpha;
    k.rotation = rotation;
    k.x = x;
    k.y = y;
    return k;
}

// A bone with a single picture, placed at x, y. The picture must be the name of one added to the
// set, and the animation tracks refer to the bone by its own name.
SkBone imageBone(const std::string& name, const std::string& picture, double x = 0, double y = 0) {
    SkBone b{name, {}};
    b.x = x;
    b.y = y;
    b.displays.push_back({"image", picture});
    return b;
}

// A child armature that shows one of four pictures, one animation "i1".."i4" each.
SkArmature selector(const std::string& name, const std::string& stem) {
    SkArmature c;
    c.name = name;
    SkBone part{"part", {}};
    // The order of the displays matters: the animations below choose by index, so the picture
    // ending in 1 must be at index 0.
    for (int i = 1; i <= 4; ++i) part.displays.push_back({"image", stem + std::to_string(i)});
    c.bones.push_back(part);
    for (int i = 1; i <= 4; ++i) {
        SkAnim an;
        an.name = "i" + std::to_string(i);
        an.duration = 1;
        an.loop = 1;
        SkKey k{0};
        // Display indexes start at 0 while the names start at 1: "i3" shows index 2, the picture
        // whose name ends in 3.
        k.display = i - 1;
        an.tracks["part"] = {k};
        c.anims.push_back(an);
    }
    return c;
}

} // namespace

// Appends the pictures first and then the armatures that refer to them by name. Nothing already in
// the set is replaced or checked, so a second call on the same set would add everything twice.
void addContestCallArmatures(SkeletonSet& set) {
    auto& p = set.pictures;
    p.push_back(sunburst("ctReadyBurst", 360, 0xFFFBE0, 0xFFC21F, 16));
    {
        Canvas c(340, 120);
        headline(c.cr(), "READY", 6, 6, 328, 108, 0x3FA0F0, 0x123A6A, 6);
        p.push_back(imageFromSurface("ctReadyTxt", c.surface()));
    }
    {
        Canvas c(300, 150);
        headline(c.cr(), "GO!", 6, 6, 288, 138, 0xFF5A3C, 0x6A1A0A, 7);
        p.push_back(imageFromSurface("ctGoTxt", c.surface()));
    }
    p.push_back(ribbon("ctFinishBanner", "FINISH!", 420, 120, 0xF06040));
    p.push_back(sunburst("ctFinishBurst", 320, 0xFFFFFF, 0xFFD040, 20));
    const uint32_t metals[4] = {0xFFC21F, 0xC8CCD4, 0xD08A4A, 0x9AA0A6};
    for (int i = 1; i <= 4; ++i) p.push_back(medalNumber("ctNum_i" + std::to_string(i), std::to_string(i), metals[i - 1], 120));
    // The index here is not the place: "st" is i2 and "nd" is i3, while the medals use i1 for
    // first and i2 for second. The number and its suffix are therefore chosen separately.
    const char* const suffixes[4] = {"위", "st", "nd", "rd"};
    for (int i = 1; i <= 4; ++i) p.push_back(suffix("ctNumSub_i" + std::to_string(i), suffixes[i - 1], 80, 56));
    p.push_back(ring("ctPowerRing", 180, 0xFF60C0));
    p.push_back(bolt("ctPowerBolt", 90, 130));
    p.push_back(sparkle("ctPowerSpark", 40, 0xFFF06A));

    // Ready: "READY" drops in and holds for a second, "GO!" bursts out as the second call sounds.
    SkArmature ready;
    ready.name = "A_ready";
    ready.bones = {imageBone("burst", "ctReadyBurst"), imageBone("ready", "ctReadyTxt"), imageBone("go", "ctGoTxt")};
    SkAnim ra;
    ra.name = "a1";
    ra.duration = 54;
    ra.loop = 1;
    // The burst keeps turning through the whole call, 170 units between frames 8 and 46, and
    // reaches alpha 0 on the last frame, 54, together with "GO!".
    ra.tracks["burst"] = {key(0, 0.4, 0, 0), key(8, 1, 0.9, 30), key(46, 1.15, 0.9, 200), key(54, 1.4, 0, 240)};
    ra.tracks["ready"] = {key(0, 2.2, 0), key(7, 0.92, 1), key(10, 1, 1), key(27, 1, 1), key(31, 0.6, 0)};
    // The two equal keys at 0 and 29 keep "GO!" hidden; without the second it would start to grow
    // at frame 0. It comes in while "READY" is fading between 27 and 31, so the words overlap
    // briefly.
    ra.tracks["go"] = {key(0, 0.2, 0), key(29, 0.2, 0), key(35, 1.35, 1), key(39, 1, 1), key(48, 1.05, 1), key(54, 1.6, 0)};
    ready.anims.push_back(ra);
    set.armatures.push_back(ready);

    // Finish: the banner swings down, then the place's medal and its suffix pop in and stay.
    set.armatures.push_back(selector("A_finish_num", "ctNum_i"));
    set.armatures.push_back(selector("A_finish_num_sub", "ctNumSub_i"));
    SkArmature finish;
    finish.name = "A_finish";
    finish.bones.push_back(imageBone("burst", "ctFinishBurst", 0, 30));
    finish.bones.push_back(imageBone("banner", "ctFinishBanner", 0, -90));
    SkBone num{"num", {}};
    num.x = -20;
    num.y = 36;
    // The display is another armature, named exactly as the selector above, so the medal can be
    // switched through that child's "i1" to "i4" while this bone keeps its own movement.
    num.displays = {{"armature", "A_finish_num"}};
    finish.bones.push_back(num);
    SkBone sub{"num_sub", {}};
    sub.x = 62;
    sub.y = 66;
    sub.displays = {{"armature", "A_finish_num_sub"}};
    finish.bones.push_back(sub);
    SkAnim fa;
    fa.name = "a1";
    fa.duration = 75;
    fa.loop = 1;
    fa.tracks["banner"] = {key(0, 0.3, 0, -20, 0, -220), key(9, 1.1, 1, 4, 0, -84), key(14, 1, 1, 0, 0, -90), key(75, 1, 1)};
    // The burst waits until frame 14, when the banner has landed. The number starts then too and
    // its suffix at 20, so the parts arrive one after another.
    fa.tracks["burst"] = {key(0, 0.2, 0), key(14, 0.2, 0), key(24, 1.1, 0.9, 60), key(75, 1.2, 0.7, 240)};
    // The equal keys at 26 and 75 hold the medal at full size and opacity to the end.
    fa.tracks["num"] = {key(0, 0.1, 0), key(14, 0.1, 0), key(21, 1.25, 1), key(26, 1, 1), key(75, 1, 1)};
    fa.tracks["num_sub"] = {key(0, 0.1, 0), key(20, 0.1, 0), key(26, 1.2, 1), key(30, 1, 1), key(75, 1, 1)};
    finish.anims.push_back(fa);
    set.armatures.push_back(finish);

    // Power-up: a ring and four sparks burst outward around a bolt that strikes and fades.
    SkArmature power;
    power.name = "A_powerup";
    power.bones.push_back(imageBone("ring", "ctPowerRing"));
    for (int i = 0; i < 4; ++i) power.bones.push_back(imageBone("spark" + std::to_string(i), "ctPowerSpark"));
    power.bones.push_back(imageBone("bolt", "ctPowerBolt"));
    SkAnim pa;
    pa.name = "a1";
    pa.duration = 18;
    pa.loop = 1;
    pa.tracks["ring"] = {key(0, 0.2, 1), key(8, 1.1, 0.9), key(18, 1.6, 0)};
    for (int i = 0; i < 4; ++i) {
        // The sparks leave along the diagonals at 45, 135, 225 and 315 degrees. Spark 0 is at
        // about 49.5, 49.5 on frame 9 and 70.7, 70.7 on frame 18. The track names must match the
        // bones made in the loop above.
        const double a = kPi / 4 + i * kPi / 2;
        pa.tracks["spark" + std::to_string(i)] = {key(0, 0.4, 1, 0), key(9, 1.1, 1, 90, 70 * std::cos(a), 70 * std::sin(a)),
                                                  key(18, 0.6, 0, 180, 100 * std::cos(a), 100 * std::sin(a))};
    }
    // The bolt starts 30 units higher and drops into place by frame 4. It ends with alpha 0 at
    // frame 18, like the ring and the sparks, so nothing is left on screen.
    pa.tracks["bolt"] = {key(0, 0.4, 0, -10, 0, -30), key(4, 1.25, 1, 6, 0, 0), key(8, 1, 1), key(14, 1.05, 1), key(18, 1.2, 0)};
    power.anims.push_back(pa);
    set.armatures.push_back(power);
}

} // namespace gen
