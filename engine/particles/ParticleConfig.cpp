/*
 * Converts particle settings between XML text and ParticleConfig. parse() starts from a
 * default-constructed configuration and overwrites what the document supplies, so absent elements
 * and attributes keep their defaults. toXml() writes the same element and attribute names back,
 * which means a new setting has to be added to both. Range limits are applied in parse() alone;
 * toXml() writes the fields as they stand.
 */
#include "engine/particles/ParticleConfig.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace eng {

// Without an explicit rate, births are spread so that they replace deaths and hold the population
// near maxParticles: 100 particles living 2 s give 50 per second. A lifespan of 0 yields rate 0
// instead of a division by zero, and the emitter then creates nothing.
double ParticleConfig::effectiveEmissionRate() const {
    if (emissionRate > 0) return emissionRate;
    return lifespan > 0 ? maxParticles / lifespan : 0;
}

namespace {

// A number of the file; "nan", "inf" and overflowing ones keep the fallback.
double real(const pugi::xml_attribute& a, double fallback) {
    const double v = a.as_double(fallback);
    return std::isfinite(v) ? v : fallback;
}

// The values already in v and var serve as fallbacks, so an element that carries one of the two
// attributes changes just that one.
void readPair(const pugi::xml_node& root, const char* el, const char* a, double& v, const char* b, double& var) {
    auto n = root.child(el);
    if (!n) return;
    v = real(n.attribute(a), v);
    var = real(n.attribute(b), var);
}

void readColor(const pugi::xml_node& root, const char* el, ColorF& c) {
    auto n = root.child(el);
    if (!n) return;
    c.r = real(n.attribute("r"), c.r);
    c.g = real(n.attribute("g"), c.g);
    c.b = real(n.attribute("b"), c.b);
    c.a = real(n.attribute("a"), c.a);
}

void writeColor(std::ostringstream& o, const char* el, const ColorF& c) {
    o << "  <" << el << " r=\"" << c.r << "\" g=\"" << c.g << "\" b=\"" << c.b << "\" a=\"" << c.a << "\"/>\n";
}

} // namespace

std::optional<ParticleConfig> ParticleConfig::parse(const std::string& xml, std::string* error) {
    pugi::xml_document doc;
    const auto res = doc.load_buffer(xml.data(), xml.size());
    auto root = doc.child("Particles");
    // Both tests are needed: pugixml can leave a partial tree behind after a syntax error, so a
    // root element may exist although loading failed.
    if (!res || !root) {
        if (error) *error = res ? "particle XML: no <Particles> element" : std::string("particle XML: ") + res.description();
        return std::nullopt;
    }
    ParticleConfig c;
    // The match is exact and case-sensitive: "Radial" or an unknown word gives the gravity type.
    // The blend attribute below works the same way, falling back to normal.
    c.type = std::string(root.attribute("type").as_string("gravity")) == "radial" ? Type::Radial : Type::Gravity;
    // The upper bound also limits memory, since ParticleEmitter reserves room for this many
    // particles at construction. 50000 becomes 10000 and -5 becomes 0.
    c.maxParticles = std::clamp(root.attribute("maxParticles").as_int(c.maxParticles), 0, 10000);
    c.lifespan = std::max(0.0, real(root.attribute("lifespan"), c.lifespan));
    c.lifespanVariance = real(root.attribute("lifespanVariance"), 0);
    c.emissionRate = std::max(0.0, real(root.attribute("emissionRate"), 0));
    c.duration = real(root.attribute("duration"), -1);
    c.additive = std::string(root.attribute("blend").as_string("normal")) == "add";
    readPair(root, "SourceVariance", "x", c.sourceVarianceX, "y", c.sourceVarianceY);
    readPair(root, "Angle", "value", c.angle, "variance", c.angleVariance);
    readPair(root, "Speed", "value", c.speed, "variance", c.speedVariance);
    readPair(root, "Gravity", "x", c.gravityX, "y", c.gravityY);
    readPair(root, "RadialAccel", "value", c.radialAccel, "variance", c.radialAccelVariance);
    readPair(root, "TangentialAccel", "value", c.tangentialAccel, "variance", c.tangentialAccelVariance);
    readPair(root, "Radius", "max", c.maxRadius, "maxVariance", c.maxRadiusVariance);
    // Radius, Size and Spin hold two pairs in one element, so each is read by two calls.
    readPair(root, "Radius", "min", c.minRadius, "minVariance", c.minRadiusVariance);
    readPair(root, "RotatePerSecond", "value", c.rotatePerSecond, "variance", c.rotatePerSecondVariance);
    readPair(root, "Size", "start", c.startSize, "startVariance", c.startSizeVariance);
    // A negative end size is kept unclamped because the emitter takes it as "keep the start size".
    readPair(root, "Size", "end", c.endSize, "endVariance", c.endSizeVariance);
    readPair(root, "Spin", "start", c.startSpin, "startVariance", c.startSpinVariance);
    readPair(root, "Spin", "end", c.endSpin, "endVariance", c.endSpinVariance);
    readColor(root, "StartColor", c.startColor);
    readColor(root, "StartColorVariance", c.startColorVariance);
    readColor(root, "EndColor", c.endColor);
    readColor(root, "EndColorVariance", c.endColorVariance);
    return c;
}

