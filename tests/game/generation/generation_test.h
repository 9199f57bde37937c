// The fixture of tests that need a generated floor.
#pragma once

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "support/world_test.h"

namespace gloam {

class GenerationTest : public WorldTest {
protected:
    // Runs for each test, ahead of its first load.
    GenerationTest() { FileBasedPrefs::SetInt("helloWorld", 1); }

    // Seed and prefs come before LoadScene, since the floor is built during the load. The returned
    // reference is good until the next load replaces the scene.
    Generation& Generate(std::string_view scene, int seed, int depth = 1) {
        Random::MakeRepeatable(seed);
        FileBasedPrefs::SetInt("curDeep", depth);
        FileBasedPrefs::SetString("loc", scene);
        LoadScene(scene);
        return *Generation::Instance;
    }
};

}  // namespace gloam
