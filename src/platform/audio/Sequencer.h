#pragma once
// The score side of the synthesiser: tempo and step grid of one music loop, note and chord names,
// and the drum voices. A bar has 16 steps (sixteenth notes); a loop is a whole number of bars and
// a whole number of frames, so every repeat starts on the same frame.
//
// Lines of melody are written one token per `stepsPerToken` steps: a note name ("C5", "F#4",
// "Bb3") starts a note, "-" holds the one before, "." is a rest and "|" marks a bar for the
// reader. Chords are written one per bar: a root with an optional "m" for minor ("F", "Am", "Bb").
#include "platform/audio/Tone.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

class PcmBuffer;

class Sequencer {
public:
    static constexpr int kStepsPerBar = 16;

    struct Note {
        int step = 0;    // first step of the note
        int length = 0;  // in steps
        int midi = 0;
    };
    struct Chord {
        int root = 0;  // pitch class, C = 0
        bool minor = false;
        // Midi notes of root, third and fifth with the root at or above `lowest`.
        std::array<int, 3> Voiced(int lowest) const;
        // The root at or above `lowest`.
        int Root(int lowest) const;
    };

    Sequencer(float bpm, int bars);

    int Bars() const { return bars_; }
    int Steps() const { return bars_ * kStepsPerBar; }
    size_t Frames() const { return framesPerStep_ * static_cast<size_t>(Steps()); }
    float StepSeconds() const;
    size_t FrameAt(int step) const { return framesPerStep_ * static_cast<size_t>(step); }

    // Midi number of a note name (A4 = 69), or -1 when the name is not a note.
    static int Midi(std::string_view name);
    static float Hz(int midi);
    static std::vector<Note> ParseLine(std::string_view line, int stepsPerToken);
    static std::vector<Chord> ParseChords(std::string_view chords);

    // Renders the tone at the step. Its gate is given in steps here, so one tone shape serves
    // every note length.
    void Play(PcmBuffer& into, int step, Tone tone, float gateSteps) const;
    void PlayLine(PcmBuffer& into, const std::vector<Note>& notes, const Tone& shape, float gateFraction) const;

    // Drum voices. `gain` scales each hit; the seed varies the noise between hits.
    void Kick(PcmBuffer& into, int step, float gain) const;
    void Snare(PcmBuffer& into, int step, float gain) const;
    void Hat(PcmBuffer& into, int step, float gain, bool open) const;
    void Shaker(PcmBuffer& into, int step, float gain) const;
    void Tom(PcmBuffer& into, int step, float gain, float hz) const;
    // A pattern of 16 characters per bar, repeated over every bar: 'x' a full hit, 'o' a soft one,
    // anything else nothing.
    template <typename Hit> void Pattern(std::string_view pattern, Hit hit) const {
        for (int step = 0; step < Steps(); ++step) {
            const char c = pattern[static_cast<size_t>(step % kStepsPerBar) % pattern.size()];
            if (c == 'x') hit(step, 1.f);
            if (c == 'o') hit(step, 0.55f);
        }
    }

private:
    int bars_;
    size_t framesPerStep_;
};

}  // namespace platform
