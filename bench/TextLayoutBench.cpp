// Text setting cost: the message box's worst case (a long notice shrunk to fit) and its drawing.
#include "engine/text/FontLibrary.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextLayout.h"

#include <benchmark/benchmark.h>

namespace {

const char* kNotice =
    "서버 점검 중입니다. 점검 시간 동안에는 게임에 접속할 수 없습니다. 이용에 불편을 드려 죄송합니다. "
    "<font color='#ff0000'>점검이 끝나면 보상으로 루비를 지급해 드립니다.</font> 자세한 내용은 공지사항을 확인해 주세요. "
    "앞으로도 더 좋은 서비스로 찾아뵙겠습니다.";

void BM_LayoutAutoScale(benchmark::State& state) {
    auto& fonts = eng::FontLibrary::shared();
    eng::TextFormat f;
    f.width = 600;
    f.height = 300;
    f.size = 36;
    f.autoScale = true;
    // Parsed once outside the timed loop, so the figure covers only layoutText, which gets the
    // same spans and format on each pass.
    const auto spans = eng::parseHtml(kNotice, 0, false);
    for (auto _ : state) benchmark::DoNotOptimize(eng::layoutText(spans, f, fonts));
}
BENCHMARK(BM_LayoutAutoScale);

// Twice 300x150 at size 18 gives the 600x300 and 36 of BM_LayoutAutoScale, so both cases work from
// the same notice and proportions.
void BM_RenderMessage(benchmark::State& state) {
    eng::TextBlock t(300, 150);
    t.setContentScale(2);
    t.setFontSize(18);
    t.setAutoScale(true);
    t.setHtmlText(kNotice);
    // Laid out before timing begins, so this first layout is not charged to the loop.
    t.layout();
    for (auto _ : state) benchmark::DoNotOptimize(t.renderBitmap());
}
BENCHMARK(BM_RenderMessage);

} // namespace

BENCHMARK_MAIN();
