/*
 * Puts the explanation into the label first, then plays the click, shows the box and, outside a
 * connected game, stops time; closing leaves the time scale to the box's DVUI_Controller.
 */
#include "game/ui/help.h"

#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/ui/dvui_controller.h"
#include "game/ui/interface_sound.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

// Empty when there is no game manager or it has no own hero.
std::string OwnHerosTerm() {
    const Ref<Character> hero = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
    return hero ? hero->helpID : "";
}

}  // namespace

REFLECT(Help, Component) {
    FIELDS(TextBox, text, ClickSound);
    METHODS(HelpShow, HelpShowLocalized, HelpClose);
}

// Instance is set here and not on creation, so it stays null until the first frame.
void Help::OnFirstFrame() {
    TextBox->SetActive(false);
    Instance = this;
}

void Help::HelpShow(const std::string& term) {
    text->SetText(Localization::Get(term.empty() ? OwnHerosTerm() : term));
    Open();
}

void Help::HelpShowLocalized(const std::string& translated) {
    if (translated.empty()) return HelpShow("");
    text->SetText(translated);
    Open();
}

void Help::Open() {
    PlayInterfaceSound(ClickSound);
    TextBox->GetComponent<DVUI_Controller>()->Show();
    if (!GameManager::Instance || !GameManager::isConnected()) Time::SetScale(0);
}

void Help::HelpClose() {
    PlayInterfaceSound(ClickSound);
    TextBox->GetComponent<DVUI_Controller>()->Hide();
}

}  // namespace gloam
