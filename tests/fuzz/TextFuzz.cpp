// libFuzzer entry: markup parsing and line setting must survive any bytes and keep lines in the box.
#include "engine/text/HtmlText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Widths that vary by character, so breaks land in different places.
class VaryingMetrics : public eng::FontMetrics {
public:
    double textWidth(std::string_view s, const eng::FontRequest& f) override {
        double w = 0;
        for (char32_t cp : eng::decodeUtf8(s)) w += f.size * (0.3 + 0.1 * static_cast<double>(cp % 8));
        return f.bold ? w * 1.1 : w;
    }
    double lineHeight(const eng::FontRequest& f) override { return f.size * 1.3; }
    double baseline(const eng::FontRequest& f) override { return f.size; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    eng::TextFormat f;
    f.width = 10 + data[0];
    f.height = 10 + data[1];
    f.size = 4 + (data[2] & 31);
    f.wordWrap = (data[2] & 32) != 0;
    f.autoScale = (data[2] & 64) != 0;
    f.autoSize = (data[2] & 128) != 0;
    f.hAlign = static_cast<eng::HAlign>(data[0] % 3);
    f.vAlign = static_cast<eng::VAlign>(data[1] % 3);
    const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
    const auto spans = eng::parseHtml(text, 0x123456, false);
    VaryingMetrics m;
    const eng::TextLayout l = eng::layoutText(spans, f, m);
    if (l.fontSize > f.size || l.fontSize < 1) __builtin_trap();
    for (const auto& line : l.lines) {
        if (line.firstRun + line.runCount > l.runs.size()) __builtin_trap();
        // A wrapped line stays inside the box unless it holds a single character.
        if (f.wordWrap && line.width > f.width + 1e-6) {
            if (line.runCount != 1 || eng::decodeUtf8(l.runs[line.firstRun].text).size() != 1) __builtin_trap();
        }
    }
    return 0;
}
