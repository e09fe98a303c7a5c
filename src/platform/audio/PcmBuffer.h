#pragma once
// A stereo float mixing buffer for the synthesiser, at Synth's sample rate, full scale ±1.
//
// A buffer is either a strip (sound past the end is cut) or a loop (sound past the end wraps to
// the start). Music renders into loops: a note still ringing at the loop point lands at the head,
// exactly where it would be heard when the loop repeats, so the seam cannot click.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class PcmBuffer {
public:
    enum class Ends { Cut, Wrap };

    PcmBuffer(size_t frames, Ends ends);

    size_t Frames() const { return left_.size(); }
    bool Wraps() const { return ends_ == Ends::Wrap; }

    // Adds one frame of sound at an index counted from the buffer's start; frames past the end
    // wrap or are dropped according to the buffer's ends.
    void Add(size_t frame, float left, float right) {
        if (frame >= left_.size()) {
            if (ends_ == Ends::Cut || left_.empty()) return;
            frame %= left_.size();
        }
        left_[frame] += left;
        right_[frame] += right;
    }
    // Adds `count` mono frames, scaled by the gain of each side.
    void AddBlock(size_t frame, const float* mono, size_t count, float gainLeft, float gainRight);
    float Left(size_t frame) const { return left_[frame]; }
    float Right(size_t frame) const { return right_[frame]; }

    void Mix(const PcmBuffer& other, float gain);

    // Feed-forward echo: repeats the current content `taps` times, each `delaySeconds` later and
    // `feedback` times quieter than the one before. Ping-pong alternates the repeats between
    // the sides. Echoes of a loop wrap like everything else.
    void Echo(float delaySeconds, float feedback, int taps, bool pingPong);

    float Peak() const;
    // Scales the whole buffer so its highest peak sits at `peakDbfs` (silence stays silent).
    void NormalizePeak(float peakDbfs);
    // Fades the last `seconds` linearly to zero, so a clip ends without a step.
    void FadeOutTail(float seconds);
    // Interleaved 16-bit samples, rounded and clamped.
    std::vector<int16_t> ToInt16() const;

private:
    std::vector<float> left_;
    std::vector<float> right_;
    Ends ends_;
};

}  // namespace platform
