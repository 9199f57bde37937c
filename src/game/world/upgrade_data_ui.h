// A row for one variant of a kind, in the bestiary's details. Pressing it shows the kind as that variant.
#pragma once

#include "game/actors/mob_types.h"
#include "platform/scene/scene.h"

namespace gloam {

class Image;
class Label;
class Mob;
class Sprite;

class UpgradeDataUI : public Component {
public:
    Ref<Image> upgrBg, upgrIcon;
    Ref<Label> upgrTitle, upgrKilledText, upgrKilledCount;
    Shared<Sprite> bgSprite_active, bgSprite_notActive;  // The first is for a row that can still be chosen.

    Ref<Mob> tempCreature;
    MobUppers upper = MobUppers::normal;

    void Initialize(Ref<Mob> kind, MobUppers variant);
    void SetActive(bool active);
    void OnPressUpgrade();
};

}  // namespace gloam
