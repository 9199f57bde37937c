// The result screen that ends a run.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Character;

class DeathScreenNew : public Component {
public:
    enum class GameOverType { Death, Finish, ReturnToTheFortress, RaidDeath, RaidEnd };

    static inline Ref<DeathScreenNew> Instance;

    bool IsShowed() const { return isShowed; }

    // TODO(ui): play the results, and finish when they have all appeared.
    bool IsFinished() const { return isShowed; }
    void ShowDeathScreen(std::vector<Ref<Character>> heroes, GameOverType type);

    void OnCreate() override { Instance = this; }

private:
    bool isShowed = false;
};

}  // namespace gloam
