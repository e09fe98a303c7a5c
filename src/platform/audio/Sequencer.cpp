/*
 * Turns written note and chord lines into numbers and renders tones on a grid of sixteenth-note
 * steps. Text is split into tokens, note names become midi numbers, and these set the frequency of
 * copies of one tone shape. A step becomes a frame position through a whole number of frames per
 * step, and the tone adds itself to the caller's buffer there; the drum voices do the same with
 * fixed settings. Playing changes nothing in the sequencer, so hits and lines simply add up in the
 * buffer.
 */
#include "platform/audio/Sequencer.h"

#include "platform/audio/PcmBuffer.h"
#include "platform/audio/Synth.h"
#include "platform/util/Log.h"

#include <cassert>
#include <cctype>
#include <cmath>

namespace platform {
namespace {

// Splits on whitespace and on the bar marks "|".
bool IsSeparator(char c) { return c == '|' || std::isspace(static_cast<unsigned char>(c)); }

// Tokens are views into the caller's text, and runs of separators give no empty token: "C5 | - ."
// yields "C5", "-" and ".".
template <typename Fn> void ForEachToken(std::string_view text, Fn fn) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i])) ++i;
        size_t j = i;
        while (j < text.size() && !IsSeparator(text[j])) ++j;
        if (j > i) fn(text.substr(i, j - i));
        i = j;
    }
}

// Pitch class of a note letter with its accidentals ("C", "F#", "Bb"); returns the characters read.
int PitchClass(std::string_view name, size_t& read) {
    // Semitones above C, indexed from the letter A.
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    read = 0;
    if (name.empty() || name[0] < 'A' || name[0] > 'G') return -1;
    int pc = kLetters[name[0] - 'A'];
    read = 1;
    while (read < name.size() && (name[read] == '#' || name[read] == 'b')) {
        pc += name[read] == '#' ? 1 : -1;
        ++read;
    }
    // Adding 12 first keeps a flat below C positive: "Cb" is -1 and becomes 11, while "B#" is 12
    // and becomes 0.
    return (pc + 12) % 12;
}

}  // namespace

std::array<int, 3> Sequencer::Chord::Voiced(int lowest) const {
    const int r = Root(lowest);
    return {r, r + (minor ? 3 : 4), r + 7};
}

int Sequencer::Chord::Root(int lowest) const {
    // The remainder of a negative number is negative in C++, hence the second step. For A (9)
    // above 60, -51 % 12 is -3, which becomes 9, so the root is 69; an A minor chord is then
    // voiced as 69, 72, 76.
    int r = lowest + ((root - lowest) % 12 + 12) % 12;
    return r;
}

// Rounding the step to whole frames keeps all steps equally long: 120 bpm gives 5512.5 frames,
// stored as 5513. The tempo shifts very slightly, and StepSeconds reports the rounded length. The
// bpm must be above zero.
Sequencer::Sequencer(float bpm, int bars)
    : bars_(bars),
      framesPerStep_(static_cast<size_t>(std::lround(Synth::kSampleRate * 60.0 / bpm / 4.0))) {}

float Sequencer::StepSeconds() const { return static_cast<float>(framesPerStep_) / Synth::kSampleRate; }

int Sequencer::Midi(std::string_view name) {
    size_t read = 0;
    const int pc = PitchClass(name, read);
    // At least one digit has to follow the accidentals; a bare "C" is no note here.
    if (pc < 0 || read >= name.size()) return -1;
    int octave = 0;
    for (size_t i = read; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    // Octave numbers change at C, so "B#3" and "Cb4" land on their neighbours' octaves as written.
    int letterPc = PitchClass(name.substr(0, 1), read);
    // PitchClass has folded the accidental into one octave, so the signed shift is recovered here.
    // "B#3" gives 0 - 11 = -11, corrected to +1, and ends at 60, the same key as "C4"; "Cb4" gives
    // 11, corrected to -1, and ends at 59.
    int shift = pc - letterPc;
    if (shift > 6) shift -= 12;
    if (shift < -6) shift += 12;
    return 12 * (octave + 1) + letterPc + shift;
}

float Sequencer::Hz(int midi) { return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f); }

std::vector<Sequencer::Note> Sequencer::ParseLine(std::string_view line, int stepsPerToken) {
    std::vector<Note> notes;
    int step = 0;
    bool holding = false;
    ForEachToken(line, [&](std::string_view token) {
        if (token == "-") {
            // A hold after a rest or at the start of the line stays silent; the flag also ensures
            // there is a last note to lengthen. At 2 steps per token, "C5 - . -" is one note of
            // length 4.
            if (holding) notes.back().length += stepsPerToken;
        } else if (token == ".") {
            holding = false;
        } else {
            const int midi = Midi(token);
            if (midi < 0) {
                Log::Error("music line has '{}' where a note, '-' or '.' belongs (rest played)", token);
                assert(false && "bad note in a built-in music line");
                holding = false;
            } else {
                notes.push_back({step, stepsPerToken, midi});
                holding = true;
            }
        }
        // Rests and bad tokens take up their time too, so the notes after them keep their places.
        step += stepsPerToken;
    });
    return notes;
}

