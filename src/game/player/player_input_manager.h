// Turns the local players' input into their heroes' actions, and keeps the heads-up display.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Character;
class CharacterStatsUI;
class ClipPlayer;
class ItemDrop;

class PlayerInputManager : public Component {
public:
    static inline Ref<PlayerInputManager> Instance;

    std::vector<Ref<CharacterStatsUI>> characterStatsUI;  // By player.
    Ref<SceneObject> DushButton;
    Ref<ClipPlayer> gameUI_anim;
    bool isPlayerSleeped = false;
    bool spdAtck = false, strAtck = false;
    bool tempInverseLockOn = false;
    bool normalAttackWasUsed = false;

    // Empty when that player has no panel.
    Ref<CharacterStatsUI> PanelOf(int playerID) const {
        return HasIndex(characterStatsUI, playerID) ? characterStatsUI[playerID] : nullptr;
    }

    // TODO(player): the attack buttons.
    void Attack(Ref<Character> /*character*/, bool /*press*/) {}
    void AttackStr(Ref<Character> /*character*/, bool /*press*/) {}
    void Block(Ref<Character> /*character*/, bool /*press*/) {}

    // TODO(player): the heads-up display.
    void UpdateSlots(Ref<Character> /*character*/) {}
    void SetGetItem(Ref<ItemDrop> /*drop*/, int /*playerID*/) {}
    void SaveCurUsableIndex() {}
    void SetUsableObject(Ref<Component> /*uo*/, int /*playerID*/) {}
    void UpdateBuffsList(int /*playerID*/) {}
    void UpdateSkillsIcons() {}
    void GetDamageScreen(int /*playerID*/, bool /*crit*/) {}
    void CharacterStats_ShowHeal(bool /*show*/) {}
    void CharacterStats_ShowPortal(bool /*show*/) {}

    void OnCreate() override { Instance = this; }
};

}  // namespace gloam
