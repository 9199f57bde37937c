// One local player's panel of the heads-up display: the hero's bars and badge, the use button, the two buttons that a
// cleared floor offers, and the red flash of a wound.
#pragma once

#include <array>
#include <optional>

#include "game/player/stats_bar.h"

namespace gloam {

class Button;
class Character;
class ItemDrop;
class Sprite;
class UsableObject;

class CharacterStatsUI : public Component {
public:
    Ref<Image> img_classIcon;
    StatsBar HpBar, MpBar, XpBar, PoisonBar, PertificationBar;
    Color color_resetHP{0.75f, 0, 0, 1};
    Ref<Label> txt_hasNewItem;
    Ref<Label> txt_skillPoints;
    Ref<SceneObject> buffsRoot;
    Ref<Image> img_redScreen;

    Ref<Button> btn_useObject;
    Ref<Image> img_useObject, img_fill_useObjPress;
    Ref<Label> txt_useObject, txt_useObjectTip;
    Ref<Button> btn_healFull, btn_createPortal;
    Ref<Image> img_healFullBtnFill, img_createPortalBtnFill;

    Ref<Character> character;
    int playerID = 0;

    // Bars and flashes (character_stats_ui.cpp)
    void SetCharacter(Ref<Character> hero, int player, Shared<Sprite> classIcon);
    void UpdateStats();
    void ActivateInvNew(bool show);
    void DisableXPbar() { XpBar.Active(false); }
    void MoveStatusBars(int offset);
    // Raises the use button, and the gauges over it, until the button clears the area (in pixels), or lowers them
    // back without one.
    void KeepUseButtonClearOf(std::optional<Rect> area);
    void ActivateRedScreen(bool crit);
    void ActivateRedScreenAnimation(bool powerMod);
    // Without a sprite the overlay is hidden.
    void SetRedScreenSprite(Shared<Sprite> sprite);

    // Buttons (character_stats_ui_buttons.cpp)
    void UpdateActiveButtons();
    void ActivateButton_Heal(bool show);
    void ActivateButton_Portal(bool show);
    bool IsHealActive() const;
    bool IsPortalActive() const;
    void Btn_HealMe();
    void Btn_CreatePortal();
    void Btn_Inventory();
    void Btn_Pause();
    // The use button has one target: an object or a pickup. Given none, it is hidden.
    void ActivateUseObjectButton(Ref<UsableObject> uo, const std::string& uo_tip);
    void ActivateGetItem(Ref<ItemDrop> drop, const std::string& uo_tip);
    bool CanUseObject() const { return usableObjectTarget_ && IsUseButtonLive(); }
    bool CanGetItem() const { return tempItem_ && IsUseButtonLive(); }
    bool CheckUsableObject(Ref<UsableObject> uo) const { return !tempItem_ && usableObjectTarget_ == uo; }
    bool CheckGetItem(Ref<ItemDrop> drop) const { return tempItem_ == drop; }
    void Btn_UseObject(bool active);
    void ResetUsableObject();

private:
    void KeepGaugesByUseButton();
    void Flash(float alpha, float seconds);
    Routine RedScreenImpulse(float alpha, float seconds);
    Routine FadeRedScreen(float alpha, float seconds);

    bool IsUseButtonLive() const;
    void ShowUseButton(bool shown, Shared<Sprite> icon, std::string name, const std::string& tip);
    void TakeItem();

    Ref<ItemDrop> tempItem_;
    Ref<UsableObject> usableObjectTarget_;
    float healHeld_ = 0, portalHeld_ = 0;
    std::optional<std::array<float, 2>> gaugesAbove_;  // the poison's and the stone's, as authored
    RoutineHandle flash_;
};

}  // namespace gloam
