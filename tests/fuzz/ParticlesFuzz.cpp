// Effect descriptions are files of our own format; any text parses or is refused, and a parsed
// effect runs a second of frames without hanging or holding more than its particle cap.
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const auto config = eng::ParticleConfig::parse(xml);
    if (!config) return 0;
    // What it writes back reads again.
    if (!eng::ParticleConfig::parse(config->toXml())) __builtin_trap();
    eng::Random random(7);
    eng::ParticleEmitter emitter(*config, random);
    emitter.start(0.5);
    for (int frame = 0; frame < 60; ++frame) {
        emitter.advance(1.0 / 60);
        if (emitter.numParticles() > static_cast<size_t>(config->maxParticles)) __builtin_trap();
    }
    emitter.stop(true);
    if (emitter.numParticles() != 0) __builtin_trap();
    return 0;
}
