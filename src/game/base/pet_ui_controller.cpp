/*
 * Fills the pet page for the class selected in CCManager and spends that class's points on its
 * pet. CheckMyPet finds the chosen kind and hands it to SelectPet, which loads the trained pet,
 * writes the rows and ends with CheckUPD for the buttons. Upd and ResetCurrentPet change the
 * stored training first and then redraw through SelectPet, so the page shows what is stored.
 */
#include "game/base/pet_ui_controller.h"

#include "game/actors/mob.h"
#include "game/base/character_stats_manager.h"
#include "game/base/chose_chars_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/ui/menu_tools.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(PetUI_controller::StatRow) {
    FIELDS(value, percent, price, plus, bar, button);
}

REFLECT(PetUI_controller, Component) {
    FIELDS(icon, lvl, Title, statsBlock, noPetNote, noPetPicture, stats, CCManager, sfx_upgrade);
    METHODS(Upd, ResetCurrentPet);
}

namespace {

constexpr int kLevelsPerBuildingLevel = 10;

// The order must be that of Stats, health, damage, defence, because SelectPet picks a text by the
// stat's number.
std::array<std::string, PetsDB::kStats> StatTexts(Ref<Mob> pet) {
    return {Format("{0}: {1:F1}", Localize("Characters/Stats/HP"), pet->HP_max()),
            Format("{0}: {1:F2}", Localize("Characters/Stats/Damage"), pet->attackDamage),
            Format("{0}: {1}\n-{2:F1}%", Localize("Characters/Stats/Defence"), pet->Armor,
                   CharacterStatsManager::ArmorPersent(pet) * 100)};
}

}  // namespace

PetsDB::Training PetUI_controller::Training(PetsDB::Pets pet) const {
    return {pet, CCManager->SelectedClass()};
}

void PetUI_controller::CheckMyPet() {
    SelectPet(PetsDB::Instance ? PetsDB::Instance->ChosenKind(CCManager->SelectedClass()) : std::nullopt);
}

void PetUI_controller::SelectPet(std::optional<PetsDB::Pets> pet) {
    curPet = pet;
    statsBlock->SetActive(pet.has_value());
    noPetNote->SetActive(!pet);
    if (noPetPicture) noPetPicture->SetActive(!pet);
    // Loading can trim points above the level limit, so the training is read only after this.
    const Ref<Mob> mob =
        pet ? PetsDB::Instance->LoadPet(*pet, false, CCManager->SelectedClass())->GetComponent<Mob>() : nullptr;
    icon->sprite = mob ? mob->icon : nullptr;
    lvl->SetText(mob ? ToText(mob->lvl) : "");
    Title->SetText(mob ? mob->creatureLocalizedName.Text() : "");
    if (!pet || !mob) return;

    const PetsDB::Training training = Training(*pet);
    const auto texts = StatTexts(mob);
    for (int index = 0; index < PetsDB::kStats; ++index) {
        const auto stat = static_cast<Stats>(index);
        const int points = training.Points(stat);
        const StatRow& row = stats.at(index);
        row.value->SetText(texts[index]);
        // Defence gains flat armour, the others percent: 3 points show as +21%, +36% and +15.
        row.percent->SetText(Format(stat == Stats::def ? "+{0}" : "+{0}%", PetsDB::kGainPerPoint[index] * points));
        row.bar->fillAmount = static_cast<float>(points) / PetsDB::kMaxLevel;
        // The next point costs one more than the points already in the stat: with 3 in it, 4.
        row.price->SetText(ToText(points + 1));
    }
    CheckUPD();
}

bool PetUI_controller::CanRaise(Stats stat) const {
    // A building at level 3 allows pet level 30, and from level 5 on the limit stays at 50. At
    // level 0 nothing can be raised, as an untrained pet is already level 1.
    const int cap = std::min(kLevelsPerBuildingLevel * FileBasedPrefs::GetInt("bld_animals"), PetsDB::kMaxLevel);
    if (!curPet) return false;
    const PetsDB::Training training = Training(*curPet);
    // Having more free points than the stat holds means the next one, at points + 1, can be paid.
    return CCManager->Hero().Points() > training.Points(stat) && training.Level() < cap;
}

void PetUI_controller::CheckUPD() {
    for (int index = 0; index < Count(stats); ++index) {
        // The row's index is its stat, so the authored rows must follow the order of Stats.
        stats[index].button->interactable = CanRaise(static_cast<Stats>(index));
        stats[index].plus->SetText(stats[index].button->interactable ? "+" : "");
    }
}

void PetUI_controller::Upd(int index) {
    const auto stat = static_cast<Stats>(index);
    if (!curPet || !CanRaise(stat)) return;
    const PetsDB::Training training = Training(*curPet);
    training.SetPoints(stat, training.Points(stat) + 1);
    menu::Play(sfx_upgrade);
    Redraw();
}

void PetUI_controller::ResetCurrentPet() {
    if (!curPet) return;
    // Going to 0 gives back the whole price, 6 for a stat with 3 points.
    for (const Stats stat : {Stats::hp, Stats::dmg, Stats::def}) Training(*curPet).SetPoints(stat, 0);
    Redraw();
}

void PetUI_controller::Redraw() {
    // Points that loading trims are already given back when CCManager updates.
    SelectPet(curPet);
    CCManager->UpdateSkillPoints();
}

}  // namespace gloam
