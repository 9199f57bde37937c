// One row of a list of effects: an icon, a title and a description. The list's owner calls the one initialiser that
// fits the entry. A template may leave out any part but the icon.
#pragma once

#include "game/ai/ai_behaviors.h"
#include "platform/scene/scene.h"

namespace gloam {

class Buff;
class Debuff;
class Image;
class ItemEffect;
class ItemEffectCurse;
class Label;
class Sprite;
struct AIBehaviorData;

class ItemEffectContainer : public Component {
public:
    Ref<Image> Icon;
    Ref<Label> Title, Description;
    Ref<SceneObject> removeEffectButton;
    Shared<ItemEffect> tempEffect;  // what the remove button acts on

    void Initialize(Shared<ItemEffect> effect, bool multipleEffect, bool showTooltip);
    void Initialize(Shared<ItemEffect> effect, const std::string& TitleMod);
    void Initialize(Shared<ItemEffectCurse> effect, const std::string& TitleMod);
    void Initialize(Shared<Buff> effect, float valueMod);
    void Initialize(Shared<Debuff> effect);
    void Initialize(AIBehavior beh, const AIBehaviorData& behaviourData);
    void Initialize(AIExtraBehavior beh, const AIBehaviorData& behaviourData);
    void InitializeEmpty();
    void InitializeHiddenEffect(Shared<ItemEffect> effect);

    void EnableRemoveEffectButton(bool show);
    void Btn_RemoveEffect();

    // " (weapon)" and the like; empty for an effect that belongs to no kind of gear.
    static std::string KindInBrackets(Shared<ItemEffect> effect);

private:
    void Fill(Shared<Sprite> icon, const std::string& title, const std::string& description);
    void ShowBehavior(const std::string& name, const AIBehaviorData& data);
};

}  // namespace gloam
