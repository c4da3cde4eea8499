// Every sound of recipes/sounds.json, synthesised and written as WAV.
#include "Modules.h"
#include "Synth.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <sstream>
#include <thread>

namespace gen {
namespace {

using nlohmann::json;

// A value of the wrong type counts as missing and gives the fallback.
double dbl(const json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

// Entries that are not numbers are dropped and later ones move up, so [0, "x", 4] gives {0, 4}. A
// missing key gives an empty list.
std::vector<double> numbers(const json& j, const char* key) {
    std::vector<double> v;
    auto it = j.find(key);
    if (it != j.end() && it->is_array())
        for (const json& x : *it)
            if (x.is_number()) v.push_back(x.get<double>());
    return v;
}

// Adds one part (tone, notes, noise, voice or mix) at the given start time.
bool addPart(SampleBuffer& out, double at, const json& p, uint32_t seed) {
    const std::string type = p.value("type", "");
    if (type == "tone") {
        ToneParams t;
        t.wave = waveFromName(p.value("wave", "sine"));
        t.f0 = dbl(p, "f0", 440);
        // f1 falls back to f0, so a recipe that gives only f0 gets a steady pitch.
        t.f1 = dbl(p, "f1", t.f0);
        t.duration = dbl(p, "dur", 0.1);
        t.volume = dbl(p, "vol", 0.5);
        t.wobble = dbl(p, "wobble", 0);
        addTone(out, at, t);
    } else if (type == "notes") {
        const double step = dbl(p, "step", 0.1);
        const std::vector<double> notes = numbers(p, "notes");
        for (size_t i = 0; i < notes.size(); ++i) {
            ToneParams t;
            t.wave = waveFromName(p.value("wave", "sine"));
            t.f0 = t.f1 = midiToHz(notes[i]);
            t.duration = dbl(p, "dur", 0.15);
            // With a step of 0 all notes start together as a chord, so each is made quieter: three
            // notes at 0.45 get 0.45 / 1.8 = 0.25 each. An empty list never reaches this division.
            t.volume = dbl(p, "vol", 0.45) / (step <= 0 ? double(notes.size()) * 0.6 : 1.0);
            addTone(out, at + step * double(i), t);
        }
    } else if (type == "noise") {
        NoiseParams n;
        n.duration = dbl(p, "dur", 0.1);
        n.cutoff0 = dbl(p, "cutoff0", 2000);
        n.cutoff1 = dbl(p, "cutoff1", n.cutoff0);
        n.volume = dbl(p, "vol", 0.6);
        n.tremolo = dbl(p, "tremolo", 0);
        n.seed = seed;
        addNoise(out, at, n);
    } else if (type == "voice") {
        addVoice(out, at, dbl(p, "f0", 500), numbers(p, "contour"), dbl(p, "dur", 0.3), dbl(p, "vibrato", 8),
                 dbl(p, "vol", 0.7));
    } else if (type == "mix") {
        if (!p.contains("parts") || !p["parts"].is_array()) return false;
        uint32_t k = 0;
        for (const json& part : p["parts"])
            if (!addPart(out, at + dbl(part, "at", 0), part, seed * 31 + ++k)) return false;
    } else {
        return false;
    }
    return true;
}

struct Rng {
    uint32_t s;
    // One xorshift step. A state of 0 would stay 0 for good, so s has to start at another value.
    uint32_t next() { s ^= s << 13; s ^= s >> 17; s ^= s << 5; return s; }
    int below(int n) { return int(next() % uint32_t(n)); }
};

// A loop of bars: pad chords, bass, a seeded melody and optional drums; tails wrap to the start.
SampleBuffer music(const json& p) {
    const double bpm = dbl(p, "bpm", 110), beat = 60.0 / bpm;
    const int bars = std::max(1, p.value("bars", 8));
    const int root = p.value("root", 60);
    const bool minor = p.value("mode", "major") == "minor";
    static const std::array<int, 7> major = {0, 2, 4, 5, 7, 9, 11}, minorScale = {0, 2, 3, 5, 7, 8, 10};
    const auto& scale = minor ? minorScale : major;
    auto degreeNote = [&](int d) { // scale degree (may exceed 6) to MIDI note
        // Subtracting 6 makes the division round down for negative degrees: -1 gives octave -1 and
        // scale index 6. Degree 8 on a major root of 60 gives 60 + 12 + 2 = 74.
        const int oct = d >= 0 ? d / 7 : (d - 6) / 7;
        return root + 12 * oct + scale[size_t(d - oct * 7)];
    };
    std::vector<double> progression = numbers(p, "progression");
    if (progression.empty()) progression = {0, 3, 4, 0};
    const Wave lead = waveFromName(p.value("lead", "triangle"));
    const bool drums = p.value("drums", false);
    // The added 1 turns a recipe seed of 0 into state 1, as Rng must not start at 0.
    Rng rng{uint32_t(p.value("seed", 1)) * 747796405u + 1u};

    const double barLen = beat * 4;
    // At 110 bpm, 8 bars of four beats last about 17.45 seconds.
    SampleBuffer out(size_t(barLen * bars * kSampleRate));
    int melody = 7; // scale degree an octave above the root
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = int(progression[size_t(bar) % progression.size()]);
        const double t0 = bar * barLen;
        for (int k = 0; k < 3; ++k) { // pad
            ToneParams pad;
            // Steps of two scale degrees build a triad on the chord's root, placed an octave down.
            pad.f0 = pad.f1 = midiToHz(degreeNote(chord + 2 * k) - 12);
            pad.duration = barLen * 1.05;
            pad.volume = 0.07;
            pad.attack = 0.08;
            addTone(out, t0, pad);
        }
        for (int b = 0; b < 4; ++b) { // bass: root on the strong beats, fifth between
            ToneParams bass;
            bass.wave = Wave::Triangle;
            bass.f0 = bass.f1 = midiToHz(degreeNote(chord + (b % 2 ? 4 : 0)) - 24);
            bass.duration = beat * 0.9;
            bass.volume = 0.28;
            addTone(out, t0 + b * beat, bass);
        }
        for (int e = 0; e < 8; ++e) { // melody in eighths
            // The last bar ends on one long note: at e 6 the melody is set back to degree 7 and
            // held for 1.8 beats, and the break below skips e 7.
            const bool last = bar == bars - 1 && e >= 6;
            if (!last && e % 2 == 1 && rng.below(5) == 0) continue; // a rest now and then
            if (e % 2 == 0) {
                // strong eighths land on a chord tone near the current note
                const int tones[3] = {chord, chord + 2, chord + 4};
                int best = melody, bestDist = 99;
                for (int oct = 0; oct <= 2; ++oct)
                    for (int tn : tones) {
                        const int cand = tn + 7 * oct;
                        // The random 0 or 1 loosens the choice between near tones. With melody 7
                        // and chord 4, tones 6 and 8 are both one step away; 6 is tried first and
                        // wins ties, so 8 is taken only when 6 draws 1 and 8 draws 0.
                        const int dist = std::abs(cand - melody) + rng.below(2);
                        if (dist < bestDist) { bestDist = dist; best = cand; }
                    }
                melody = best;
            } else {
                // Weak eighths move by -2 to +2 degrees and need not hit a chord tone.
                melody += rng.below(5) - 2;
            }
            // Keeps the tune between degrees 5 and 14, which is 69 to 84 for a major root of 60.
            melody = std::clamp(melody, 5, 14);
            if (last) melody = 7;
            ToneParams note;
            note.wave = lead;
            note.f0 = note.f1 = midiToHz(degreeNote(melody));
            note.duration = beat * (last && e == 6 ? 1.8 : 0.45);
            note.volume = lead == Wave::Square ? 0.12 : 0.2;
            addTone(out, t0 + e * beat / 2, note);
            if (last && e == 6) break;
        }
        if (drums) {
            for (int b = 0; b < 4; ++b) {
                const double tb = t0 + b * beat;
                if (b % 2 == 0) {
                    ToneParams kick;
                    kick.f0 = 130;
                    kick.f1 = 45;
                    kick.duration = 0.14;
                    kick.volume = 0.45;
                    addTone(out, tb, kick);
                } else {
                    NoiseParams snare;
                    snare.duration = 0.12;
                    snare.cutoff0 = snare.cutoff1 = 3500;
                    snare.volume = 0.25;
                    snare.seed = uint32_t(bar * 8 + b);
                    addNoise(out, tb, snare);
                }
                for (int h = 0; h < 2; ++h) {
                    NoiseParams hat;
                    hat.duration = 0.03;
                    hat.cutoff0 = hat.cutoff1 = 9000;
                    hat.volume = 0.1;
                    hat.seed = uint32_t(bar * 16 + b * 2 + h + 1000);
                    addNoise(out, tb + h * beat / 2, hat);
                }
            }
        }
    }
    // Scales the finished mix, so the volumes above only set the balance between the voices.
    out.normalise(0.8f);
    return out;
}

// The fever fanfare: a rising arpeggio, a held major chord.
SampleBuffer jingle(const json& p) {
    SampleBuffer out;
    const int root = p.value("root", 67);
    const int steps[] = {0, 4, 7, 12, 7, 12, 16};
    for (int i = 0; i < 7; ++i) {
        ToneParams t;
        t.wave = Wave::Square;
        t.f0 = t.f1 = midiToHz(root + steps[i]);
        t.duration = 0.18;
        t.volume = 0.18;
        addTone(out, i * 0.12, t);
    }
    for (int n : {0, 4, 7, 12}) {
        ToneParams t;
        t.wave = Wave::Triangle;
        t.f0 = t.f1 = midiToHz(root + n);
        t.duration = 2.2;
        t.volume = 0.15;
        t.attack = 0.02;
        addTone(out, 0.84, t);
    }
    for (int b = 0; b < 6; ++b) {
        ToneParams kick;
        kick.f0 = 130;
        kick.f1 = 50;
        kick.duration = 0.12;
        kick.volume = 0.35;
        addTone(out, b * 0.24, kick);
    }
    out.normalise(float(dbl(p, "vol", 0.7)));
    return out;
}

} // namespace

// The old sounds folder is removed only after the recipe has parsed, so a broken recipe leaves the
// earlier files in place. A missing recipe reads as empty text, fails to parse and gives the same
// message.
bool generateSounds(GenContext& ctx) {
    std::ifstream in(ctx.recipes / "sounds.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    json doc = json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
        ctx.fail("sounds.json is missing or not a sound list");
        return false;
    }
    const std::filesystem::path dir = ctx.out / "sounds";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);

