/*
 * Renders the game's music from scores written in code. Static initialisation hands Names and
 * Build to Synth; Build looks a name up in kLoops and calls that loop's function. Each function
 * makes a Sequencer for its tempo, plays its parts into the two buses and ends with Finish, which
 * joins them into one clip.
 */
#include "services/MusicLoops.h"

#include "platform/audio/PcmBuffer.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"

#include <array>

// Contents: the menu loop, the three stage loops, then the table of loops.
//
// Every loop is built the same way: a score (chords per bar, a melody in eighth notes), a
// "dry" bus for bass, chords and drums and a "lead" bus for the melody that gets a dotted-eighth
// ping-pong echo. Levels were set by ear against each other; the final peak normalisation only
// sets the loudness of the whole loop.

using namespace platform;

namespace {

// Each chord string must name at least this many chords, since the bar number indexes the parsed
// list without a check. The melodies are written to the same length.
constexpr int kBars = 8;
// A bar has 16 steps, so eight eighths of 2 steps fill it, and a drum pattern of 16 characters
// covers one bar.
constexpr int kEighth = 2;  // steps per eighth note

// Both buffers take their length from the same Sequencer, so they line up when mixed. With wrapped
// ends, a note or echo that runs past the last bar sounds at the start of the loop.
struct Buses {
    explicit Buses(const Sequencer& seq)
        : dry(seq.Frames(), PcmBuffer::Ends::Wrap), lead(seq.Frames(), PcmBuffer::Ends::Wrap) {}
    PcmBuffer dry;
    PcmBuffer lead;

