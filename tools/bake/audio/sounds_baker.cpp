/*
 * Turns a YAML map of sounds into clip entries, one for each sound. ReadRecipes goes through the
 * map in order and keeps what it has read, so that a recipe can start from a copy of an earlier
 * one. Record then synthesizes the takes of a recipe and packs them into one clip. Mistakes are
 * raised on the node that holds them, so that the error names the place.
 */
#include <map>

#include "bake/audio/audio_bakers.h"
#include "bake/audio/synthesis.h"
#include "platform/audio/audio.h"
#include "platform/audio/recording.h"

namespace gloam {
namespace {

struct Setting {
    float SoundRecipe::*field;
    float least;
    float most;
};

const std::map<std::string, Setting> kSettings = {
    {"takes", {&SoundRecipe::takes, 1, 8}},     {"vary", {&SoundRecipe::vary, 0, 0.5f}},
    {"pitch", {&SoundRecipe::pitch, 0.1f, 10}}, {"speed", {&SoundRecipe::speed, 0.1f, 10}},
    {"room", {&SoundRecipe::room, 0, 1}},       {"level", {&SoundRecipe::level, -40, 6}},
};

std::vector<SoundLayer> ReadLayers(const Node& lines) {
    std::vector<SoundLayer> layers;
    for (const Node& line : lines.Items()) {
        try {
            layers.push_back(SoundLayer::Parse(line.AsText()));
        } catch (const std::invalid_argument& mistake) {
            // The parser sees only the text of the line; the node adds file and line.
            line.Fail(mistake.what());
        }
    }
    return layers;
}

void ReadSetting(SoundRecipe& recipe, const Node& entry) {
    if (!kSettings.contains(entry.Key())) entry.Fail(Format("a sound has no '{0}'", entry.Key()));
    const auto& [field, least, most] = kSettings.at(entry.Key());
    recipe.*field = entry.AsFloat();
    // Written as a negation so that a NaN, which fails both comparisons, is refused too.
    if (!(recipe.*field >= least && recipe.*field <= most)) {
        entry.Fail(Format("'{0}' must be from {1} to {2}", entry.Key(), least, most));
    }
}

SoundRecipe ReadRecipe(const Node& source, const std::map<std::string, SoundRecipe>& earlier) {
    SoundRecipe recipe;
    if (!source.IsMap()) source.Fail("expected a map with 'layers'");
    if (const Node* like = source.Find("like")) {
        if (!earlier.contains(like->AsText())) like->Fail("'like' must name a sound further up in this file");
        // Copied before the loop over the entries, so "like" works wherever it stands among them.
        // New "layers" replace the copied ones as a whole.
        recipe = earlier.at(like->AsText());
    }
    for (const Node& entry : source.Items()) {
        if (entry.Key() == "layers") {
            recipe.layers = ReadLayers(entry);
        } else if (entry.Key() == "loop") {
            recipe.loop = entry.AsBool();
        } else if (entry.Key() != "like") {
            ReadSetting(recipe, entry);
        }
    }
    if (recipe.layers.empty()) source.Fail("a sound needs a list of 'layers'");
    return recipe;
}

BakedEntry Record(const Node& source, const SoundRecipe& recipe) {
    std::vector<Bytes> takes;
    std::size_t longest = 0;
    // The number of takes is a float that is cut here: 2.9 gives two takes. Its least value of 1
    // means that there is at least one.
    for (int take = 0; take < static_cast<int>(recipe.takes); ++take) {
        const Signal sound = Synthesize(recipe, take);
        if (!(RootMeanSquare(sound) > 0)) source.Fail("the recipe makes no sound");
        longest = std::max(longest, sound.size());
        takes.push_back(EncodeSamples(sound));
    }
    BakedEntry clip = ClipEntry(source.Key(), static_cast<float>(longest) / kSampleRate, takes);
    if (recipe.loop) clip.fields.Set("loops", Node::Bool(true));
    clip.fields.CopyOrigin(source);
    return clip;
}

}  // namespace

REGISTER_BAKER(SoundsBaker);

std::vector<NamedRecipe> ReadRecipes(const SourceFile& file) {
    std::map<std::string, SoundRecipe> earlier;
    std::vector<NamedRecipe> recipes;
    const Node sources = ParseYaml(file);
    for (const Node& source : sources.Items()) {
        // The right side runs before its result is entered, so a sound that is "like" its own name
        // does not find itself.
        recipes.push_back({source, earlier[source.Key()] = ReadRecipe(source, earlier)});
    }
    return recipes;
}

std::vector<BakedEntry> SoundsBaker::Bake(const SourceFile& file) const {
    std::vector<BakedEntry> clips;
    for (const auto& [source, recipe] : ReadRecipes(file)) clips.push_back(Record(source, recipe));
    return clips;
}

}  // namespace gloam
