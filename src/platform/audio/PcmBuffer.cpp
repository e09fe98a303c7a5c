/*
 * Does the sample arithmetic of a stereo buffer: mono blocks are added in, whole buffers are mixed
 * or echoed, and the sum is then levelled, faded and turned into 16-bit output. Sums are floats
 * with no limit, so they may pass full scale on the way; only the conversion to integers clamps.
 * Order matters: an echo repeats just what the buffer holds when it is called, and sound added
 * after normalising can raise the peak again.
 */
#include "platform/audio/PcmBuffer.h"

#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace platform {

PcmBuffer::PcmBuffer(size_t frames, Ends ends) : left_(frames, 0.f), right_(frames, 0.f), ends_(ends) {}

void PcmBuffer::AddBlock(size_t frame, const float* mono, size_t count, float gainLeft, float gainRight) {
    const size_t n = Frames();
    while (count > 0 && n > 0) {
        if (frame >= n) {
            if (ends_ == Ends::Cut) return;
            frame %= n;
        }
        // A run stops at the buffer's end, so the inner loops need no wrap test. In a loop of 100
        // frames, 64 frames added at 90 become a run of 10 and then one of 54 from frame 0.
        const size_t run = std::min(count, n - frame);
        float* l = left_.data() + frame;
        float* r = right_.data() + frame;
        for (size_t i = 0; i < run; ++i) {
            l[i] += mono[i] * gainLeft;
            r[i] += mono[i] * gainRight;
        }
        mono += run;
        count -= run;
        frame += run;
    }
}

void PcmBuffer::Mix(const PcmBuffer& other, float gain) {
    // Only the frames both buffers have are mixed; a longer source is cut here even when this
    // buffer wraps.
    size_t n = std::min(Frames(), other.Frames());
    for (size_t i = 0; i < n; ++i) {
        left_[i] += other.left_[i] * gain;
        right_[i] += other.right_[i] * gain;
    }
}

void PcmBuffer::Echo(float delaySeconds, float feedback, int taps, bool pingPong) {
    const size_t n = Frames();
    const auto delay = static_cast<size_t>(std::lround(delaySeconds * Synth::kSampleRate));
    if (n == 0 || delay == 0 || taps <= 0) return;
    // Every tap reads this copy. Reading the live buffer would echo the earlier echoes as well.
    const std::vector<float> dryL = left_, dryR = right_;
    float gain = 1.f;
    for (int tap = 1; tap <= taps; ++tap) {
        gain *= feedback;
        const size_t offset = delay * static_cast<size_t>(tap);
        if (ends_ == Ends::Cut && offset >= n) break;
        // On odd repeats of a ping-pong echo each side hears the other side's dry sound.
        const bool swap = pingPong && (tap % 2 == 1);
        const std::vector<float>& srcL = swap ? dryR : dryL;
        const std::vector<float>& srcR = swap ? dryL : dryR;
        if (ends_ == Ends::Cut) {
            for (size_t i = offset; i < n; ++i) {
                left_[i] += srcL[i - offset] * gain;
                right_[i] += srcR[i - offset] * gain;
            }
        } else {
            // Whole turns of the loop drop out: with 100 frames and an offset of 250 the shift is
            // 50, and frame 10 reads frame 60. Adding n before subtracting keeps the unsigned
            // index from going below zero.
            const size_t shift = offset % n;
            for (size_t i = 0; i < n; ++i) {
                const size_t from = i >= shift ? i - shift : i + n - shift;
                left_[i] += srcL[from] * gain;
                right_[i] += srcR[from] * gain;
            }
        }
    }
}

float PcmBuffer::Peak() const {
    float peak = 0.f;
    for (size_t i = 0; i < left_.size(); ++i) peak = std::max({peak, std::fabs(left_[i]), std::fabs(right_[i])});
    return peak;
}

void PcmBuffer::NormalizePeak(float peakDbfs) {
    const float peak = Peak();
    // Silence has no peak to scale from, and dividing by it would give infinities.
    if (!(peak > 1e-9f)) return;
    const float scale = std::pow(10.f, peakDbfs / 20.f) / peak;
    for (auto& s : left_) s *= scale;
    for (auto& s : right_) s *= scale;
}

void PcmBuffer::FadeOutTail(float seconds) {
    const size_t n = Frames();
    const size_t fade = std::min(n, static_cast<size_t>(seconds * Synth::kSampleRate));
    for (size_t k = 0; k < fade; ++k) {
        const float g = static_cast<float>(k) / static_cast<float>(fade);  // 0 at the very last frame
        left_[n - 1 - k] *= g;
        right_[n - 1 - k] *= g;
    }
}

std::vector<int16_t> PcmBuffer::ToInt16() const {
    std::vector<int16_t> out(Frames() * 2);
    auto convert = [](float s) {
        // std::clamp lets NaN through, and converting NaN to an integer is undefined, so it
        // becomes silence.
        if (std::isnan(s)) return int16_t{0};
        const float v = std::clamp(s, -1.f, 1.f) * 32767.f;
        return static_cast<int16_t>(v + (v >= 0.f ? 0.5f : -0.5f));  // rounds half away from zero
    };
    for (size_t i = 0; i < Frames(); ++i) {
        out[2 * i] = convert(left_[i]);
        out[2 * i + 1] = convert(right_[i]);
    }
    return out;
}

}  // namespace platform
