// One icon in a row of effects: an active effect with its countdown, or an enchantment of a worn item.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class IEffect;
class Image;
class ItemEffect;
class Label;

class EffectIcon : public Component {
public:
    Shared<IEffect> effect;  // empty for an enchantment
    Ref<Image> icon;
    Ref<Label> CD;
    float timeCD = 0;  // the time last shown; the countdown runs while it is above 0
    std::string ID;    // names what is shown

    void Init(Shared<IEffect> shown, bool showTime = true);
    void Init(Shared<ItemEffect> enchantment);
    bool Equals(const EffectIcon& other) const { return ID == other.ID; }

    void OnPhysicsStep() override;
};

}  // namespace gloam