    // Changes both buffers in place, so call it once, after the last note has been played.
    AudioClip Finish(std::string_view name, const Sequencer& seq, float echoSteps, float echoFeedback) {
        // The echo goes on before the mix so that it touches only the melody and leaves bass and
        // drums dry. The delay follows the tempo: at 100 bpm a step lasts 0.15 s, so 3 steps give
        // 0.45 s.
        lead.Echo(echoSteps * seq.StepSeconds(), echoFeedback, 3, true);
        dry.Mix(lead, 1.f);
        // Normalising after the mix measures the peak of the sum, and doing it before ToInt16
        // means the samples are converted at their final level.
        dry.NormalizePeak(MusicLoops::kPeakDbfs);
        return AudioClip(std::string(name), Synth::kSampleRate, Synth::kChannels, dry.ToInt16());
    }
};

// ---- menu: F major, 100 bpm, a calm flute over marimba and a soft pad ---------------------------
AudioClip MenuLoop(std::string_view name) {
    // At 100 bpm a bar lasts 2.4 s, so the eight bars run for 19.2 s.
    const Sequencer seq(100.f, kBars);
    Buses bus(seq);
    const auto chords = Sequencer::ParseChords("F Dm Bb C F Am Bb C");
    for (int bar = 0; bar < kBars; ++bar) {
        const auto& chord = chords[static_cast<size_t>(bar)];
        const int s = bar * Sequencer::kStepsPerBar;
        // Pad: a sine chord that swells in and out within the bar.
        int voice = 0;
        for (int midi : chord.Voiced(53)) {
            // The voice number spreads the chord: voices 0, 1 and 2 get pans of -0.3, 0 and 0.3
            // and vibrato rates of 0.3, 0.4 and 0.5 Hz, so they do not waver in step.
            Tone pad{.freq = Sequencer::Hz(midi), .vibratoHz = 0.3f + 0.1f * voice, .vibratoSemitones = 0.05f,
                     .attack = 0.35f, .decay = 0.8f, .sustain = 0.7f, .release = 0.2f,
                     .gain = 0.07f, .pan = -0.3f + 0.3f * voice};
            // Held for 15 of the 16 steps, which leaves the last one for the release before the
            // next chord.
            seq.Play(bus.dry, s, pad, 15.f);
            ++voice;
        }
        // Marimba: eighths through the chord.
        const auto v = chord.Voiced(60);
        // Climbs to the second chord note raised an octave (12 semitones) on the fourth eighth,
        // then comes back down.
        const std::array<int, 8> arp = {v[0], v[2], v[0] + 12, v[1] + 12, v[0] + 12, v[2], v[1], v[2]};
        for (int i = 0; i < 8; ++i) {
            // Even eighths are louder and to the left, odd ones softer and to the right. With no
            // sustain, each note dies away through its decay alone, like a struck bar.
            Tone mallet{.freq = Sequencer::Hz(arp[static_cast<size_t>(i)]), .fmRatio = 4.f, .fmIndex = 1.2f,
                        .fmDecay = 0.03f, .attack = 0.001f, .decay = 0.22f, .sustain = 0.f, .release = 0.06f,
                        .gain = i % 2 == 0 ? 0.16f : 0.12f, .pan = i % 2 == 0 ? -0.35f : 0.35f};
            seq.Play(bus.dry, s + i * kEighth, mallet, 2.f);
        }
        // Bass: root for two beats, then the fifth.
        const int root = chord.Root(41);
        Tone bass{.wave = Wave::Triangle, .attack = 0.01f, .decay = 0.5f, .sustain = 0.55f, .release = 0.08f,
                  .gain = 0.42f};
        bass.freq = Sequencer::Hz(root);
        seq.Play(bus.dry, s, bass, 7.f);
        // The fifth is 7 semitones above the root, or the same note an octave lower (root - 5) if
        // that would pass 52. A root of 41 goes up to 48; a root of 46 would reach 53, so it drops
        // to 41.
        bass.freq = Sequencer::Hz(root + 7 > 52 ? root - 5 : root + 7);
        seq.Play(bus.dry, s + 8, bass, 6.f);
    }
    // The marks at positions 0 and 8 fall on beats one and three. The callback scales its own
    // level by the strength g that Pattern passes for each mark.
    seq.Pattern("x.......o.......", [&](int step, float g) { seq.Kick(bus.dry, step, 0.35f * g); });
    seq.Pattern("..o...x...o...x.", [&](int step, float g) { seq.Shaker(bus.dry, step, 0.5f * g); });

    // Each token lasts one eighth: a note name starts a note, "-" holds it and "." is silence. "A4
    // - - -" therefore sounds for four eighths, or 8 steps. Keep eight tokens between the bars, or
    // the melody drifts against the chords.
    const auto melody = Sequencer::ParseLine(
        "A4 - - - C5 - F5 - | E5 - - D5 - - A4 - | D5 - - - F5 - - D5 | C5 - - - - - . . |"
        "A4 - C5 - F5 - A5 - | G5 - - E5 - - C5 - | D5 - F5 - A5 - G5 - | E5 - - - G4 - - .",
        kEighth);
    // The vibrato sets in after 0.18 s, so an eighth of 0.3 s begins straight and the long notes
    // waver most.
    const Tone flute{.wave = Wave::Triangle, .vibratoHz = 5.f, .vibratoSemitones = 0.18f, .vibratoDelay = 0.18f,
                     .attack = 0.04f, .decay = 0.4f, .sustain = 0.75f, .release = 0.12f,
                     .filter = FilterMode::LowPass, .cutoff = 2600.f, .gain = 0.34f};
    seq.PlayLine(bus.lead, melody, flute, 0.9f);
    return bus.Finish(name, seq, 3.f, 0.3f);
}

// ---- stage 0: C major, 128 bpm, bright chiptune ------------------------------------------------
AudioClip StageLoop0(std::string_view name) {
    // At 128 bpm a bar lasts 1.875 s, so the loop runs for exactly 15 s.
    const Sequencer seq(128.f, kBars);
    Buses bus(seq);
    const auto chords = Sequencer::ParseChords("C G Am F C G F G");
    for (int bar = 0; bar < kBars; ++bar) {
        const auto& chord = chords[static_cast<size_t>(bar)];
        const int s = bar * Sequencer::kStepsPerBar;
        // Bass in eighths: root, root, octave, root, fifth, root, octave, fifth.
        const int r = chord.Root(36);
        const std::array<int, 8> line = {r, r, r + 12, r, r + 7, r, r + 12, r + 7};
        for (int i = 0; i < 8; ++i) {
            Tone bass{.wave = Wave::Triangle, .freq = Sequencer::Hz(line[static_cast<size_t>(i)]),
                      .attack = 0.003f, .decay = 0.12f, .sustain = 0.6f, .release = 0.03f, .gain = 0.5f};
            // Sounds for 1.6 of its 2 steps. The remaining 0.4 step, about 0.047 s, is longer than
            // the 0.03 s release, so repeated roots stay separate.
            seq.Play(bus.dry, s + i * kEighth, bass, 1.6f);
        }
        // Arpeggio in sixteenths, a thin pulse far back in the mix.
        const auto v = chord.Voiced(64);
        const std::array<int, 4> arp = {v[0], v[1], v[2], v[0] + 12};
        for (int i = 0; i < Sequencer::kStepsPerBar; ++i) {
            // The index i % 4 restarts the four-note figure on each beat, four times a bar.
            Tone blip{.wave = Wave::Square, .freq = Sequencer::Hz(arp[static_cast<size_t>(i % 4)]), .duty = 0.125f,
                      .attack = 0.002f, .decay = 0.05f, .sustain = 0.25f, .release = 0.02f,
                      .filter = FilterMode::LowPass, .cutoff = 4500.f, .gain = 0.055f, .pan = 0.3f};
            seq.Play(bus.dry, s + i, blip, 0.7f);
        }
    }
    seq.Pattern("x.......x.....o.", [&](int step, float g) { seq.Kick(bus.dry, step, 0.8f * g); });
    // Positions 4 and 12 put the snare on beats two and four, between the main kicks at 0 and 8.
    seq.Pattern("....x.......x...", [&](int step, float g) { seq.Snare(bus.dry, step, 0.55f * g); });
    seq.Pattern("o.x.o.x.o.x.o.x.", [&](int step, float g) { seq.Hat(bus.dry, step, 0.6f * g, false); });
    // A short snare fill leads back into the top of the loop.
    seq.Snare(bus.dry, 7 * Sequencer::kStepsPerBar + 14, 0.35f);
    // Bar index 7 is the last, so the fill sits on steps 126 and 127 of 0 to 127. The second hit
    // is the louder one, which pushes into the first beat.
    seq.Snare(bus.dry, 7 * Sequencer::kStepsPerBar + 15, 0.45f);

    const auto melody = Sequencer::ParseLine(
        "E5 . G5 . C6 - B5 G5 | D5 - G5 - B5 - A5 G5 | C6 - B5 A5 E5 - A5 B5 | C6 - - A5 F5 - G5 A5 |"
        "G5 - E5 G5 C6 - D6 E6 | D6 - B5 - G5 - A5 B5 | C6 - A5 - F5 A5 G5 F5 | D5 - - G5 B5 - - .",
        kEighth);
    // A wider pulse and a gain of 0.2 against the arpeggio's 0.055 keep the melody in front.
    const Tone lead{.wave = Wave::Square, .duty = 0.25f, .vibratoHz = 5.5f, .vibratoSemitones = 0.12f,
                    .vibratoDelay = 0.12f, .attack = 0.004f, .decay = 0.2f, .sustain = 0.6f, .release = 0.05f,
                    .filter = FilterMode::LowPass, .cutoff = 4000.f, .gain = 0.2f};
    seq.PlayLine(bus.lead, melody, lead, 0.85f);
    return bus.Finish(name, seq, 3.f, 0.28f);
}

// ---- stage 1: A minor, 136 bpm, driving octave bass and offbeat stabs --------------------------
AudioClip StageLoop1(std::string_view name) {
    const Sequencer seq(136.f, kBars);
    Buses bus(seq);
    const auto chords = Sequencer::ParseChords("Am F C G Am F G E");
    for (int bar = 0; bar < kBars; ++bar) {
        const auto& chord = chords[static_cast<size_t>(bar)];
        const int s = bar * Sequencer::kStepsPerBar;
        const int r = chord.Root(33);
        for (int i = 0; i < 8; ++i) {
            // Even eighths take the root, odd ones the octave above. The filter closes from 1400
            // to 380 Hz within 0.14 s, inside the note's 1.5 steps (about 0.165 s), so each note
            // has a plucked edge.
            Tone bass{.wave = Wave::Saw, .freq = Sequencer::Hz(i % 2 == 0 ? r : r + 12), .attack = 0.003f,
                      .decay = 0.1f, .sustain = 0.5f, .release = 0.03f, .filter = FilterMode::LowPass,
                      .cutoff = 1400.f, .cutoffEnd = 380.f, .sweep = 0.14f, .resonance = 1.1f, .gain = 0.36f};
            seq.Play(bus.dry, s + i * kEighth, bass, 1.5f);
        }
        // Stabs on the offbeats.
        for (int i = 0; i < 4; ++i) {
            int voice = 0;
            for (int midi : chord.Voiced(57)) {
                // As in the menu's pad, the voice number sets the pan, here from -0.25 through 0
                // to 0.25. The gain is low because the notes of a chord sound together and add up.
                Tone stab{.wave = Wave::Square, .freq = Sequencer::Hz(midi), .attack = 0.003f, .decay = 0.07f,
                          .sustain = 0.3f, .release = 0.04f, .filter = FilterMode::LowPass, .cutoff = 2400.f,
                          .gain = 0.05f, .pan = -0.25f + 0.25f * voice};
                // Lands on steps 2, 6, 10 and 14, halfway between the kicks on 0, 4, 8 and 12.
                seq.Play(bus.dry, s + i * 4 + 2, stab, 1.f);
                ++voice;
            }
        }
    }
    seq.Pattern("x...x...x...x...", [&](int step, float g) { seq.Kick(bus.dry, step, 0.75f * g); });
    seq.Pattern("....x.......x...", [&](int step, float g) { seq.Snare(bus.dry, step, 0.5f * g); });
    // The "x" marks share steps 2, 6, 10 and 14 with the stabs, so both stress the same offbeats.
    // Move them together.
    seq.Pattern("ooxooox.ooxooox.", [&](int step, float g) { seq.Hat(bus.dry, step, 0.45f * g, false); });
    seq.Pattern("..............x.", [&](int step, float g) { seq.Hat(bus.dry, step, 0.35f * g, true); });

    // The last bar's G#4 belongs to the E chord and is the leading note of A minor, so it pulls
    // back to the Am that opens the loop.
    const auto melody = Sequencer::ParseLine(
        "A4 - C5 - E5 - D5 C5 | A4 - - - F4 - A4 C5 | E5 - G5 - E5 D5 C5 - | D5 - B4 - G4 - B4 D5 |"
        "E5 - A5 - G5 E5 D5 E5 | C5 - A4 - C5 - F5 E5 | D5 - G5 - F5 - D5 B4 | G#4 - B4 - E5 - - .",
        kEighth);
    const Tone lead{.wave = Wave::Square, .duty = 0.5f, .vibratoHz = 6.f, .vibratoSemitones = 0.15f,
                    .vibratoDelay = 0.1f, .attack = 0.005f, .decay = 0.25f, .sustain = 0.65f, .release = 0.06f,
                    .filter = FilterMode::LowPass, .cutoff = 2800.f, .gain = 0.2f};
    seq.PlayLine(bus.lead, melody, lead, 0.85f);
    return bus.Finish(name, seq, 3.f, 0.3f);
}

// ---- stage 2: D minor, 144 bpm, strings and brass over toms ------------------------------------
AudioClip StageLoop2(std::string_view name) {
    const Sequencer seq(144.f, kBars);
    Buses bus(seq);
    const auto chords = Sequencer::ParseChords("Dm Bb C A Dm Bb Gm A");
    for (int bar = 0; bar < kBars; ++bar) {
        const auto& chord = chords[static_cast<size_t>(bar)];
        const int s = bar * Sequencer::kStepsPerBar;
        int voice = 0;
        for (int midi : chord.Voiced(50)) {
            // Vibrato rates of 4.5, 4.9 and 5.3 Hz with separate pans make the voices drift
            // against each other like several players instead of one.
            Tone strings{.wave = Wave::Saw, .freq = Sequencer::Hz(midi), .vibratoHz = 4.5f + 0.4f * voice,
                         .vibratoSemitones = 0.08f, .attack = 0.12f, .decay = 0.6f, .sustain = 0.75f,
                         .release = 0.15f, .filter = FilterMode::LowPass, .cutoff = 1500.f, .gain = 0.075f,
                         .pan = -0.4f + 0.4f * voice};
            seq.Play(bus.dry, s, strings, 15.f);
            ++voice;
        }
        const int r = chord.Root(38);
        // Stays on the root except for the octave on the fifth eighth and the fifth on the
        // seventh, which mark beats three and four.
        const std::array<int, 8> line = {r, r, r, r, r + 12, r, r + 7, r};
        for (int i = 0; i < 8; ++i) {
            Tone bass{.wave = Wave::Square, .freq = Sequencer::Hz(line[static_cast<size_t>(i)]), .attack = 0.003f,
                      .decay = 0.1f, .sustain = 0.55f, .release = 0.03f, .filter = FilterMode::LowPass,
                      .cutoff = 900.f, .gain = 0.3f};
            seq.Play(bus.dry, s + i * kEighth, bass, 1.5f);
        }
    }
    // The kicks at 0, 6 and 10 leave beats two and four to the snare.
    seq.Pattern("x.....x...x.....", [&](int step, float g) { seq.Kick(bus.dry, step, 0.8f * g); });
    seq.Pattern("....x.......x...", [&](int step, float g) { seq.Snare(bus.dry, step, 0.5f * g); });
    seq.Pattern("x.o.x.o.x.o.x.o.", [&](int step, float g) { seq.Hat(bus.dry, step, 0.4f * g, false); });
    // Tom runs close every fourth bar.
    for (int bar : {3, 7}) {
        // Bars count from zero, so 3 and 7 are the fourth and the eighth. The hits on steps 12 to
        // 14 fall in pitch from 220 to 140, and step 15 has no tom, which leaves a short gap
        // before the next bar.
        const int s = bar * Sequencer::kStepsPerBar;
        seq.Tom(bus.dry, s + 12, 0.5f, 220.f);
        seq.Tom(bus.dry, s + 13, 0.5f, 180.f);
        seq.Tom(bus.dry, s + 14, 0.55f, 140.f);
    }

    // The C#5 in the fourth and eighth bars is the third of the A chord beneath it and leads back
    // to D minor.
    const auto melody = Sequencer::ParseLine(
        "D5 - F5 A5 - F5 D5 F5 | D5 - F5 - Bb5 - A5 F5 | E5 - G5 - C6 - Bb5 G5 | C#5 - E5 - A5 - - . |"
        "F5 - E5 D5 A5 - G5 F5 | G5 - F5 D5 Bb5 - A5 G5 | G5 - Bb5 - D6 - C6 Bb5 | A5 - - E5 C#5 - - .",
        kEighth);
    // The filter falls from 3200 to 1600 Hz over 0.3 s, so a note starts bright and mellows while
    // it is held.
    const Tone brass{.wave = Wave::Saw, .vibratoHz = 5.5f, .vibratoSemitones = 0.12f, .vibratoDelay = 0.15f,
                     .attack = 0.02f, .decay = 0.3f, .sustain = 0.7f, .release = 0.07f,
                     .filter = FilterMode::LowPass, .cutoff = 3200.f, .cutoffEnd = 1600.f, .sweep = 0.3f,
                     .resonance = 0.9f, .gain = 0.17f};
    seq.PlayLine(bus.lead, melody, brass, 0.85f);
    return bus.Finish(name, seq, 3.f, 0.27f);
}

// Pairs a public name with the function that renders it. The function receives the name again and
// gives it to the clip.
struct Loop {
    std::string_view name;
    AudioClip (*build)(std::string_view);
};

// A new loop needs an entry here with the array size raised, and its name added to kNames.
constexpr std::array<Loop, 4> kLoops = {{
    {"music_menu", MenuLoop},
    {"music_stage_0", StageLoop0},
    {"music_stage_1", StageLoop1},
    {"music_stage_2", StageLoop2},
}};

// The size follows kLoops, but the names are listed by hand; an entry left out would become an
// empty name at the end.
constexpr std::array<std::string_view, kLoops.size()> kNames = {kLoops[0].name, kLoops[1].name, kLoops[2].name,
                                                                kLoops[3].name};

}  // namespace

// The span points into a constant with static lifetime, so callers may keep it.
std::span<const std::string_view> MusicLoops::Names() { return kNames; }

// Names must match in full: "music_stage_2" renders that loop, while "music_stage" gives nullopt.
// A match is rendered anew on each call, as no result is kept here.
std::optional<AudioClip> MusicLoops::Build(std::string_view name) {
    for (const Loop& loop : kLoops) {
        if (loop.name == name) return loop.build(name);
    }
    return std::nullopt;
}

namespace {
// The comma operator runs SetMusic for its effect and then yields true for the constant. The
// tables it relies on are constexpr, so they are ready before this runs.
const bool registeredLoops = (Synth::SetMusic({&MusicLoops::Names, &MusicLoops::Build}), true);
}  // namespace
