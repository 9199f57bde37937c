// What buffs and debuffs have in common. An authored effect is a template that is never changed; a creature holds a
// private copy of it, whose `timeReal` counts down.
#pragma once

#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

class Sprite;

class IEffect : public Asset {
public:
    Shared<Sprite> icon;
    float time = 0;      // seconds; 0 lasts until it is removed
    float timeReal = 0;  // seconds left
    float value = 0;     // the strength, in the unit of the kind
    Ref<SceneObject> OnUseGo;
    LocalizedString titleLocalized;
    LocalizedString titlePostfixLocalized;
    std::string titlePostfix_prev;
    std::string titlePostfix_after;
    LocalizedString descriptionLocalized;

    // The title with its postfix, as lists and tooltips show it.
    std::string FullTitle() const;
    bool IsPermanent() const { return time == 0; }
    void OnLoad(ByteSpan) override { timeReal = time; }

    // Both buffs or both debuffs, and of one kind.
    virtual bool SameKind(const IEffect& other) const = 0;
    // Belongs to a worn or carried item, so that several of its kind can be held at once.
    virtual bool IsPassive() const { return false; }
    // A private copy with its full time left. It keeps the name, by which peers load the template.
    virtual Shared<IEffect> Duplicate() const = 0;
};

}  // namespace gloam
