/*
 * Checks the text notation that Sequencer turns into MIDI numbers, timed notes and chords, and the
 * step grid that places them in audio frames.
 */
#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace platform;

TEST(Sequencer, NoteNamesGiveMidiNumbersAndAnythingElseIsRefused) {
    struct Case {
        std::string_view name;
        int midi;
    };
    // The octave belongs to the letter, before the accidental: Cb4 is 60 - 1 = 59 and B#3 is 59 +
    // 1 = 60.
    const std::vector<Case> cases = {
        {"A4", 69}, {"C4", 60}, {"C#5", 73}, {"Bb3", 58}, {"Cb4", 59}, {"B#3", 60}, {"G#4", 68}, {"C0", 12},
        {"H4", -1}, {"C", -1},  {"C4x", -1}, {"", -1},    {"c4", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Sequencer::Midi(c.name), c.midi) << c.name;
    EXPECT_FLOAT_EQ(Sequencer::Hz(69), 440.f);
    EXPECT_NEAR(Sequencer::Hz(81), 880.f, 1e-3f);
}

TEST(Sequencer, LinesHoldNotesThroughDashesAndRestOnDots) {
    // Each cell lasts 2 steps, so C5 with two dashes takes 6 and E5 starts at step 6; the dot then
    // covers 8 and 9.
    const auto notes = Sequencer::ParseLine("C5 - - E5 | . G5 -|A5", 2);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].step, 0);
    EXPECT_EQ(notes[0].length, 6);
    EXPECT_EQ(notes[0].midi, 72);
    EXPECT_EQ(notes[1].step, 6);
    EXPECT_EQ(notes[1].length, 2);
    EXPECT_EQ(notes[2].step, 10);  // after the rest
    EXPECT_EQ(notes[2].length, 4);
    EXPECT_EQ(notes[3].step, 14);  // a bar mark next to a note still separates
}

TEST(Sequencer, ChordsVoiceRootThirdAndFifthAboveTheLowestNote) {
    const auto chords = Sequencer::ParseChords("C Am Bb F#m");
    ASSERT_EQ(chords.size(), 4u);
    EXPECT_EQ(chords[0].Voiced(60), (std::array<int, 3>{60, 64, 67}));
    // The first A at or above 60 is 69; the minor third adds 3 and the fifth 7.
    EXPECT_EQ(chords[1].Voiced(60), (std::array<int, 3>{69, 72, 76}));
    EXPECT_EQ(chords[2].Voiced(60), (std::array<int, 3>{70, 74, 77}));
    EXPECT_EQ(chords[3].Voiced(60), (std::array<int, 3>{66, 69, 73}));
}

TEST(Sequencer, ALoopIsAWholeNumberOfStepsAtTheTempo) {
    const Sequencer seq(120.f, 8);
    EXPECT_EQ(seq.Steps(), 128);
    // 8 bars of 16 steps; 0.125 s is 5512.5 frames, rounded up to 5513 for each step.
    EXPECT_EQ(seq.Frames(), 128u * 5513u);  // a sixteenth at 120 bpm is 0.125 s
    EXPECT_NEAR(seq.StepSeconds(), 0.125f, 1e-4f);
    EXPECT_EQ(seq.FrameAt(16), 16u * 5513u);
}
