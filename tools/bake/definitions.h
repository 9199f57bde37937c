// Scenes, templates and data assets: the YAML files whose keys are "scene NAME", "template NAME" or "<Class> NAME".
#pragma once

#include "bake/baker.h"

namespace gloam {

// Adds definitions to the content of the running App, for tests and benchmarks. They may build on what is baked.
// Mistakes are logged.
void AddDefinitions(const SourceFile& file);

}  // namespace gloam