    const json& list = doc["sounds"];
    // One slot per sound, sized before the threads start, lets them report without a lock.
    // ctx.fail is called only after the join, so messages come in list order.
    std::vector<std::string> errors(list.size());
    // Music takes the longest; spread the list over a few threads.
    const size_t workers = 4;
    std::vector<std::thread> threads;
    for (size_t w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            // Worker 1 takes entries 1, 5, 9 and so on, which puts neighbouring music entries on
            // different threads.
            for (size_t i = w; i < list.size(); i += workers) {
                const json& s = list[i];
                const std::string name = s.value("name", "");
                const std::string type = s.value("type", "");
                if (name.empty()) {
                    errors[i] = "a sound without a name";
                    continue;
                }
                SampleBuffer buffer;
                if (type == "music") {
                    buffer = music(s);
                } else if (type == "jingle") {
                    buffer = jingle(s);
                } else {
                    // The seed is the list position plus 1, so moving a sound within the recipe
                    // changes its noise.
                    if (!addPart(buffer, 0, s, uint32_t(i + 1))) {
                        errors[i] = name + ": unknown sound type '" + type + "'";
                        continue;
                    }
                    // A vol of 0.5 gives a level of 0.8, and from 0.6 upward the cap of 0.9 holds.
                    buffer.normalise(float(std::min(0.9, dbl(s, "vol", 0.5) + 0.3)));
                }
                if (!writeWav(dir / (name + ".wav"), buffer)) errors[i] = "cannot write " + name + ".wav";
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (const std::string& e : errors)
        if (!e.empty()) ctx.fail(e);
    // Errors already in ctx before this call also make the result false.
    return ctx.errors.empty();
}

} // namespace gen
