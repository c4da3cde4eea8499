#pragma once
// A tiny synthesiser for the game's effects, voices and music; mono float samples at kSampleRate.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gen {

inline constexpr int kSampleRate = 22050;

class SampleBuffer {
public:
    // loopLength > 0 makes writes past the end wrap to the start, so a loop joins without a click.
    explicit SampleBuffer(size_t loopLength = 0) : loop_(loopLength), samples_(loopLength, 0.0f) {}
    void add(size_t index, float value);
    size_t size() const { return samples_.size(); }
    const std::vector<float>& samples() const { return samples_; }
    // Scales so the loudest sample reaches peak.
    void normalise(float peak);

private:
    size_t loop_;
    std::vector<float> samples_;
};

enum class Wave { Sine, Square, Triangle, Saw };
Wave waveFromName(const std::string& name);

double midiToHz(double note);

struct ToneParams {
    Wave wave = Wave::Sine;
    double f0 = 440, f1 = 440; // exponential sweep
    double duration = 0.1;
    double volume = 0.5;
    double wobble = 0;  // vibrato rate in Hz, 3 % deep
    double attack = 0.005;
};
void addTone(SampleBuffer& out, double start, const ToneParams& p);

struct NoiseParams {
    double duration = 0.1;
    double cutoff0 = 2000, cutoff1 = 2000; // low-pass sweep in Hz
    double volume = 0.5;
    double tremolo = 0; // Hz
    uint32_t seed = 1;
};
void addNoise(SampleBuffer& out, double start, const NoiseParams& p);

// A creature's chirp: a few harmonics following a pitch contour, with vibrato.
void addVoice(SampleBuffer& out, double start, double f0, const std::vector<double>& contour, double duration,
              double vibrato, double volume);

bool writeWav(const std::filesystem::path& path, const SampleBuffer& buffer);

} // namespace gen
