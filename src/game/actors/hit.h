// One blow as it is handed to Creature::SetDamage, and what caused it.
#pragma once

#include "platform/scene/scene.h"

#include <vector>

namespace gloam {

class ArrowController;
class Controller;
class IEffect;
class ItemEffectWeapon;
class TrapObject;

using WeaponEffectList = std::vector<Shared<ItemEffectWeapon>>;

// The cause of a hit: a component (the attacker's Controller, a TrapObject), an effect that names it, or nothing.
class HitSource {
public:
    HitSource() = default;
    HitSource(std::nullptr_t) {}
    HitSource(Component* component) : component_(component) {}
    template <class T>
    HitSource(const Ref<T>& component) : component_(component) {}
    template <class T>
    HitSource(const Shared<T>& effect) : effect_(effect) {}

    explicit operator bool() const { return component_ || effect_; }
    Ref<Component> AsComponent() const { return component_; }
    Shared<IEffect> AsEffect() const { return effect_; }
    Ref<Controller> AsController() const;
    Ref<TrapObject> AsTrap() const;

private:
    Ref<Component> component_;
    Shared<IEffect> effect_;
};

inline constexpr float kIgnoreAllDefence = 100;

struct Hit {
    float dmg = 0;
    float critical = 1;            // chance, in percent points
    bool notPlayerDamage = false;  // gives no player feedback and no surprise bonus
    HitSource source{};
    bool strAttack = false;
    bool ignoreShield = false;  // neither a block nor a magic shield applies
    Ref<ArrowController> arrowSource{};
    WeaponEffectList effects{};      // the enchantments of the attacker's weapon
    float ignoreDefencePersent = 0;  // 0 or kIgnoreAllDefence
};

}  // namespace gloam
