#pragma once
// Small pictures and atlases built in code for the scene-graph tests.
#include "engine/core/Bitmap.h"
#include "engine/texture/TextureAtlas.h"

#include <memory>
#include <string>

namespace scenetest {

// 64x64 atlas: "arrow" (16x16: a red head pointing left on white under a blue band), "block0000".."block0002" (8x8 in
// three colours, listed out of order), "blockB0000" (another stem sharing the prefix), "turned"
// (8x16 stored rotated), "trim" (8x8 stored inside a 12x12 frame).
inline std::unique_ptr<eng::TextureAtlas> makeAtlas() {
    eng::Bitmap b(64, 64, 0x00000000);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Asymmetric on both axes, so mirroring and rotation show.
            const bool head = x >= 4 && std::abs(y - 8) <= (x - 4) / 2 + 1 && x < 15;
            b.set(x, y, head ? 0xE02020FFu : (y < 3 ? 0x2020E0FFu : 0xFFFFFFFFu));
        }
    const uint32_t colors[3] = {0x20C020FFu, 0xE0E020FFu, 0x20C0E0FFu};
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) b.set(16 + i * 8 + x, y, colors[i]);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) b.set(40 + x, y, 0x808080FFu);
    // "turned" is 8 wide, 16 tall upright: top half orange, bottom half purple. Stored turned clockwise
    // it covers 16x8 at (16, 16): the upright top lands on the stored right.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) b.set(16 + x, 16 + y, x >= 8 ? 0xFF8000FFu : 0x8000FFFFu);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) b.set(40 + x, 16 + y, 0x00FF80FFu);
    const std::string xml = R"(<TextureAtlas imagePath="test.png">
      <SubTexture name="arrow" x="0" y="0" width="16" height="16"/>
      <SubTexture name="block0002" x="32" y="0" width="8" height="8"/>
      <SubTexture name="block0000" x="16" y="0" width="8" height="8"/>
      <SubTexture name="block0001" x="24" y="0" width="8" height="8"/>
      <SubTexture name="blockB0000" x="40" y="0" width="8" height="8"/>
      <SubTexture name="turned" x="16" y="16" width="8" height="16" rotated="true"/>
      <SubTexture name="trim" x="40" y="16" width="8" height="8" frameX="-3" frameY="-1" frameWidth="12" frameHeight="12"/>
    </TextureAtlas>)";
    return eng::TextureAtlas::load(b, xml);
}

} // namespace scenetest
