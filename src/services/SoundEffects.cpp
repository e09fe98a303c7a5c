#include "services/SoundEffects.h"

#include "platform/audio/PcmBuffer.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"
#include "platform/audio/Tone.h"

#include <array>
#include <cmath>

// Contents: interface sounds (button, upgrades, win, lose), pickups (gem, reward, get_hero),
// hits (dead, bomb), attacks (sword, bow, gun, magic, skill), then the table of recipes.

using namespace platform;

namespace {

constexpr float kTailFade = 0.01f;  // every effect ends with this fade so the last frame is silent

size_t At(float seconds) { return static_cast<size_t>(std::lround(seconds * Synth::kSampleRate)); }
float Note(std::string_view name) { return Sequencer::Hz(Sequencer::Midi(name)); }

// ---- interface ---------------------------------------------------------------------------------

void Button(PcmBuffer& b) {
    Tone{.freq = 1400.f, .freqEnd = 900.f, .glide = 0.03f, .attack = 0.001f, .decay = 0.025f, .sustain = 0.f,
         .gate = 0.1f, .release = 0.01f}
        .Render(b, 0);
    Tone{.wave = Wave::Square, .freq = 700.f, .freqEnd = 500.f, .glide = 0.02f, .duty = 0.25f, .attack = 0.001f,
         .decay = 0.015f, .sustain = 0.f, .gate = 0.05f, .release = 0.01f, .filter = FilterMode::LowPass,
         .cutoff = 4000.f, .gain = 0.25f}
        .Render(b, 0);
    Tone{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.001f, .decay = 0.004f, .sustain = 0.f, .gate = 0.02f,
         .release = 0.004f, .filter = FilterMode::HighPass, .cutoff = 5000.f, .gain = 0.3f, .seed = 11}
        .Render(b, 0);
}

void Upgrade(PcmBuffer& b) {
    // A rising sweep that lands on a bell.
    Tone{.wave = Wave::Saw, .freq = 200.f, .freqEnd = 800.f, .glide = 0.25f, .attack = 0.01f, .gate = 0.24f,
         .release = 0.03f, .filter = FilterMode::LowPass, .cutoff = 600.f, .cutoffEnd = 6000.f, .sweep = 0.25f,
         .gain = 0.35f}
        .Render(b, 0);
    for (auto [name, pan] : {std::pair{"C6", -0.3f}, std::pair{"G6", 0.3f}}) {
        Tone{.freq = Note(name), .fmRatio = 3.5f, .fmIndex = 2.f, .fmDecay = 0.2f, .attack = 0.002f,
             .decay = 0.35f, .sustain = 0.f, .gate = 0.6f, .release = 0.1f, .gain = 0.45f, .pan = pan}
            .Render(b, At(0.22f));
    }
    Tone{.wave = Wave::Triangle, .freq = Note("C5"), .attack = 0.002f, .decay = 0.3f, .sustain = 0.f, .gate = 0.5f,
         .release = 0.1f, .gain = 0.4f}
        .Render(b, At(0.22f));
    b.Echo(0.11f, 0.3f, 3, true);
}

void UpgradeSkill(PcmBuffer& b) {
    // A quick pentatonic run of bells, then a shimmer.
    constexpr std::array<const char*, 6> kRun = {"A5", "C6", "D6", "E6", "G6", "A6"};
    for (size_t i = 0; i < kRun.size(); ++i) {
        Tone{.freq = Note(kRun[i]), .fmRatio = 2.f, .fmIndex = 1.5f, .fmDecay = 0.1f, .attack = 0.002f,
             .decay = 0.18f, .sustain = 0.f, .gate = 0.3f, .release = 0.08f, .gain = 0.35f,
             .pan = -0.5f + 0.2f * static_cast<float>(i)}
            .Render(b, At(0.05f * static_cast<float>(i)));
    }
    for (float detune : {-0.004f, 0.004f}) {
        Tone{.freq = Note("E6") * (1.f + detune), .vibratoHz = 7.f, .vibratoSemitones = 0.2f, .attack = 0.05f,
             .decay = 0.25f, .sustain = 0.3f, .gate = 0.35f, .release = 0.12f, .gain = 0.2f,
             .pan = detune < 0 ? -0.4f : 0.4f}
            .Render(b, At(0.3f));
    }
    Tone{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.02f, .decay = 0.3f, .sustain = 0.f, .gate = 0.6f,
         .release = 0.1f, .filter = FilterMode::HighPass, .cutoff = 8000.f, .gain = 0.06f, .seed = 23}
        .Render(b, At(0.25f));
    b.Echo(0.13f, 0.4f, 3, true);
}

void Win(PcmBuffer& b) {
    // C E G then a held C with a chord under it and a drum.
    constexpr std::array<const char*, 3> kUp = {"C5", "E5", "G5"};
    for (size_t i = 0; i < kUp.size(); ++i) {
        const float t = 0.12f * static_cast<float>(i);
        Tone{.wave = Wave::Square, .freq = Note(kUp[i]), .duty = 0.25f, .attack = 0.003f, .decay = 0.08f,
             .sustain = 0.6f, .gate = 0.1f, .release = 0.03f, .filter = FilterMode::LowPass, .cutoff = 5000.f,
             .gain = 0.35f}
            .Render(b, At(t));
        Tone{.wave = Wave::Triangle, .freq = Note(kUp[i]) / 2.f, .attack = 0.003f, .gate = 0.1f, .release = 0.03f,
             .gain = 0.4f}
            .Render(b, At(t));
    }
    const size_t top = At(0.36f);
    Tone{.wave = Wave::Square, .freq = Note("C6"), .duty = 0.25f, .vibratoHz = 6.f, .vibratoSemitones = 0.2f,
         .vibratoDelay = 0.2f, .attack = 0.003f, .decay = 0.3f, .sustain = 0.6f, .gate = 0.9f, .release = 0.12f,
         .filter = FilterMode::LowPass, .cutoff = 5000.f, .gain = 0.35f}
        .Render(b, top);
    for (auto [name, pan] : {std::pair{"E5", -0.35f}, std::pair{"G5", 0.35f}, std::pair{"C5", 0.f}}) {
        Tone{.wave = Wave::Triangle, .freq = Note(name), .attack = 0.01f, .decay = 0.5f, .sustain = 0.5f,
             .gate = 0.9f, .release = 0.15f, .gain = 0.25f, .pan = pan}
            .Render(b, top);
    }
    Tone{.freq = Note("C3"), .freqEnd = Note("C3") * 0.85f, .glide = 0.3f, .attack = 0.002f, .decay = 0.25f,
         .sustain = 0.f, .gate = 0.6f, .release = 0.1f, .gain = 0.5f}
        .Render(b, top);
    b.Echo(0.15f, 0.3f, 2, true);
}

void Lose(PcmBuffer& b) {
    // Three falling steps and a long sagging note, on a soft brass.
    constexpr std::array<const char*, 3> kDown = {"G4", "F#4", "F4"};
    for (size_t i = 0; i < kDown.size(); ++i) {
        Tone{.wave = Wave::Saw, .freq = Note(kDown[i]), .attack = 0.02f, .decay = 0.1f, .sustain = 0.7f,
             .gate = 0.18f, .release = 0.04f, .filter = FilterMode::LowPass, .cutoff = 1500.f, .gain = 0.4f}
            .Render(b, At(0.22f * static_cast<float>(i)));
    }
    const size_t last = At(0.66f);
    Tone{.wave = Wave::Saw, .freq = Note("E4"), .freqEnd = Note("E4") * 0.94f, .glide = 0.7f, .vibratoHz = 4.f,
         .vibratoSemitones = 0.35f, .vibratoDelay = 0.1f, .attack = 0.02f, .decay = 0.4f, .sustain = 0.6f,
         .gate = 0.7f, .release = 0.1f, .filter = FilterMode::LowPass, .cutoff = 1500.f, .cutoffEnd = 500.f,
         .sweep = 0.8f, .gain = 0.45f}
        .Render(b, last);
    Tone{.wave = Wave::Triangle, .freq = Note("C3"), .attack = 0.02f, .decay = 0.5f, .sustain = 0.4f, .gate = 0.7f,
         .release = 0.12f, .gain = 0.45f}
        .Render(b, last);
}

// ---- pickups -----------------------------------------------------------------------------------

void Gem(PcmBuffer& b) {
    // The two-note coin.
    Tone{.wave = Wave::Square, .freq = Note("B5"), .attack = 0.001f, .gate = 0.07f, .release = 0.005f,
         .filter = FilterMode::LowPass, .cutoff = 7000.f, .gain = 0.45f}
        .Render(b, 0);
    Tone{.wave = Wave::Square, .freq = Note("E6"), .attack = 0.001f, .decay = 0.15f, .sustain = 0.f, .gate = 0.3f,
         .release = 0.05f, .filter = FilterMode::LowPass, .cutoff = 7000.f, .gain = 0.45f}
        .Render(b, At(0.07f));
    Tone{.freq = Note("E7"), .attack = 0.001f, .decay = 0.08f, .sustain = 0.f, .gate = 0.2f, .release = 0.03f,
         .gain = 0.12f}
        .Render(b, At(0.07f));
    b.Echo(0.09f, 0.25f, 2, true);
}

void Reward(PcmBuffer& b) {
    // A bright run up two octaves over a rising sine.
    constexpr std::array<const char*, 6> kRun = {"C5", "E5", "G5", "C6", "E6", "G6"};
    for (size_t i = 0; i < kRun.size(); ++i) {
        const size_t at = At(0.045f * static_cast<float>(i));
        const float f = Note(kRun[i]);
        Tone{.wave = Wave::Triangle, .freq = f, .attack = 0.002f, .decay = 0.1f, .sustain = 0.3f, .gate = 0.08f,
             .release = 0.04f, .gain = 0.4f}
            .Render(b, at);
        Tone{.wave = Wave::Square, .freq = f, .duty = 0.125f, .attack = 0.002f, .decay = 0.06f, .sustain = 0.f,
             .gate = 0.08f, .release = 0.03f, .filter = FilterMode::LowPass, .cutoff = 6000.f, .gain = 0.18f,
             .pan = i % 2 == 0 ? -0.3f : 0.3f}
            .Render(b, at);
    }
    Tone{.freq = 400.f, .freqEnd = 1600.f, .glide = 0.3f, .attack = 0.01f, .gate = 0.28f, .release = 0.06f,
         .gain = 0.2f}
        .Render(b, 0);
    b.Echo(0.12f, 0.35f, 2, true);
}

void GetHero(PcmBuffer& b) {
    // A small "ta-da": a fourth, then a major chord with vibrato.
    for (const char* name : {"G4", "D5"}) {
        Tone{.wave = Wave::Square, .freq = Note(name), .duty = 0.25f, .attack = 0.003f, .gate = 0.08f,
             .release = 0.02f, .filter = FilterMode::LowPass, .cutoff = 4500.f, .gain = 0.25f}
            .Render(b, 0);
    }
    int voice = 0;
    for (const char* name : {"C5", "E5", "G5"}) {
        Tone{.wave = voice == 2 ? Wave::Square : Wave::Triangle, .freq = Note(name), .duty = 0.25f,
             .vibratoHz = 6.5f, .vibratoSemitones = 0.15f, .vibratoDelay = 0.08f, .attack = 0.004f, .decay = 0.2f,
             .sustain = 0.5f, .gate = 0.28f, .release = 0.07f, .filter = FilterMode::LowPass, .cutoff = 5000.f,
             .gain = voice == 2 ? 0.22f : 0.35f, .pan = -0.3f + 0.3f * static_cast<float>(voice)}
            .Render(b, At(0.1f));
        ++voice;
    }
    b.Echo(0.1f, 0.3f, 2, true);
}

// ---- hits --------------------------------------------------------------------------------------

void Dead(PcmBuffer& b) {
    Tone{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.001f, .decay = 0.15f, .sustain = 0.f, .gate = 0.4f,
         .release = 0.05f, .filter = FilterMode::LowPass, .cutoff = 2000.f, .cutoffEnd = 300.f, .sweep = 0.3f,
         .gain = 0.6f, .seed = 41}
        .Render(b, 0);
    Tone{.wave = Wave::Square, .freq = 520.f, .freqEnd = 70.f, .glide = 0.45f, .attack = 0.002f, .decay = 0.25f,
         .sustain = 0.3f, .gate = 0.45f, .release = 0.06f, .filter = FilterMode::LowPass, .cutoff = 3000.f,
         .gain = 0.35f}
        .Render(b, 0);
    Tone{.freq = 150.f, .freqEnd = 45.f, .glide = 0.12f, .attack = 0.001f, .decay = 0.12f, .sustain = 0.f,
         .gate = 0.3f, .release = 0.03f, .gain = 0.7f}
        .Render(b, 0);
}

void Bomb(PcmBuffer& b) {
    Tone{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.002f, .decay = 0.35f, .sustain = 0.f, .gate = 1.2f,
         .release = 0.05f, .filter = FilterMode::LowPass, .cutoff = 4000.f, .cutoffEnd = 150.f, .sweep = 0.8f,
         .gain = 1.f, .seed = 53}
        .Render(b, 0);
    Tone{.wave = Wave::Noise, .freq = 3000.f, .attack = 0.01f, .decay = 0.5f, .sustain = 0.f, .gate = 1.2f,
         .release = 0.05f, .filter = FilterMode::LowPass, .cutoff = 1200.f, .gain = 0.4f, .seed = 59}
        .Render(b, 0);
    Tone{.freq = 110.f, .freqEnd = 35.f, .glide = 0.4f, .attack = 0.001f, .decay = 0.25f, .sustain = 0.f,
         .gate = 0.9f, .release = 0.05f, .gain = 0.9f}
        .Render(b, 0);
    // Debris crackling after the blast.
    int seed = 61;
    for (float t : {0.1f, 0.17f, 0.26f, 0.38f}) {
        Tone{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.001f, .decay = 0.02f, .sustain = 0.f, .gate = 0.06f,
             .release = 0.01f, .filter = FilterMode::HighPass, .cutoff = 2000.f, .gain = 0.25f,
             .pan = seed % 2 == 0 ? -0.4f : 0.4f, .seed = static_cast<uint32_t>(seed++)}
            .Render(b, At(t));
    }
}

// ---- attacks -----------------------------------------------------------------------------------

void Sword(PcmBuffer& b) {
    // A swish through the air, then a light metallic ting.
    Tone{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.02f, .decay = 0.06f, .sustain = 0.f, .gate = 0.2f,
         .release = 0.02f, .filter = FilterMode::BandPass, .cutoff = 900.f, .cutoffEnd = 5000.f, .sweep = 0.12f,
         .resonance = 1.2f, .gain = 1.f, .seed = 71}
        .Render(b, 0);
    Tone{.freq = 2600.f, .fmRatio = 1.41f, .fmIndex = 1.2f, .fmDecay = 0.05f, .attack = 0.001f, .decay = 0.06f,
         .sustain = 0.f, .gate = 0.2f, .release = 0.02f, .gain = 0.22f, .pan = 0.2f}
        .Render(b, At(0.05f));
}

void Bow(PcmBuffer& b) {
    // The string's twang and the arrow leaving.
    Tone{.wave = Wave::Triangle, .freq = 330.f, .freqEnd = 220.f, .glide = 0.03f, .attack = 0.001f, .decay = 0.1f,
         .sustain = 0.f, .gate = 0.3f, .release = 0.03f, .filter = FilterMode::LowPass, .cutoff = 3000.f,
         .cutoffEnd = 500.f, .sweep = 0.2f, .gain = 0.8f}
        .Render(b, 0);
    Tone{.wave = Wave::Square, .freq = 330.f, .freqEnd = 220.f, .glide = 0.03f, .duty = 0.15f, .attack = 0.001f,
         .decay = 0.06f, .sustain = 0.f, .gate = 0.2f, .release = 0.02f, .filter = FilterMode::LowPass,
         .cutoff = 2000.f, .gain = 0.15f}
        .Render(b, 0);
    Tone{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.03f, .decay = 0.08f, .sustain = 0.f, .gate = 0.2f,
         .release = 0.02f, .filter = FilterMode::BandPass, .cutoff = 3000.f, .cutoffEnd = 1500.f, .sweep = 0.15f,
         .resonance = 1.5f, .gain = 0.5f, .pan = 0.25f, .seed = 83}
        .Render(b, At(0.03f));
}

void Gun(PcmBuffer& b) {
    Tone{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.001f, .decay = 0.03f, .sustain = 0.f, .gate = 0.2f,
         .release = 0.02f, .filter = FilterMode::LowPass, .cutoff = 8000.f, .cutoffEnd = 1000.f, .sweep = 0.06f,
         .gain = 1.f, .seed = 97}
        .Render(b, 0);
    Tone{.wave = Wave::Noise, .freq = 8000.f, .attack = 0.001f, .decay = 0.07f, .sustain = 0.f, .gate = 0.2f,
         .release = 0.02f, .filter = FilterMode::LowPass, .cutoff = 1500.f, .gain = 0.5f, .seed = 101}
        .Render(b, 0);
    Tone{.freq = 200.f, .freqEnd = 55.f, .glide = 0.06f, .attack = 0.001f, .decay = 0.05f, .sustain = 0.f,
         .gate = 0.15f, .release = 0.02f, .gain = 0.8f}
        .Render(b, 0);
    b.Echo(0.05f, 0.25f, 2, false);
}

void Magic(PcmBuffer& b) {
    // Two shimmering FM voices rising a fifth apart, with a sparkle.
    for (auto [ratio, pan] : {std::pair{1.f, -0.3f}, std::pair{1.5f, 0.3f}}) {
        Tone{.freq = 600.f * ratio, .freqEnd = 1400.f * ratio, .glide = 0.25f, .vibratoHz = 9.f,
             .vibratoSemitones = 0.4f, .fmRatio = 1.5f, .fmIndex = 3.f, .fmDecay = 0.15f, .attack = 0.02f,
             .decay = 0.2f, .sustain = 0.2f, .gate = 0.3f, .release = 0.08f, .gain = ratio == 1.f ? 0.5f : 0.3f,
             .pan = pan}
            .Render(b, 0);
    }
    Tone{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.01f, .decay = 0.1f, .sustain = 0.f, .gate = 0.3f,
         .release = 0.04f, .filter = FilterMode::HighPass, .cutoff = 7000.f, .gain = 0.1f, .seed = 107}
        .Render(b, 0);
    b.Echo(0.09f, 0.35f, 2, true);
}

void Skill(PcmBuffer& b) {
    // A resonant riser that bursts into a bright chord.
    Tone{.wave = Wave::Saw, .freq = 110.f, .freqEnd = 440.f, .glide = 0.35f, .attack = 0.02f, .gate = 0.35f,
         .release = 0.05f, .filter = FilterMode::LowPass, .cutoff = 300.f, .cutoffEnd = 5000.f, .sweep = 0.35f,
         .resonance = 3.f, .gain = 0.45f}
        .Render(b, 0);
    const size_t burst = At(0.33f);
    Tone{.freq = 80.f, .freqEnd = 40.f, .glide = 0.2f, .attack = 0.001f, .decay = 0.2f, .sustain = 0.f,
         .gate = 0.5f, .release = 0.05f, .gain = 0.8f}
        .Render(b, burst);
    Tone{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.001f, .decay = 0.15f, .sustain = 0.f, .gate = 0.4f,
         .release = 0.05f, .filter = FilterMode::LowPass, .cutoff = 6000.f, .cutoffEnd = 600.f, .sweep = 0.3f,
         .gain = 0.5f, .seed = 113}
        .Render(b, burst);
    int voice = 0;
    for (const char* name : {"A5", "C#6", "E6"}) {
        Tone{.wave = Wave::Square, .freq = Note(name), .duty = 0.25f, .attack = 0.002f, .decay = 0.25f,
             .sustain = 0.f, .gate = 0.5f, .release = 0.08f, .filter = FilterMode::LowPass, .cutoff = 6000.f,
             .gain = 0.22f, .pan = -0.3f + 0.3f * static_cast<float>(voice++)}
            .Render(b, burst);
    }
    b.Echo(0.12f, 0.35f, 2, true);
}

struct Effect {
    std::string_view name;
    float seconds;
    float peakDbfs;
    void (*compose)(PcmBuffer&);
};

constexpr float kLoud = SoundEffects::kPeakDbfs;
constexpr float kCrowd = SoundEffects::kCrowdPeakDbfs;

constexpr std::array<Effect, 15> kEffects = {{
    {"button", 0.12f, kLoud, Button},
    {"win", 1.9f, kLoud, Win},
    {"lose", 1.6f, kLoud, Lose},
    {"upgrade", 1.1f, kLoud, Upgrade},
    {"upgrade_skill", 1.3f, kLoud, UpgradeSkill},
    {"bomb", 1.3f, kLoud, Bomb},
    {"gem", 0.5f, kLoud, Gem},
    {"reward", 0.75f, kLoud, Reward},
    {"dead", 0.7f, kLoud, Dead},
    {"get_hero", 0.65f, kLoud, GetHero},
    {"sword", 0.28f, kCrowd, Sword},
    {"bow", 0.35f, kCrowd, Bow},
    {"gun", 0.32f, kCrowd, Gun},
    {"magic", 0.65f, kCrowd, Magic},
    {"skill", 1.f, kLoud, Skill},
}};

const std::array<std::string_view, kEffects.size()>& EffectNameList() {
    static const auto names = [] {
        std::array<std::string_view, kEffects.size()> n{};
        for (size_t i = 0; i < kEffects.size(); ++i) n[i] = kEffects[i].name;
        return n;
    }();
    return names;
}

}  // namespace

std::span<const std::string_view> SoundEffects::Names() { return EffectNameList(); }

std::optional<AudioClip> SoundEffects::Build(std::string_view name) {
    for (const Effect& effect : kEffects) {
        if (effect.name != name) continue;
        PcmBuffer buffer(At(effect.seconds), PcmBuffer::Ends::Cut);
        effect.compose(buffer);
        buffer.FadeOutTail(kTailFade);
        buffer.NormalizePeak(effect.peakDbfs);
        return AudioClip(std::string(name), Synth::kSampleRate, Synth::kChannels, buffer.ToInt16());
    }
    return std::nullopt;
}

namespace {
const bool registeredEffects = (Synth::SetEffects({&SoundEffects::Names, &SoundEffects::Build}), true);
}  // namespace
