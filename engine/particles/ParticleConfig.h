#pragma once
// An effect's configuration, read from our own XML format:
//
// <Particles type="gravity|radial" maxParticles="100" lifespan="1" lifespanVariance="0"
//            emissionRate="0" duration="-1" blend="normal|add">
//   <SourceVariance x="0" y="0"/>
//   <Angle value="90" variance="0"/>                 degrees, counter-clockwise on screen, 0 = right, 90 = up
//   <Speed value="100" variance="0"/>                gravity emitter
//   <Gravity x="0" y="0"/>                           points/s^2 in screen axes (y down)
//   <RadialAccel value="0" variance="0"/>            away from the emitter
//   <TangentialAccel value="0" variance="0"/>        counter-clockwise
//   <Radius max="100" maxVariance="0" min="0" minVariance="0"/>   radial emitter: distance over life
//   <RotatePerSecond value="0" variance="0"/>        radial emitter: degrees/s around the emitter
//   <Size start="20" startVariance="0" end="20" endVariance="0"/> end < 0 keeps the start size
//   <Spin start="0" startVariance="0" end="0" endVariance="0"/>   particle rotation, degrees
//   <StartColor r="1" g="1" b="1" a="1"/> <StartColorVariance .../>
//   <EndColor r="1" g="1" b="1" a="0"/>   <EndColorVariance .../>
// </Particles>
//
// "value/variance" pairs draw value + variance * (2r - 1). emissionRate 0 means maxParticles / lifespan per
// second. duration < 0 emits until stop() when start() is given no duration.
#include <optional>
#include <string>

namespace eng {

struct ColorF {
    double r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const ColorF&, const ColorF&) = default;
};

struct ParticleConfig {
    enum class Type { Gravity, Radial };
    Type type = Type::Gravity;
    int maxParticles = 100;
    double lifespan = 1, lifespanVariance = 0;
    double emissionRate = 0;
    double duration = -1;
    bool additive = false;
    double sourceVarianceX = 0, sourceVarianceY = 0;
    double angle = 90, angleVariance = 0;
    double speed = 100, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAccel = 0, radialAccelVariance = 0;
    double tangentialAccel = 0, tangentialAccelVariance = 0;
    double maxRadius = 100, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    double startSize = 20, startSizeVariance = 0, endSize = 20, endSizeVariance = 0;
    double startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    ColorF startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    ColorF endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};

    double effectiveEmissionRate() const;
    // Null on malformed XML (no <Particles> root); error says why.
    static std::optional<ParticleConfig> parse(const std::string& xml, std::string* error = nullptr);
    std::string toXml() const;
};

} // namespace eng
