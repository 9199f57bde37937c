/*
 * Stores the training of each class's pets in the preferences and turns it into the numbers of a
 * live pet. LoadPet trims the training, takes the live pet from InstantiatePet and sets its level,
 * health, damage and armour. Changes of points go through SetPoints, which settles the price with
 * the owner's HeroProgress.
 */
#include "game/base/pets_db.h"

#include "game/actors/actor_rules.h"
#include "game/actors/mob.h"
#include "game/base/hero_progress.h"
#include "game/coop/custom_network.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"

namespace gloam {

REFLECT_ENUM(PetsDB::Pets, dog, lynx, golem, _MAX);
REFLECT_ENUM(PetsDB::Stats, hp, dmg, def);

REFLECT(PetSkills) {
    FIELDS(skill, price);
}

REFLECT(PetsDB, Component) {
    FIELDS(AllPets, AllSkills);
}

namespace {

using enum PetsDB::Stats;

std::string PointsKey(const PetsDB::Training& training, PetsDB::Stats stat) {
    return Format("{0}{1}_{2}", EnumName(training.pet), training.owner, EnumName(stat));
}

int PriceOfAll(int points) {
    // The sum 1 + 2 + ... + points, so 4 points cost 10 in all.
    return points * (points + 1) / 2;
}

// A point at a time from whichever stat is largest then, health before damage before defence where they are equal.
void TrimToMaxLevel(const PetsDB::Training& training) {
    while (training.Level() > PetsDB::kMaxLevel) {
        const auto largest = std::ranges::max({hp, dmg, def}, {}, [&](auto stat) { return training.Points(stat); });
        // SetPoints refunds each point taken. Stats of 30, 20 and 5 make level 56, and six points
        // come off health to reach 50.
        training.SetPoints(largest, training.Points(largest) - 1);
    }
}

}  // namespace

int PetsDB::Training::Points(Stats stat) const {
    return std::max(FileBasedPrefs::GetInt(PointsKey(*this, stat)), 0);
}

void PetsDB::Training::SetPoints(Stats stat, int points) const {
    // Must come before the new value is stored, since the old price is worked out from the stored
    // points. Going from 2 to 3 adds 3 - 6 = -3.
    HeroProgress(owner).AddPoints(PriceOfAll(Points(stat)) - PriceOfAll(points));
    FileBasedPrefs::SetInt(PointsKey(*this, stat), points);
}

Ref<PetsDB> PetsDB::Get() {
    if (!Instance) Instantiate(Content::Template("PetsDB"));
    return Instance;
}

CharacterClasses PetsDB::FirstPlayerClass() {
    return HeroProgress::ClassOf(0);
}

std::optional<PetsDB::Pets> PetsDB::ChosenKind(CharacterClasses owner) const {
    const std::string chosen = FileBasedPrefs::GetString(Format("pet{0}", owner));
    // The index becomes the kind, so AllPets must be in the order of Pets. When no creature id
    // joined with the owner matches the stored choice, there is no pet.
    for (int kind = 0; kind < Count(AllPets); ++kind) {
        const std::string& id = AllPets[kind]->GetComponent<Mob>()->creatureID;
        if (chosen == Format("{0}{1}", id, owner)) return static_cast<Pets>(kind);
    }
    return {};
}

Ref<SceneObject> PetsDB::InstantiatePet(Pets pet, bool /*instantiate*/, CharacterClasses owner) {
    Ref<SceneObject>& live = pets_.at(static_cast<int>(owner)).at(static_cast<int>(pet));
    // A class has one live pet of a kind, and later calls get that same object.
    if (live) return live;
    live = GameManager::Instance ? CustomNetwork::Instantiate(GetPet(pet), Position(), Owner()->Angle())
                                 : InstantiateWith(GetPet(pet), {}, [](SceneObject& copy) { copy.SetActive(false); });
    return live;
}

Ref<SceneObject> PetsDB::LoadPet(Pets pet, bool instance, CharacterClasses owner) {
    const Training training{pet, owner};
    TrimToMaxLevel(training);
    const auto gain = [&](Stats stat) { return kGainPerPoint[static_cast<int>(stat)] * training.Points(stat); };

    // The gains start from the template's numbers, not the live pet's, so loading again does not
    // stack them. Ten health points always give 1.7 times the template's health.
    const Ref<Mob> untrained = GetPet(pet)->GetComponent<Mob>();
    const Ref<Mob> mob = InstantiatePet(pet, instance, owner)->GetComponent<Mob>();
    mob->lvl = training.Level();
    mob->SetHP_max(untrained->hpMax * PlusPercent(gain(hp)));
    mob->attackDamage = untrained->attackDamage * PlusPercent(gain(dmg));
    mob->Armor = untrained->Armor + gain(def);
    return mob->Owner();
}

}  // namespace gloam