// Numbers use the stream's default six significant digits, so 0.1234567 is written as 0.123457 and
// a round trip is exact only to that precision. No escaping is needed, as the attribute values are
// numbers or fixed words.
std::string ParticleConfig::toXml() const {
    std::ostringstream o;
    o << "<Particles type=\"" << (type == Type::Radial ? "radial" : "gravity") << "\" maxParticles=\"" << maxParticles
      << "\" lifespan=\"" << lifespan << "\" lifespanVariance=\"" << lifespanVariance << "\" emissionRate=\""
      << emissionRate << "\" duration=\"" << duration << "\" blend=\"" << (additive ? "add" : "normal") << "\">\n";
    o << "  <SourceVariance x=\"" << sourceVarianceX << "\" y=\"" << sourceVarianceY << "\"/>\n";
    o << "  <Angle value=\"" << angle << "\" variance=\"" << angleVariance << "\"/>\n";
    o << "  <Speed value=\"" << speed << "\" variance=\"" << speedVariance << "\"/>\n";
    o << "  <Gravity x=\"" << gravityX << "\" y=\"" << gravityY << "\"/>\n";
    o << "  <RadialAccel value=\"" << radialAccel << "\" variance=\"" << radialAccelVariance << "\"/>\n";
    o << "  <TangentialAccel value=\"" << tangentialAccel << "\" variance=\"" << tangentialAccelVariance << "\"/>\n";
    o << "  <Radius max=\"" << maxRadius << "\" maxVariance=\"" << maxRadiusVariance << "\" min=\"" << minRadius
      << "\" minVariance=\"" << minRadiusVariance << "\"/>\n";
    o << "  <RotatePerSecond value=\"" << rotatePerSecond << "\" variance=\"" << rotatePerSecondVariance << "\"/>\n";
    o << "  <Size start=\"" << startSize << "\" startVariance=\"" << startSizeVariance << "\" end=\"" << endSize
      << "\" endVariance=\"" << endSizeVariance << "\"/>\n";
    o << "  <Spin start=\"" << startSpin << "\" startVariance=\"" << startSpinVariance << "\" end=\"" << endSpin
      << "\" endVariance=\"" << endSpinVariance << "\"/>\n";
    writeColor(o, "StartColor", startColor);
    writeColor(o, "StartColorVariance", startColorVariance);
    writeColor(o, "EndColor", endColor);
    writeColor(o, "EndColorVariance", endColorVariance);
    o << "</Particles>\n";
    return o.str();
}

} // namespace eng
