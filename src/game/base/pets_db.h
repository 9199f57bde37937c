// The pets that a hero can own: their templates, and one live pet per class and kind, grown by that class's points.
#pragma once

#include <optional>

#include "game/actors/character_classes.h"
#include "game/ai/ai_behaviors.h"
#include "platform/scene/scene.h"

namespace gloam {

struct PetSkills {
    AIBehavior skill = AIBehavior::COMBAT_MELEE;
    int price = 0;
};

class PetsDB : public Component {
public:
    // The names begin the stored keys, and are the creatures' ids.
    enum class Pets { dog, lynx, golem, _MAX };
    enum class Stats { hp, dmg, def };
    static constexpr int kKinds = static_cast<int>(Pets::_MAX);
    static constexpr int kStats = 3;
    static constexpr int kMaxLevel = 50;
    // What a point gives: percent of health, percent of damage, armour.
    static constexpr std::array<int, kStats> kGainPerPoint{7, 12, 5};

    // The points that one class has put into one kind of pet. The n-th point of a stat costs n.
    struct Training {
        Pets pet;
        CharacterClasses owner;

        int Points(Stats stat) const;
        int Level() const { return Points(Stats::hp) + Points(Stats::dmg) + Points(Stats::def) + 1; }
        // Takes the price from the owner's free points, or gives it back.
        void SetPoints(Stats stat, int points) const;
    };

    static inline Ref<PetsDB> Instance;

    std::vector<Ref<SceneObject>> AllPets;
    PetSkills AllSkills;

    // The scene's database, created when there is none.
    static Ref<PetsDB> Get();
    static CharacterClasses FirstPlayerClass();

    Ref<SceneObject> GetPet(Pets pet) const { return AllPets.at(static_cast<int>(pet)); }
    std::optional<Pets> ChosenKind(CharacterClasses owner) const;
    // Outside a run the pet is only read, and stays inactive.
    Ref<SceneObject> InstantiatePet(Pets pet, bool instantiate, CharacterClasses owner = FirstPlayerClass());
    Ref<SceneObject> LoadPet(Pets pet, bool instance, CharacterClasses owner = FirstPlayerClass());

    void OnCreate() override { Instance = this; }

private:
    std::array<std::array<Ref<SceneObject>, kKinds>, kCharacterClassCount> pets_;
};

}  // namespace gloam
