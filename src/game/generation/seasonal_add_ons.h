// Components that add their values to the scene's generator and its settings, while the season of their parent lasts.
#pragma once

#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"

namespace gloam {

class MOD_Generate : public Generation {
public:
    void OnCreate() override;
};

class MOD_GenerationManager : public GenerationManager {
public:
    void OnCreate() override;
};

}  // namespace gloam
