// The bakers of sound recipes and of scores. Both make AudioClip entries, whose blob is the list of their takes.
#pragma once

#include "bake/audio/sound_recipe.h"
#include "bake/baker.h"

namespace gloam {

class SoundsBaker : public Baker {
public:
    std::string_view Suffix() const override { return ".sounds.yaml"; }
    int Version() const override { return 2; }
    std::vector<BakedEntry> Bake(const SourceFile& file) const override;
};

constexpr float kMusicDecibels = -25;  // the average level of every piece; effects stand out above it

class ScoreBaker : public Baker {
public:
    std::string_view Suffix() const override { return ".abc"; }
    int Version() const override { return 3; }
    std::vector<BakedEntry> Bake(const SourceFile& file) const override;
};

struct NamedRecipe {
    Node source;  // its key is the sound's name
    SoundRecipe recipe;
};

// The recipes of a `.sounds.yaml` file in order, each with what it took `like` from. Throws DataError.
std::vector<NamedRecipe> ReadRecipes(const SourceFile& file);

inline BakedEntry ClipEntry(std::string name, float seconds, const std::vector<Bytes>& takes) {
    ByteWriter blob;
    for (const Bytes& take : takes) blob.WriteBlob(take);
    BakedEntry clip{"sound", std::move(name), "AudioClip", Node::Map(), blob.Take(), {}};
    clip.fields.Set("length", Node::Number(seconds));
    return clip;
}

}  // namespace gloam
