// Takes every file of a content folder through its baker: in parallel, and from a cache where nothing changed.
#pragma once

#include "bake/baker.h"
#include "platform/scene/content.h"

namespace gloam {

struct BakeSettings {
    std::string projectFolder;  // holds content/
    std::string cacheFolder;    // may be shared by work trees: its files are named by what they were made from
    bool readCache = true;
};

// Mistakes are logged, and the entries that they do not touch are still returned.
std::vector<BakedEntry> BakeContent(const BakeSettings& settings);

// Moves the fields out; the blobs stay in `entries`.
std::vector<PackEntry> ToPackEntries(std::vector<BakedEntry>& entries);

}  // namespace gloam