std::vector<Sequencer::Chord> Sequencer::ParseChords(std::string_view chords) {
    std::vector<Chord> out;
    ForEachToken(chords, [&](std::string_view token) {
        size_t read = 0;
        const int pc = PitchClass(token, read);
        const bool minor = read < token.size() && token[read] == 'm';
        // The root and the "m" must use up the whole token: "Am" passes, "Am7" does not.
        if (pc < 0 || read + (minor ? 1 : 0) != token.size()) {
            Log::Error("music chord '{}' is not a root with an optional 'm' (C major played)", token);
            assert(false && "bad chord in a built-in chord line");
            out.push_back({0, false});
            return;
        }
        out.push_back({pc, minor});
    });
    return out;
}

// The tone is a copy, so setting its gate leaves the caller's shape alone.
void Sequencer::Play(PcmBuffer& into, int step, Tone tone, float gateSteps) const {
    tone.gate = gateSteps * StepSeconds();
    tone.Render(into, FrameAt(step));
}

void Sequencer::PlayLine(PcmBuffer& into, const std::vector<Note>& notes, const Tone& shape, float gateFraction) const {
    for (const Note& note : notes) {
        Tone tone = shape;
        tone.freq = Hz(note.midi);
        // A fraction below 1 closes the gate before the next note: length 4 at 0.5 is held for 2
        // steps, and the release rings on after that.
        Play(into, note.step, tone, static_cast<float>(note.length) * gateFraction);
    }
}

// The pitch drop from 150 to 45 Hz makes the thump, and a few milliseconds of filtered noise mark
// its start. With no sustain the body has decayed to about 4% when its gate closes.
void Sequencer::Kick(PcmBuffer& into, int step, float gain) const {
    Tone body{.freq = 150.f, .freqEnd = 45.f, .glide = 0.09f, .attack = 0.001f, .decay = 0.11f, .sustain = 0.f,
              .gate = 0.35f, .release = 0.02f, .gain = 0.9f * gain};
    body.Render(into, FrameAt(step));
    // Noise at 44100 Hz draws a new random value on every frame at this sample rate. The seed
    // depends on the step alone, so hits differ along the loop but each render is the same.
    Tone click{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.001f, .decay = 0.004f, .sustain = 0.f,
               .gate = 0.02f, .release = 0.004f, .filter = FilterMode::LowPass, .cutoff = 3500.f,
               .gain = 0.25f * gain, .seed = 0x4b1du + static_cast<uint32_t>(step)};
    click.Render(into, FrameAt(step));
}

void Sequencer::Snare(PcmBuffer& into, int step, float gain) const {
    // Band-passed noise gives the rattle, and the shorter triangle below adds a pitched knock.
    Tone noise{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.001f, .decay = 0.075f, .sustain = 0.f,
               .gate = 0.2f, .release = 0.02f, .filter = FilterMode::BandPass, .cutoff = 2200.f,
               .resonance = 0.6f, .gain = 0.75f * gain, .seed = 0x5a4eu + static_cast<uint32_t>(step) * 7u};
    noise.Render(into, FrameAt(step));
    Tone body{.wave = Wave::Triangle, .freq = 200.f, .freqEnd = 160.f, .glide = 0.05f, .attack = 0.001f,
              .decay = 0.045f, .sustain = 0.f, .gate = 0.12f, .release = 0.02f, .gain = 0.4f * gain};
    body.Render(into, FrameAt(step));
}

void Sequencer::Hat(PcmBuffer& into, int step, float gain, bool open) const {
    // An open hat differs from a closed one only in its longer decay and gate.
    Tone hat{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.001f, .decay = open ? 0.07f : 0.018f,
             .sustain = 0.f, .gate = open ? 0.2f : 0.06f, .release = 0.01f, .filter = FilterMode::HighPass,
             .cutoff = 7500.f, .gain = 0.22f * gain, .pan = 0.25f, .seed = 0x4a7u + static_cast<uint32_t>(step) * 13u};
    hat.Render(into, FrameAt(step));
}

void Sequencer::Shaker(PcmBuffer& into, int step, float gain) const {
    // The 12 ms attack lets the noise swell in, where the other drums start within 1 ms.
    Tone shaker{.wave = Wave::Noise, .freq = 44100.f, .attack = 0.012f, .decay = 0.03f, .sustain = 0.f,
                .gate = 0.08f, .release = 0.01f, .filter = FilterMode::BandPass, .cutoff = 6500.f,
                .resonance = 1.2f, .gain = 0.3f * gain, .pan = -0.3f,
                .seed = 0x5e4u + static_cast<uint32_t>(step) * 31u};
    shaker.Render(into, FrameAt(step));
}

void Sequencer::Tom(PcmBuffer& into, int step, float gain, float hz) const {
    // The pitch falls to 70% of the given one: a tom at 100 Hz ends at 70 Hz.
    Tone tom{.freq = hz, .freqEnd = hz * 0.7f, .glide = 0.12f, .attack = 0.001f, .decay = 0.12f, .sustain = 0.f,
             .gate = 0.3f, .release = 0.02f, .gain = 0.7f * gain, .pan = -0.2f};
    tom.Render(into, FrameAt(step));
}

}  // namespace platform
