/*
 * Runs the sound synthesizer and the bakers of sounds, scores and texts on short sources held in
 * strings. The synthesis tests measure the samples that come out. The baker tests put a mistake
 * after good lines and pass the text through MistakeIn, which turns a thrown DataError into its
 * message, so that the file and line at its start can be checked.
 */
#include <gtest/gtest.h>

#include "bake/audio/audio_bakers.h"
#include "bake/audio/synthesis.h"
#include "bake/localization/texts_baker.h"
#include "platform/audio/audio.h"
#include "platform/audio/recording.h"

namespace gloam {
namespace {

SoundRecipe RecipeOf(const std::string& layer) {
    SoundRecipe recipe;
    recipe.layers = {SoundLayer::Parse(layer)};
    return recipe;
}

// Bake and Finish share one try block, so a mistake reported by either stage is caught.
std::string MistakeIn(const Baker& baker, const std::string& text) {
    try {
        std::vector<BakedEntry> entries = baker.Bake({"file", text});
        baker.Finish(entries);
    } catch (const DataError& mistake) {
        return mistake.what();
    }
    return "none";
}

TEST(SynthesisTest, SoundsComeOutEquallyLoudAndUnclipped) {
    // A gain of .01 and one of 50 must end at the same loudness, so a lone layer's gain does not
    // decide how loud the effect is.
    for (const char* layer :
         {"sine 440 .5 gain=.01", "noise .4 band=3000 gain=50", "voice 120 .5 vowel=a rough=1", "metal 900 .3"}) {
        const Signal sound = Synthesize(RecipeOf(layer), 0);
        EXPECT_NEAR(Loudness(sound), FromDecibels(kEffectDecibels), 0.02f) << layer;
        EXPECT_LE(Peak(sound), kEffectPeak) << layer;
    }
}

TEST(SynthesisTest, NotesAreInTuneAndTakesDifferRepeatably) {
    const SoundRecipe recipe = RecipeOf("sine Bb3 1 steady");
    const Signal tone = Synthesize(recipe, 0);
    int cycles = 0;
    // Each cycle crosses zero upwards once, so a second of Bb3 counts about 233. The margin of 1
    // allows for a cycle cut off at an end.
    for (std::size_t index = 1; index < tone.size(); ++index) cycles += tone[index - 1] < 0 && tone[index] >= 0;
    EXPECT_NEAR(cycles, 233, 1);
    EXPECT_TRUE(Synthesize(recipe, 1) == Synthesize(recipe, 1) && Synthesize(recipe, 1) != tone);
}

TEST(SoundsBakerTest, MistakesNameTheirLine) {
    for (const char* recipe : {"{layers: [hum 100 1]}", "{layers: [sine 100]}", "{layers: [noise 1 lwo=200]}",
                               "{layers: [noise .1 attack=.2]}", "{layers: [noise 1 gain=0]}", "{like: later}",
                               "{like: fine, takes: 0}", "{like: fine, echo: 1}"}) {
        const std::string text = Format("fine: {{layers: [noise .1]}}\nbad: {0}", recipe);
        EXPECT_TRUE(MistakeIn(SoundsBaker(), text).starts_with("file:2:")) << recipe;
    }
}

TEST(ScoreBakerTest, MeasuresTheLengthAndRejectsAShortBar) {
    const std::string head = "X:1\nM:4/4\nL:1/4\nQ:1/4=60\nK:C\n";
    EXPECT_NEAR(ScoreBaker().Bake({"file", head + "CDEF|G4|\n"}).front().fields["length"].AsFloat(), 9, 1);
    EXPECT_TRUE(MistakeIn(ScoreBaker(), head + "CDEF|G3|CDEF|\n").starts_with("file:6:"));
}

TEST(TextsBakerTest, EveryTermMustBeWholeAndUnique) {
    const std::string fine = "A/B: [a, б, в]\n";
    EXPECT_EQ(MistakeIn(TextsBaker(), fine + "A: {C: ['{0:F1}', '{0}!', '?{0}']}"), "none");
    // The last term nests B under A and so repeats the path A/B of the first line.
    for (const char* term :
         {"C: [a, b]", "C: [a, b, c, d]", "C: [a, '', c]", "C: ['{0}', '{1}', '{0}']", "A: {B: [a, b, c]}"}) {
        EXPECT_TRUE(MistakeIn(TextsBaker(), fine + term).starts_with("file:2:")) << term;
    }
}

}  // namespace
}  // namespace gloam
