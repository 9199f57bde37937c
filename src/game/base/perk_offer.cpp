#include "game/base/perk_offer.h"

#include <algorithm>
#include <cmath>

#include "game/actors/character.h"
#include "game/base/passive_skills_ui.h"
#include "game/core/game_manager.h"
#include "game/player/character_stats_ui.h"
#include "game/player/player_input_manager.h"
#include "game/player/player_target_stats_ui.h"
#include "platform/input/input_player.h"
#include "platform/widgets/fade_group.h"
#include "platform/widgets/selection.h"
#include "platform/widgets/widget.h"

namespace gloam {

REFLECT(PerkOffer, Component) {
    FIELDS(button, fade);
    METHODS(Open);
}

namespace {

constexpr float kClearance = 12;  // under the count or the purse, in the canvas's units

// The lowest edge of a widget and of what hangs from it, as the sum still to be counted hangs under the purse.
float LowestEdge(const Ref<SceneObject>& object) {
    float lowest = Widget::Of(object)->ScreenRect().y;
    for (const Ref<SceneObject>& part : object->Children()) {
        if (part->ActiveInHierarchy()) lowest = std::min(lowest, LowestEdge(part));
    }
    return lowest;
}

bool IsOnOffer() {
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager || manager->screenState != ScreenStates::GAME || manager->passiveSkillsUI->IsVisible()) return false;
    return static_cast<bool>(PerkOffer::Earner());
}

// Keys and pads take the offer with the use button, as long as there is nothing else to use.
bool UseWasPressed() {
    const int player = PerkOffer::Earner()->PlayerID();
    const Ref<CharacterStatsUI> panel = GameManager::Instance->PIM->PanelOf(player);
    return InputPlayer::Get(player).WentDown("ActionInteract") && !Selection::IsCapturing() &&
           !(panel && panel->CanUseObject());
}

}  // namespace

Ref<Character> PerkOffer::Earner() {
    for (const Ref<Character>& hero : GameManager::Instance->Player_Local()) {
        if (hero->alive && hero->HasEarnedPerk()) return hero;
    }
    return {};
}

void PerkOffer::OnFrame() {
    // The press that closes another screen must not open this one.
    const bool wasShown = button->ActiveSelf() && fade->alpha > 0;
    button->SetActive(IsOnOffer());
    if (!button->ActiveSelf()) return;
    KeepUnderTheCounters();
    // A shared screen and a squarer window drop the targets below the heroes' bars, where the button would hide the
    // name and the health of what a hero fights for as long as the perk waits: it waits out of sight instead.
    const bool yields = CoversATarget();
    fade->alpha = yields ? 0 : 1;
    fade->interactable = fade->blocksPointer = !yields;
    if (wasShown && !yields && UseWasPressed()) Open();
}

// The count and, on a shared screen, the purse with the sums still to be counted under it stand in the middle of the
// top too, lower in a squarer window.
void PerkOffer::KeepUnderTheCounters() {
    Widget& box = *Widget::Of(button);
    if (!authoredTop_) authoredTop_ = box.margin.top;
    const Ref<PlayerInputManager> hud = GameManager::Instance->PIM;
    const Rect offer = box.ScreenRect();
    if (!hud || offer.height <= 0) return;
    const float unitsPerPixel = box.LaidOutSize().y / offer.height;
    // The screen's y grows upwards.
    const float authoredTop = offer.Max().y + (box.margin.top - *authoredTop_) / unitsPerPixel;
    float top = authoredTop;
    for (const Ref<Widget>& counter : {hud->monsterCount, hud->purse}) {
        if (!counter || !counter->Owner()->ActiveInHierarchy()) continue;
        const Rect above = counter->ScreenRect();
        if (above.x < offer.Max().x && offer.x < above.Max().x)
            top = std::min(top, LowestEdge(counter->Owner()) - kClearance / unitsPerPixel);
    }
    // Whole units, so that the layout is not redone for a hair's breadth in every frame.
    box.margin.top = std::round(*authoredTop_ + (authoredTop - top) * unitsPerPixel);
}

bool PerkOffer::CoversATarget() const {
    const Ref<PlayerInputManager> hud = GameManager::Instance->PIM;
    if (!hud) return false;
    const Rect offer = Widget::Of(button)->ScreenRect();
    for (const Ref<PlayerTargetStatsUI>& target : hud->targetStatsUI) {
        if (!target || !target->Owner()->ActiveInHierarchy()) continue;
        // The name and the kind stand over and under the bar.
        if (Widget::Of(target->Owner())->ScreenRect().Overlaps(offer)) return true;
        for (const Ref<SceneObject>& part : target->Owner()->Children()) {
            if (part->ActiveInHierarchy() && Widget::Of(part)->ScreenRect().Overlaps(offer)) return true;
        }
    }
    return false;
}

void PerkOffer::Open() {
    if (IsOnOffer()) GameManager::Instance->ShowGetSkillsScreen();
}

}  // namespace gloam
