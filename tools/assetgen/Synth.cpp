/*
 * Computes tones, filtered noise and chirps sample by sample and mixes them into a SampleBuffer,
 * which writeWav stores as 16-bit mono PCM. The add functions sum onto what the buffer already
 * holds, so sounds may overlap and come in any order. Scale with normalise once the mix is
 * complete, since later additions can push the peak up again.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Phase counts cycles, not radians, and only its fraction matters. The triangle runs from -1 at 0
// to 1 at 0.5 and back through 0 at 0.75.
double oscillator(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * p);
    case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw: return 0.8 * (2 * p - 1);
    }
    return 0;
}

// Quick attack, then a smooth fall to silence at the end.
double envelope(double t, double duration, double attack) {
    // Leaving at t >= duration also keeps a zero duration away from the division below.
    if (t < 0 || t >= duration) return 0;
    const double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double rest = 1.0 - t / duration;
    // The fall follows rest to the power 1.5: halfway through, with the attack over, the level is
    // about 0.35.
    return a * rest * std::sqrt(rest);
}

// Writes the low byte first whatever the host's byte order, as WAV requires.
void put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) { put16(out, uint16_t(v & 0xffff)); put16(out, uint16_t(v >> 16)); }

} // namespace

void SampleBuffer::add(size_t index, float value) {
    if (loop_ > 0) {
        // With a loop of 1000, index 1200 lands on sample 200 and mixes with the loop's beginning.
        samples_[index % loop_] += value;
        return;
    }
    if (index >= samples_.size()) samples_.resize(index + 1, 0.0f);
    samples_[index] += value;
}

void SampleBuffer::normalise(float peak) {
    float m = 0;
    for (float s : samples_) m = std::max(m, std::abs(s));
    // A silent or empty buffer has no peak to divide by.
    if (m <= 0) return;
    const float k = peak / m;
    for (float& s : samples_) s *= k;
}

Wave waveFromName(const std::string& name) {
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    return Wave::Sine;
}

// Note 69 is 440 Hz and twelve notes double the pitch, so 81 gives 880 Hz.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void addTone(SampleBuffer& out, double start, const ToneParams& p) {
    // A negative start moves the whole tone to 0 instead of cutting its beginning off.
    const size_t first = size_t(std::max(0.0, start) * kSampleRate);
    const size_t n = size_t(p.duration * kSampleRate);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        // Equal times give equal frequency ratios: a sweep from 200 to 800 Hz passes 400 Hz at
        // half time. Both ends must be above zero.
        double f = p.f0 * std::pow(p.f1 / p.f0, t / p.duration);
        if (p.wobble > 0) f *= 1.0 + 0.03 * std::sin(2 * kPi * p.wobble * t);
        // Summing phase step by step keeps the wave continuous while f changes; computing it as f
        // * t would bend the pitch.
        phase += f / kSampleRate;
        out.add(first + i, float(p.volume * envelope(t, p.duration, p.attack) * oscillator(p.wave, phase)));
    }
}

void addNoise(SampleBuffer& out, double start, const NoiseParams& p) {
    const size_t first = size_t(std::max(0.0, start) * kSampleRate);
    const size_t n = size_t(p.duration * kSampleRate);
    // The same seed repeats the same noise. The added constant keeps seed 0 from giving state 0,
    // which the xorshift below could never leave.
    uint32_t state = p.seed * 2654435761u + 12345u;
    double low = 0;
    for (size_t i = 0; i < n; ++i) {
        state ^= state << 13; state ^= state >> 17; state ^= state << 5;
        const double white = double(state) / 4294967295.0 * 2 - 1;
        const double t = double(i) / kSampleRate;
        const double cutoff = p.cutoff0 * std::pow(p.cutoff1 / p.cutoff0, t / p.duration);
        // Share of the gap to the new white value that the one-pole filter closes per sample:
        // about 0.43 at a cutoff of 2000 Hz.
        const double k = 1 - std::exp(-2 * kPi * cutoff / kSampleRate);
        low += k * (white - low);
        double v = p.volume * 1.6 * low * envelope(t, p.duration, 0.002);
        if (p.tremolo > 0) v *= 0.6 + 0.4 * std::sin(2 * kPi * p.tremolo * t);
        out.add(first + i, float(v));
    }
}

void addVoice(SampleBuffer& out, double start, double f0, const std::vector<double>& contour, double duration,
              double vibrato, double volume) {
    const size_t first = size_t(std::max(0.0, start) * kSampleRate);
    const size_t n = size_t(duration * kSampleRate);
    static const double harmonics[] = {1.0, 0.55, 0.35, 0.18, 0.08};
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate, u = t / duration;
        double shape = 1.0;
        if (contour.size() >= 2) {
            const double pos = u * double(contour.size() - 1);
            // Capping k keeps k + 1 inside the contour. With three points and u = 0.75, pos is
            // 1.5, so the pitch lies midway between the last two.
            const size_t k = std::min(size_t(pos), contour.size() - 2);
            shape = contour[k] + (contour[k + 1] - contour[k]) * (pos - double(k));
        } else if (contour.size() == 1) {
            shape = contour[0];
        }
        const double f = f0 * shape * (1.0 + 0.025 * std::sin(2 * kPi * vibrato * t));
        phase += f / kSampleRate;
        double v = 0;
        for (int h = 0; h < 5; ++h) v += harmonics[h] * std::sin(2 * kPi * phase * (h + 1));
        // a soft "mouth" that opens and closes once over the chirp
        const double mouth = std::sin(kPi * u);
        out.add(first + i, float(volume * 0.45 * v * mouth * envelope(t, duration, 0.02)));
    }
}

bool writeWav(const std::filesystem::path& path, const SampleBuffer& buffer) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t dataBytes = uint32_t(buffer.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : buffer.samples()) {
        // Clamping first keeps the value within 16 bits, so loud samples flatten instead of
        // wrapping round.
        const int v = int(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(out, uint16_t(int16_t(v)));
    }
    return bool(out);
}

} // namespace gen
