/*
 * Shows a row with picture, level and two bars for each companion of the player. The container
 * creates a row in AddCompanion, finds it again by its creature and destroys it in OnDie; each row
 * then reads its creature's health and stamina on every physics step. Level and background colour
 * are not polled, so whoever changes them must call the matching update. Holding a row lends the
 * camera to its creature.
 */
#include "game/player/pet_ui_container.h"

#include "game/actors/character.h"
#include "game/coop/character_network_controller.h"
#include "game/core/game_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/stats_bar.h"
#include "platform/render/sprite.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace gloam {

REFLECT(PetUI_stats, Component) {
    FIELDS(background, icon, hp_bar, mp_bar, lvl);
    METHODS(OnPressed, OnEndPressed);
}

REFLECT(PetUI_container, Component) {
    FIELDS(PetUI_prefab, container);
}

void PetUI_stats::SetCreature(Ref<Creature> shown, Shared<Sprite> picture) {
    creature = shown;
    icon->sprite = picture;
    icon->SetEnabled(static_cast<bool>(picture));
    UpdateLvl();
    // Fills the bars at once, so a new row does not show the prefab's values until the next
    // physics step.
    OnPhysicsStep();
}

void PetUI_stats::UpdateLvl() {
    // A hero shows realLvl, other creatures their plain lvl.
    if (creature) lvl->SetText(ToText(creature->AsHero() ? creature->AsHero()->realLvl : creature->lvl));
}

void PetUI_stats::SetBackgroundColor(Color color) {
    background->color = color;
}

void PetUI_stats::OnPressed() {
    if (creature) CameraController::Instance->customTarget = creature->Owner();
}

void PetUI_stats::OnEndPressed() {
    const Ref<CameraController> cameras = CameraController::Instance;
    // Lets go only if the camera still follows this creature. The row also calls this when it is
    // disabled, and must not cancel a target that another row has set.
    if (cameras && creature && cameras->customTarget == creature->Owner()) cameras->customTarget = {};
}

void PetUI_stats::OnPhysicsStep() {
    if (!creature) return;
    hp_bar->fillAmount = FillOf(creature->HP, creature->HP_max());
    mp_bar->fillAmount = FillOf(creature->ST, creature->ST_max());
}

void PetUI_container::Init() {
    container->DestroyChildren();
    pets.clear();
}

Ref<PetUI_stats> PetUI_container::RowOf(Ref<Creature> creature) const {
    const auto row =
        std::ranges::find_if(pets, [&](Ref<PetUI_stats> each) { return each && each->creature == creature; });
    return row == pets.end() ? nullptr : *row;
}

void PetUI_container::AddCompanion(Ref<Creature> creature, Shared<Sprite> icon) {
    // A creature has one row at most; adding it again changes nothing, not even the icon.
    if (!creature || RowOf(creature)) return;
    pets.emplace_back(Instantiate(PetUI_prefab, container))->SetCreature(creature, icon);
    const Ref<Character> partner = GameManager::isConnected() ? creature->AsHero() : nullptr;
    if (const Ref<CharacterNetworkController> network = partner ? partner->NetEntityCharacter() : nullptr) {
        // The row must already be in the list, because the colour is applied through RowOf.
        UpdateCreatureColor(creature, network->networkPlayerColorDark);
    }
}

void PetUI_container::OnDie(Ref<Creature> creature) {
    std::erase_if(pets, [&](Ref<PetUI_stats> row) {
        // Rows that no longer exist are dropped along the way, whichever creature died.
        if (row && row->creature != creature) return false;
        if (row) Destroy(row->Owner());
        return true;
    });
}

void PetUI_container::CheckComp() {
    // An empty reference matches the rows whose creature is gone, so the same removal serves for
    // both.
    OnDie({});
}

void PetUI_container::UpdateCreatureColor(Ref<Creature> creature, Color color) {
    if (const Ref<PetUI_stats> row = RowOf(creature)) row->SetBackgroundColor(color);
}

void PetUI_container::UpdateCreatureLvl(Ref<Creature> creature) {
    if (const Ref<PetUI_stats> row = RowOf(creature)) row->UpdateLvl();
}

}  // namespace gloam
