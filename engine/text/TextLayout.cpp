/*
 * Turns styled text into positioned lines and runs by measuring it through FontMetrics. layoutText
 * flattens the spans into one cell per code point plus a table of distinct styles, then hands both
 * to a Setter for one font size. Setter::run splits at newlines, paragraph picks the line breaks,
 * emit writes lines starting at x = 0, and finish aligns them and decides whether they fit.
 * Auto-scale repeats the whole run with a new Setter for each size it tries.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <optional>

namespace eng {

bool isBreakSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// Hangul syllables (U+AC00 to U+D7A3) are left out on purpose of wrapping: they break at spaces,
// or beside a character that is in these ranges.
bool isCjkChar(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FFF)      // radicals
        || (cp >= 0x3000 && cp <= 0x30FF)      // CJK punctuation, kana
        || (cp >= 0x3100 && cp <= 0x312F)      // bopomofo
        || (cp >= 0x31F0 && cp <= 0x33FF)      // kana extensions, enclosed, compatibility
        || (cp >= 0x3400 && cp <= 0x4DBF)      // extension A
        || (cp >= 0x4E00 && cp <= 0x9FFF)      // unified ideographs
        || (cp >= 0xF900 && cp <= 0xFAFF)      // compatibility ideographs
        || (cp >= 0xFF00 && cp <= 0xFFEF)      // full and half width forms
        || (cp >= 0x20000 && cp <= 0x3FFFF);   // supplementary ideographs
}

namespace {

// Characters that must not begin a line: closing marks, small kana, prolonged sound mark.
bool noLineStart(char32_t cp) {
    static constexpr std::u32string_view kChars =
        U"、。，．・：；？！゛゜ヽヾゝゞ々ー」』）］｝〕〉》】〙〗〟’”｠»"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U"),.!?:;%]}％､｡｣…‥";
    return kChars.find(cp) != std::u32string_view::npos;
}

// Characters that must not end a line: opening marks.
bool noLineEnd(char32_t cp) {
    static constexpr std::u32string_view kChars = U"「『（［｛〔〈《【〘〖〝‘“｟«([{｢";
    return kChars.find(cp) != std::u32string_view::npos;
}

struct Style {
    uint32_t color;
    bool bold;
};

// One code point after newline and tab clean-up; style indexes the style table, which is why
// layoutText stops before that table outgrows 16 bits.
struct Cell {
    char32_t cp;
    uint16_t style;
};

// Lays out the cells at one fixed size. It holds references, so cells, styles, format and metrics
// must outlive it. It serves a single run: overflow_ is never cleared.
class Setter {
public:
    Setter(const std::vector<Cell>& cells, const std::vector<Style>& styles, const TextFormat& f, int size,
           FontMetrics& m)
        : cells_(cells), styles_(styles), format_(f), size_(size), metrics_(m) {}

    TextLayout run() {
        TextLayout out;
        out.fontSize = size_;
        const FontRequest plain{format_.fontName, size_, false};
        out.lineHeight = metrics_.lineHeight(plain);
        out.baseline = metrics_.baseline(plain);
        out_ = &out;
        if (!cells_.empty()) {
            size_t start = 0;
            // Runs one step past the last cell so the final paragraph is closed too. Text ending
            // in a newline therefore gets an empty last line, while text with no cells gets no
            // line at all.
            for (size_t i = 0; i <= cells_.size(); ++i) {
                if (i == cells_.size() || cells_[i].cp == U'\n') {
                    paragraph(start, i);
                    start = i + 1;
                }
            }
        }
        finish(out);
        return out;
    }

private:
    FontRequest font(uint16_t style) const { return {format_.fontName, size_, styles_[style].bold}; }

    // Width of cells [s, e), measured as one string per stretch of equal style, the same split
    // emit uses, so a line tested here has the same width once emitted.
    double measure(size_t s, size_t e) {
        double w = 0;
        std::string piece;
        size_t i = s;
        while (i < e) {
            const uint16_t st = cells_[i].style;
            piece.clear();
            while (i < e && cells_[i].style == st) appendUtf8(piece, cells_[i++].cp);
            w += metrics_.textWidth(piece, font(st));
        }
        return w;
    }

    void paragraph(size_t s, size_t e) {
        const double maxW = format_.width;
        size_t lineStart = s, lineEnd = s;
        // Sum of the line's pieces measured one by one: cheap, and close to the exact width
        // (rounding and kerning at the joins), so the exact measure is only taken near the edge.
        double estimate = 0;
        int pieces = 0;
        size_t p = s;
        while (p < e) {
            // One unbreakable piece [p, q), its trailing spaces from bodyEnd on.
            size_t q = p + 1;
            while (q < e && !canBreakBetween(cells_[q - 1].cp, cells_[q].cp)) ++q;
            size_t bodyEnd = q;
            while (bodyEnd > p && isBreakSpace(cells_[bodyEnd - 1].cp)) --bodyEnd;
            // Without wrapping the whole paragraph stays one line; finish notices if it is too
            // wide.
            if (!format_.wordWrap) {
                lineEnd = p = q;
                continue;
            }
            // Trailing spaces are not counted, so a word that just fits is not pushed down by the
            // space after it.
            const double body = measure(p, bodyEnd);
            bool fits;
            if (lineEnd == lineStart) {
                fits = body <= maxW;
            } else {
                const double guess = estimate + body;
                // Allowed error of the estimate, growing with the number of joins. At size 12 with
                // 3 pieces it is 3 + 4 = 7: in a box 100 wide, a guess up to 93 fits, one above
                // 107 does not, and anything between is measured exactly.
                const double margin = 0.25 * size_ + 1.0 * (pieces + 1);
                if (guess + margin <= maxW) fits = true;
                else if (guess - margin > maxW) fits = false;
                else fits = measure(lineStart, bodyEnd) <= maxW;
            }
            if (fits) {
                estimate += body + (q > bodyEnd ? measure(bodyEnd, q) : 0.0);
                ++pieces;
                lineEnd = p = q;
                continue;
            }
            // p stays put, so the same piece is tried again on an empty line, where it either fits
            // or is broken by character.
            if (lineEnd > lineStart) {   // start a new line with this piece
                emit(lineStart, lineEnd);
                lineStart = lineEnd = p;
                estimate = 0;
                pieces = 0;
                continue;
            }
            // The piece alone is wider than the box: break it by character.
            overflow_ = true;
            // overflow_ makes the layout count as not fitting even if every chunk does, so
            // auto-scale prefers a smaller size to a split word. Each chunk takes at least one
            // character, which keeps the loop moving when a single glyph is wider than the box.
            size_t pos = p;
            while (measure(pos, bodyEnd) > maxW) {
                size_t k = 1;
                while (pos + k < bodyEnd && measure(pos, pos + k + 1) <= maxW) ++k;
                if (pos + k >= bodyEnd) break;   // the last chunk opens the next line
                emit(pos, pos + k);
                pos += k;
            }
            // The remainder stays open as the current line, so following pieces can still join it.
            lineStart = pos;
            lineEnd = p = q;
            estimate = measure(pos, q);
            pieces = 1;
        }
        // Also reached with an empty range, which is how a blank line keeps its height.
        emit(lineStart, lineEnd);
    }

    // Writes cells [s, e) as one line, a run per stretch of equal style. Run positions are
    // relative to the line start until finish adds the alignment offset.
    void emit(size_t s, size_t e) {
        while (e > s && isBreakSpace(cells_[e - 1].cp)) --e;
        TextLine line;
        line.firstRun = out_->runs.size();
        double x = 0;
        size_t i = s;
        while (i < e) {
            const uint16_t st = cells_[i].style;
            TextRun run;
            while (i < e && cells_[i].style == st) appendUtf8(run.text, cells_[i++].cp);
            run.x = x;
            run.width = metrics_.textWidth(run.text, font(st));
            run.color = styles_[st].color;
            run.bold = styles_[st].bold;
            x += run.width;
            out_->runs.push_back(std::move(run));
        }
        line.runCount = out_->runs.size() - line.firstRun;
        line.width = x;
        out_->lines.push_back(line);
    }

    // Needs every line in place, since vertical alignment depends on the total height. It adds l.x
    // to the run positions, so it must happen once per layout.
    void finish(TextLayout& out) {
        const double textH = out.lineHeight * static_cast<double>(out.lines.size());
        double maxLineW = 0;
        for (const auto& l : out.lines) maxLineW = std::max(maxLineW, l.width);
        out.width = format_.width;
        // With autoSize the height always matches the text, so only width or a broken word can
        // make fits false.
        out.height = format_.autoSize ? textH : format_.height;
        constexpr double kSlack = 1e-6;
        out.fits = !overflow_ && textH <= out.height + kSlack && maxLineW <= out.width + kSlack;

        // Text taller than the box gets a negative top when centred or bottom-aligned: 30 high in
        // a box of 20, centred, starts at -5.
        double top = 0;
        if (format_.vAlign == VAlign::Center) top = (out.height - textH) / 2;
        else if (format_.vAlign == VAlign::Bottom) top = out.height - textH;
        std::optional<Rect> bounds;
        for (size_t li = 0; li < out.lines.size(); ++li) {
            TextLine& l = out.lines[li];
            double left = 0;
            if (format_.hAlign == HAlign::Center) left = (out.width - l.width) / 2;
            else if (format_.hAlign == HAlign::Right) left = out.width - l.width;
            l.x = left;
            l.y = top + out.lineHeight * static_cast<double>(li);
            for (size_t r = l.firstRun; r < l.firstRun + l.runCount; ++r) {
                out.runs[r].x += l.x;
                out.runs[r].y = l.y;
            }
            const Rect lr{l.x, l.y, l.width, out.lineHeight};
            bounds = bounds ? bounds->unite(lr) : lr;
        }
        if (bounds) {
            out.bounds = *bounds;
        } else {
            // With no lines, bounds becomes an empty rectangle at the point where aligned text
            // would start.
            double x = 0;
            if (format_.hAlign == HAlign::Center) x = out.width / 2;
            else if (format_.hAlign == HAlign::Right) x = out.width;
            out.bounds = {x, top, 0, 0};
        }
    }

    const std::vector<Cell>& cells_;
    const std::vector<Style>& styles_;
    const TextFormat& format_;
    int size_;
    FontMetrics& metrics_;
    TextLayout* out_ = nullptr;
    bool overflow_ = false;
};

} // namespace

// Tells whether a line may end between two neighbouring characters. The order of tests matters:
// the space rules come first, so a break after a space is allowed even before a closing mark. An
// ideograph followed by "。" stays together, while an ideograph next to a Latin letter may part.
bool canBreakBetween(char32_t before, char32_t after) {
    if (isBreakSpace(after)) return false;   // spaces stay with the word before them
    if (isBreakSpace(before)) return true;
    if (noLineStart(after) || noLineEnd(before)) return false;
    return isCjkChar(before) || isCjkChar(after);
}

TextLayout layoutText(const std::vector<TextSpan>& spans, const TextFormat& format, FontMetrics& metrics) {
    std::vector<Style> styles;
    std::vector<Cell> cells;
    // Kept across spans, so a "\r" ending one span and a "\n" opening the next still make one
    // break.
    bool afterCr = false;
    for (const auto& span : spans) {
        uint16_t st = 0;
        auto it = std::find_if(styles.begin(), styles.end(),
                               [&](const Style& s) { return s.color == span.color && s.bold == span.bold; });
        if (it == styles.end()) {
            styles.push_back({span.color, span.bold});
            st = static_cast<uint16_t>(styles.size() - 1);
        } else {
            st = static_cast<uint16_t>(it - styles.begin());
        }
        for (char32_t cp : decodeUtf8(span.text)) {
            if (cp == U'\n' && afterCr) { afterCr = false; continue; }   // "\r\n" is one break
            afterCr = cp == U'\r';
            if (afterCr) cp = U'\n';
            else if (cp == U'\t') cp = U' ';
            else if (cp < 0x20 && cp != U'\n') continue;   // control characters would draw as boxes
            cells.push_back({cp, st});
        }
        if (styles.size() >= 0xFFFF) break;   // absurd markup; the rest is dropped
    }

    const int size = std::max(1, format.size);
    if (!format.autoScale) return Setter(cells, styles, format, size, metrics).run();
    TextLayout best = Setter(cells, styles, format, size, metrics).run();
    if (best.fits) return best;
    // Largest fitting size by bisection: fitting only gets easier as the size drops.
    int lo = std::clamp(format.minSize, 1, size), hi = size - 1;
    // The smallest size is tried first: if even that overflows, it is returned with fits false.
    // From here on best always holds the layout for lo.
    best = Setter(cells, styles, format, lo, metrics).run();
    if (!best.fits) return best;
    while (lo < hi) {
        // Rounds up so that lo = mid always advances; with lo 8 and hi 9, rounding down would give
        // 8 again and never end.
        const int mid = lo + (hi - lo + 1) / 2;
        TextLayout l = Setter(cells, styles, format, mid, metrics).run();
        if (l.fits) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

} // namespace eng
