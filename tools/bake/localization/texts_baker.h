// Bakes each `.texts.yaml` file into a TextTable, checking that every term is whole and defined once, and the index
// of which table holds each term.
#pragma once

#include "bake/baker.h"

namespace gloam {

class TextsBaker : public Baker {
public:
    std::string_view Suffix() const override { return ".texts.yaml"; }
    int Version() const override { return 1; }
    std::vector<BakedEntry> Bake(const SourceFile& file) const override;
    void Finish(std::vector<BakedEntry>& tables) const override;
};

}  // namespace gloam
