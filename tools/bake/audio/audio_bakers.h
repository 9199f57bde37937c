// The bakers of sound recipes and of scores. Both make AudioClip entries, whose blob is the list of their takes.
#pragma once

#include "bake/baker.h"

namespace gloam {

class SoundsBaker : public Baker {
public:
    std::string_view Suffix() const override { return ".sounds.yaml"; }
    int Version() const override { return 1; }
    std::vector<BakedEntry> Bake(const SourceFile& file) const override;
};

class ScoreBaker : public Baker {
public:
    std::string_view Suffix() const override { return ".abc"; }
    int Version() const override { return 3; }
    std::vector<BakedEntry> Bake(const SourceFile& file) const override;
};

inline BakedEntry ClipEntry(std::string name, float seconds, const std::vector<Bytes>& takes) {
    ByteWriter blob;
    for (const Bytes& take : takes) blob.WriteBlob(take);
    BakedEntry clip{"sound", std::move(name), "AudioClip", Node::Map(), blob.Take(), {}};
    clip.fields.Set("length", Node::Number(seconds));
    return clip;
}

}  // namespace gloam
