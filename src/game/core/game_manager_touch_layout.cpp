/*
 * Restyles and rearranges the touch controls. Size and alpha of the skill buttons pass through
 * ShowSkillButtons, whether they come from the prefs, the sliders or the defaults; it clamps them
 * to the slider ranges, and the methods that store them read the clamped values back from the
 * sliders. StickSettings switches the arranging mode on and off for the arrows, the skill buttons
 * and the use button, each through its UI_move component.
 */
#include "game/core/game_manager.h"

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/player/apex_joystick.h"
#include "game/player/key_binding.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/player/ui_move.h"
#include "game/ui/settings_manager.h"
#include "game/world/tutorial/location_manager_tutorial_light.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr char kScaleKey[] = "butSkillScale";
constexpr char kAlphaKey[] = "butSkillAlpha";

// A button is larger and fainter than the icon on it, and larger still under the slider.
constexpr float kButtonGrowth = 0.5f;
constexpr float kButtonGrowthWhileSliding = 0.75f;
constexpr float kButtonAlphaShift = -0.2f;
constexpr float kIconAlphaShift = 0.3f;

void Restyle(Image& image, float scale, float alpha) {
    image.Owner()->SetLocalScale(scale);
    image.color.a = Clamp01(alpha);
}

bool TutorialAllowsButton(int index) {
    using Tutorial = LocationManager_TutorialLight;
    // Read afresh on each call, in the order of skillsButtons; an index past the third button,
    // such as 3, is refused.
    const std::array unlocked{Tutorial::CanUse_AttackSpd, Tutorial::CanUse_AttackStr, Tutorial::CanUse_AttackSpec};
    return HasIndex(unlocked, index) && unlocked[index];
}

void ArrangeArrows(SceneObject& arrows, bool active) {
    arrows.GetComponent<UI_move>()->ChangeMoveState(active);
    for (const Ref<Image>& image : arrows.GetComponentsInChildren<Image>()) {
        // While arranging, the child images take no touches; the group's own image is left as it
        // is.
        if (image->Owner() != &arrows) image->SetHitTarget(!active);
    }
}

void ArrangeUseButton(SceneObject& button, bool active) {
    button.SetActive(active);
    button.GetComponent<UI_move>()->SetEnabled(true);
    button.GetComponent<UI_move>()->ChangeMoveState(active);
    button.GetComponent<Button>()->interactable = !active;
    // On leaving, the button has just been deactivated, so the search must include inactive
    // objects to reach the label.
    button.GetComponentInChildren<Label>(Inactive::Include)->SetText(active ? "[Interaction]" : "");
}

}  // namespace

// The sliders are written without raising their handler, which would store the one not yet written.
void GameManager::ShowSkillButtons(float scale, float alpha, float buttonGrowth) {
    skillsButtonsSize->value = Clamp(scale, skillsButtonsSize->minValue, skillsButtonsSize->maxValue);
    skillsButtonsAlpha->value = Clamp(alpha, skillsButtonsAlpha->minValue, skillsButtonsAlpha->maxValue);
    // From here on the clamped values count, so that the texts and images agree with the sliders.
    scale = skillsButtonsSize->value;
    alpha = skillsButtonsAlpha->value;
    skillsButtonsSizeText->SetText(ToText(scale, "0.##"));
    skillsButtonsAlphaText->SetText(ToText(alpha, "0.##"));
    // At an alpha of 0.5 the buttons get 0.3 and the icons 0.8; at 0.9 the icons' 1.2 is cut to 1
    // by Restyle. A scale of 1 gives buttons of 1.5, or 1.75 from the slider handler.
    for (const Ref<Image>& button : skillsButtons) Restyle(*button, scale + buttonGrowth, alpha + kButtonAlphaShift);
    for (const Ref<Image>& icon : skillsButtonsIcons) Restyle(*icon, scale, alpha + kIconAlphaShift);
}

void GameManager::LoadStickSettings() {
    ShowSkillButtons(FileBasedPrefs::GetFloat(kScaleKey, defaultSkillScale),
                     FileBasedPrefs::GetFloat(kAlphaKey, defaultSkillAlpha), kButtonGrowth);
    for (const Ref<Image>& button : skillsButtons) button->GetComponent<UI_move>()->OnEnable();
    stickSetComplete->SetActive(false);
}

void GameManager::ButtonsSkillsChange() {
    ShowSkillButtons(skillsButtonsSize->value, skillsButtonsAlpha->value, kButtonGrowthWhileSliding);
    FileBasedPrefs::SetFloat(kScaleKey, skillsButtonsSize->value);
    FileBasedPrefs::SetFloat(kAlphaKey, skillsButtonsAlpha->value);
}

void GameManager::StickSettingsReset() {
    const Ref<SceneObject> arrows = inputGO.at(kArrowsGroup);
    if (arrows->ActiveSelf()) arrows->GetComponent<UI_move>()->ResetMethod();
    for (const Ref<Image>& button : skillsButtons) button->GetComponent<UI_move>()->ResetMethod();
    useButton->GetComponent<UI_move>()->ResetMethod();
    ShowSkillButtons(defaultSkillScale, defaultSkillAlpha, kButtonGrowth);
    // The sliders hold the defaults as clamped, so the prefs get what is on show.
    FileBasedPrefs::SetFloat(kScaleKey, skillsButtonsSize->value);
    FileBasedPrefs::SetFloat(kAlphaKey, skillsButtonsAlpha->value);
}

void GameManager::StickSettings(bool active) {
    apexJoystick->settingsMod = active;
    stickSetComplete->SetActive(active);
    PauseGO->SetActive(!active);
    ShowSettings(!active);
    ChangeState(active ? ScreenStates::INPUT_SETTINGS : ScreenStates::PAUSE);

    if (inputGO.at(kArrowsGroup)->ActiveSelf()) ArrangeArrows(*inputGO[kArrowsGroup], active);
    for (int i = 0; i < Count(skillsButtons); ++i) {
        // Buttons are only switched on here, never off; in the tutorial a button not yet unlocked
        // keeps its state.
        if (active && (location != Locations::tutorial || TutorialAllowsButton(i)))
            skillsButtons[i]->Owner()->SetActive(true);
        skillsButtons[i]->GetComponent<UI_move>()->ChangeMoveState(active);
    }
    if (KeyBinding::Instance->activePlayersCount() == 1) ArrangeUseButton(*useButton, active);
    // The rest applies on leaving only: it sets again the buttons that depend on the input type,
    // auto-targeting and the hero's direction.
    if (active) return;

    sensChangeTargetButton->SetActive(IsTouch(inputType()) &&
                                      !SettingsManager::IsOn(&SettingsManager::main_autoTarget));
    if (const Ref<Character> hero = Player_Mine()) PIM->DushButton->SetActive(hero->Player()->Direction() != Vec2());
}

}  // namespace gloam
