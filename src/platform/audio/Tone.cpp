#include "platform/audio/Tone.h"

#include "platform/audio/PcmBuffer.h"
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kRate = static_cast<float>(Synth::kSampleRate);
constexpr float kSilenceTimeConstants = 6.91f;  // ln(1000): a tone stops rendering at -60 dB
constexpr float kMinAttack = 0.001f;
constexpr size_t kBlock = 64;  // frames rendered per stage; a sweeping filter retunes once per block

// Sine of a phase in cycles by an odd polynomial on the folded quarter wave. It has no table and
// no branches, so loops over a block of phases vectorise; its error (below 4e-6, about -108 dB)
// is inaudible. Phases must stay within ±4 million cycles (they are kept near [0, 1) here).
inline float Sine(float cycles) {
    constexpr float kRound = 12582912.f;  // 1.5 × 2^23: adding and subtracting it rounds to a whole number
    const float r = cycles - ((cycles + kRound) - kRound);  // [-0.5, 0.5]
    const float magnitude = std::fabs(r);
    const float x = std::copysign(std::min(magnitude, 0.5f - magnitude), r);  // [-0.25, 0.25], same sine
    const float z = x * (2.f * std::numbers::pi_v<float>);
    const float z2 = z * z;
    return z * (1.f + z2 * (-1.f / 6.f + z2 * (1.f / 120.f + z2 * (-1.f / 5040.f + z2 * (1.f / 362880.f)))));
}

// Band-limited step correction (polyBLEP): removes most of the aliasing of a hard edge.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

// Brings an advanced phase back into [0, 1).
inline float Wrap(float phase) { return phase >= 1.f ? phase - static_cast<float>(static_cast<int>(phase)) : phase; }

