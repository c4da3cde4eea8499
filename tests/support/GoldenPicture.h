#pragma once
// Comparing a rendered picture with a stored golden one, with a small tolerance for rounding
// differences along edges between library builds.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/BitmapIO.h"

namespace goldentest {

inline int channelDiff(uint32_t a, uint32_t b) {
    int m = 0;
    for (int s = 0; s < 32; s += 8) m = std::max(m, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
    return m;
}

// Pixels of two same-sized pictures whose channels differ by more than `tolerance`.
inline int differingPixels(const eng::Bitmap& a, const eng::Bitmap& b, int tolerance = 6) {
    int off = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (channelDiff(a.get(x, y), b.get(x, y)) > tolerance) ++off;
    return off;
}

// Compares `pic` with tests/data/golden/<name>.png: at most one pixel in 200 may differ. With
// VN_UPDATE_GOLDEN=1 the stored picture is rewritten instead; on a mismatch the rendered one is
// left in the test temp folder as <name>_actual.png.
inline void expectMatchesGolden(const eng::Bitmap& pic, const std::string& name) {
    const std::string path = std::string(VN_TEST_DATA_DIR) + "/golden/" + name + ".png";
    if (const char* u = std::getenv("VN_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        ASSERT_TRUE(eng::savePng(pic, path));
        GTEST_SKIP() << "golden picture written to " << path;
    }
    auto want = eng::loadImageFile(path);
    ASSERT_TRUE(want) << "missing " << path << " (run with VN_UPDATE_GOLDEN=1)";
    ASSERT_EQ(want->width, pic.width);
    ASSERT_EQ(want->height, pic.height);
    const int off = differingPixels(pic, *want);
    EXPECT_LE(off, pic.width * pic.height / 200) << off << " pixels differ";
    if (off > 0) eng::savePng(pic, std::string(::testing::TempDir()) + "/" + name + "_actual.png");
}

// The whole stage drawn by the software renderer at 480 x 800 points, compared as above.
inline void expectStageMatchesGolden(eng::Stage& stage, const std::string& name) {
    auto renderer = eng::SdlRenderer::createSoftware(480, 800);
    ASSERT_TRUE(renderer);
    stage.setViewport(renderer->outputWidth(), renderer->outputHeight());
    stage.render(*renderer);
    auto pic = renderer->readPixels({0, 0, 480, 800});
    ASSERT_TRUE(pic);
    expectMatchesGolden(*pic, name);
}

} // namespace goldentest
