#pragma once
// One synthesised note: an oscillator with pitch glide, vibrato and optional FM, shaped by an
// attack–decay–sustain–release envelope and an optional resonant filter, panned into a PcmBuffer.
//
// Units: seconds, hertz, gain as a linear factor, pan from -1 (left) to 1 (right). A tone is a
// plain value: build it with designated initialisers and Render it at a frame of a buffer. The
// note is held for `gate` seconds, then released; rendering stops once it has decayed to -60 dB.
#include <cstddef>
#include <cstdint>

namespace platform {

class PcmBuffer;

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterMode { None, LowPass, HighPass, BandPass };

struct Tone {
    Wave wave = Wave::Sine;
    // Pitch at the start. For noise: the rate at which a new random value is drawn (a value at or
    // above the sample rate gives white noise; lower values give the grainy noise of old consoles).
    float freq = 440.f;
    // Pitch reached after `glide` seconds (exponential sweep); 0 keeps the pitch. A glide of 0
    // sweeps over the whole gate.
    float freqEnd = 0.f;
    float glide = 0.f;
    float duty = 0.5f;  // square wave: the fraction of each period spent high
    float vibratoHz = 0.f;
    float vibratoSemitones = 0.f;
    float vibratoDelay = 0.f;  // seconds before the vibrato starts to fade in
    // Phase modulation of a sine carrier by a sine at freq × fmRatio; the index falls with the
    // time constant fmDecay (0: steady). Non-integer ratios give bells and metal.
    float fmRatio = 0.f;
    float fmIndex = 0.f;
    float fmDecay = 0.f;

    float attack = 0.002f;  // linear rise, at least 1 ms so that no note starts with a click
    float decay = 0.f;      // time constant of the fall towards sustain (0: straight to sustain)
    float sustain = 1.f;
    float gate = 0.1f;      // seconds held before the release
    float release = 0.03f;  // time constant of the release

    FilterMode filter = FilterMode::None;
    float cutoff = 2000.f;
    float cutoffEnd = 0.f;  // exponential sweep to this cutoff over `sweep` seconds; 0 keeps it
    float sweep = 0.f;      // 0: over the gate
    float resonance = 0.707f;  // filter Q

    float gain = 1.f;
    float pan = 0.f;
    uint32_t seed = 1;  // noise seed: the same tone always renders the same samples

    // Seconds from the start until the tone has fallen silent.
    float Duration() const;
    void Render(PcmBuffer& into, size_t startFrame) const;
};

}  // namespace platform
