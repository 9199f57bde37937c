// A coin or gem that flies to its counter in the base, and is credited when its flight ends, however it ends.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Label;

enum class MoneyType { gold, gems };

class BaseCoinsUpper : public Component {
public:
    Shared<AudioClip> goldSFX;
    std::vector<Shared<AudioClip>> goldSpawn;
    int value = 1;
    MoneyType type = MoneyType::gold;
    bool active = false;  // It belongs to the player, flying yet or not.
    float maxLifetime = 1;

    void Initialize();
    // Once.
    void Credit();
    void Destr() { Destroy(Owner()); }

    void OnFrame() override;
    void OnDestroy() override;

private:
    Ref<Label> Counter() const;

    std::optional<float> startedAt_;
};

}  // namespace gloam