inline uint32_t XorShift(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// A state-variable filter in the topology-preserving form: stable under fast cutoff sweeps.
struct Svf {
    float a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0;
    void Set(float cutoff, float q) {
        cutoff = std::clamp(cutoff, 20.f, 0.45f * kRate);
        const float g = std::tan(std::numbers::pi_v<float> * cutoff / kRate);
        k = 1.f / std::max(q, 0.05f);
        a1 = 1.f / (1.f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float Process(float v0, FilterMode mode) {
        const float v3 = v0 - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.f * v1 - ic1;
        ic2 = 2.f * v2 - ic2;
        switch (mode) {
            case FilterMode::LowPass: return v2;
            case FilterMode::BandPass: return v1;
            case FilterMode::HighPass: return v0 - k * v1 - v2;
            case FilterMode::None: break;
        }
        return v0;
    }
};

}  // namespace

float Tone::Duration() const {
    const float a = std::max(attack, kMinAttack);
    float held = gate;
    if (sustain <= 0.f && decay > 0.f) held = std::min(gate, a + decay * kSilenceTimeConstants);
    return std::max(held, 0.f) + std::max(release, 0.001f) * kSilenceTimeConstants;
}

// The tone renders in blocks: each stage (envelope, pitch, oscillator, filter, mix) runs over a
// whole block in its own tight loop, which keeps the per-frame work small and lets the compiler
// vectorise the simple stages. A sweeping filter updates its coefficients once per block.
void Tone::Render(PcmBuffer& into, size_t startFrame) const {
    const auto total = static_cast<size_t>(Duration() * kRate);
    const auto gateFrames = static_cast<size_t>(std::max(gate, 0.f) * kRate);
    const float attackFrames = std::max(attack, kMinAttack) * kRate;

    // Constant-power pan.
    const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * std::numbers::pi_v<float> / 4.f;
    const float gainL = gain * std::cos(angle), gainR = gain * std::sin(angle);

    // Pitch: the phase increment per frame, multiplied by a constant ratio while gliding.
    float inc = freq / kRate;
    float incRatio = 1.f;
    size_t glideFrames = 0;
    if (freqEnd > 0.f && freq > 0.f) {
        glideFrames = static_cast<size_t>((glide > 0.f ? glide : std::max(gate, 0.001f)) * kRate);
        glideFrames = std::max<size_t>(glideFrames, 1);
        incRatio = std::pow(freqEnd / freq, 1.f / static_cast<float>(glideFrames));
    }
    const float vibratoInc = vibratoHz / kRate;
    const float vibratoDepth = vibratoSemitones * std::numbers::ln2_v<float> / 12.f;
    const auto vibratoStart = static_cast<size_t>(std::max(vibratoDelay, 0.f) * kRate);
    const float vibratoFadeStep = 1.f / (0.15f * kRate);

    const float fmFall = fmDecay > 0.f ? std::exp(-1.f / (fmDecay * kRate)) : 1.f;
    float fmAmount = fmIndex / (2.f * std::numbers::pi_v<float>);  // index in cycles of phase

    const float decayFall = decay > 0.f ? std::exp(-1.f / (decay * kRate)) : 0.f;
    const float releaseFall = std::exp(-1.f / (std::max(release, 0.001f) * kRate));

    Svf svf;
    float cut = cutoff;
    float cutRatio = 1.f;
    if (filter != FilterMode::None) {
        svf.Set(cut, resonance);
        if (cutoffEnd > 0.f) {
            const float sweepFrames = std::max((sweep > 0.f ? sweep : std::max(gate, 0.001f)) * kRate, 1.f);
            cutRatio = std::pow(cutoffEnd / cutoff, static_cast<float>(kBlock) / sweepFrames);
        }
    }
    const float sweepEndCut = cutoffEnd > 0.f ? cutoffEnd : cutoff;
    const bool rising = sweepEndCut > cutoff;

    float phase = 0.f, modPhase = 0.f, lfoPhase = 0.f, vibratoFade = 0.f;
    float decayLevel = 1.f;  // decays from 1 towards 0; the envelope is sustain + (1 - sustain) × this
    float releaseLevel = 1.f, heldLevel = 0.f;
    uint32_t noiseState = seed != 0 ? seed : 0x9e3779b9u;
    float noiseValue = 0.f, noiseClock = 1.f;

    // Powers of the per-frame decay and release factors, so that a block's envelope is a product
    // with no chain of multiplications from frame to frame.
    std::array<float, kBlock> decayPow{}, releasePow{};
    decayPow[0] = releasePow[0] = 1.f;
    for (size_t i = 1; i < kBlock; ++i) {
        decayPow[i] = decayPow[i - 1] * decayFall;
        releasePow[i] = releasePow[i - 1] * releaseFall;
    }
    const auto attackEnd = std::min(static_cast<size_t>(std::ceil(attackFrames)), gateFrames);
    const bool vibrato = vibratoDepth != 0.f;

    std::array<float, kBlock> env{}, step{}, out{}, phases{}, mods{}, depth{};
    for (size_t done = 0; done < total; done += kBlock) {
        const size_t len = std::min<size_t>(kBlock, total - done);
        // Block index of a frame counted from the tone's start, clamped to the block.
        auto index = [&](size_t frame) { return frame <= done ? size_t{0} : std::min(len, frame - done); };

        // Envelope: attack, then decay towards sustain until the gate closes, then release.
        const size_t decayFrom = index(attackEnd), releaseFrom = index(gateFrames);
        for (size_t i = 0; i < decayFrom; ++i) env[i] = static_cast<float>(done + i) / attackFrames;
        for (size_t i = decayFrom; i < releaseFrom; ++i) {
            env[i] = sustain + (1.f - sustain) * decayLevel * decayPow[i - decayFrom];
        }
        if (releaseFrom > decayFrom) decayLevel *= decayPow[releaseFrom - decayFrom - 1] * decayFall;
        if (releaseFrom > 0) heldLevel = env[releaseFrom - 1];
        for (size_t i = releaseFrom; i < len; ++i) env[i] = heldLevel * releaseLevel * releasePow[i - releaseFrom];
        if (len > releaseFrom) releaseLevel *= releasePow[len - releaseFrom - 1] * releaseFall;

        // Pitch.
        const bool gliding = done < glideFrames;
        const bool wobbling = vibrato && done + len > vibratoStart;
        if (gliding) {
            for (size_t i = 0; i < len; ++i) {
                step[i] = inc;
                if (done + i < glideFrames) inc *= incRatio;
            }
        } else {
            step.fill(inc);
        }
        if (wobbling) {
            // The vibrato moves slowly: its sine is taken at the ends of the block and joined by a line.
            const float from = Sine(lfoPhase);
            lfoPhase = Wrap(lfoPhase + vibratoInc * static_cast<float>(len));
            const float slope = (Sine(lfoPhase) - from) / static_cast<float>(len);
            const size_t first = index(vibratoStart);
            for (size_t i = first; i < len; ++i) {
                const float fade = std::min(1.f, vibratoFade + vibratoFadeStep * static_cast<float>(i + 1 - first));
                step[i] *= 1.f + vibratoDepth * fade * (from + slope * static_cast<float>(i));
            }
            vibratoFade = std::min(1.f, vibratoFade + vibratoFadeStep * static_cast<float>(len - first));
        }

        // Phase: in closed form while the pitch holds still, else frame by frame.
        if (wave != Wave::Noise) {
            if (!gliding && !wobbling) {
                for (size_t i = 0; i < len; ++i) {
                    const float x = phase + inc * static_cast<float>(i);
                    phases[i] = x - static_cast<float>(static_cast<int>(x));
                }
                phase = Wrap(phase + inc * static_cast<float>(len));
            } else {
                for (size_t i = 0; i < len; ++i) {
                    phases[i] = phase;
                    phase = Wrap(phase + step[i]);
                }
            }
        }

        // Oscillator.
        switch (wave) {
            case Wave::Sine:
                if (fmAmount != 0.f) {
                    for (size_t i = 0; i < len; ++i) {
                        mods[i] = modPhase;
                        modPhase = Wrap(modPhase + step[i] * fmRatio);
                        depth[i] = fmAmount;
                        fmAmount *= fmFall;
                    }
                    for (size_t i = 0; i < len; ++i) phases[i] += depth[i] * Sine(mods[i]);
                }
                for (size_t i = 0; i < len; ++i) out[i] = Sine(phases[i]);
                break;
            case Wave::Triangle:
                for (size_t i = 0; i < len; ++i) out[i] = 1.f - 4.f * std::fabs(phases[i] - 0.5f);
                break;
            case Wave::Square:
                for (size_t i = 0; i < len; ++i) {
                    const float p = phases[i];
                    float falling = p + 1.f - duty;
                    if (falling >= 1.f) falling -= 1.f;
                    out[i] = (p < duty ? 1.f : -1.f) + PolyBlep(p, step[i]) - PolyBlep(falling, step[i]);
                }
                break;
            case Wave::Saw:
                for (size_t i = 0; i < len; ++i) out[i] = 2.f * phases[i] - 1.f - PolyBlep(phases[i], step[i]);
                break;
            case Wave::Noise:
                for (size_t i = 0; i < len; ++i) {
                    noiseClock += step[i];
                    if (noiseClock >= 1.f) {
                        noiseClock -= static_cast<float>(static_cast<int>(noiseClock));
                        noiseValue = static_cast<float>(XorShift(noiseState) >> 8) * (2.f / 16777216.f) - 1.f;
                    }
                    out[i] = noiseValue;
                }
                break;
        }

        // Filter.
        if (filter != FilterMode::None) {
            if (cutRatio != 1.f && (rising ? cut < sweepEndCut : cut > sweepEndCut)) {
                cut *= cutRatio;
                svf.Set(cut, resonance);
            }
            for (size_t i = 0; i < len; ++i) out[i] = svf.Process(out[i], filter);
        }

        for (size_t i = 0; i < len; ++i) out[i] *= env[i];
        into.AddBlock(startFrame + done, out.data(), len, gainL, gainR);
    }
}

}  // namespace platform
