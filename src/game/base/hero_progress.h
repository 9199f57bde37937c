// What each hero class keeps in the store between runs, and the prices and caps by which it grows.
#pragma once

#include <optional>
#include <string>

#include "game/actors/character_classes.h"
#include "game/saving/dung.h"

namespace gloam {

enum class Attribute { endurance, strength, agility, intelligence };
inline constexpr int kAttributeCount = 4;

class HeroProgress {
public:
    static constexpr int kMaxAttribute = 50;
    static constexpr int kAttributeCapPerLevel = 10;  // Of the attributes building.
    static constexpr int kSkillGroups = 3;
    static constexpr int kVariants = 3;
    static constexpr int kMaxSkillLevel = 25;

    explicit HeroProgress(CharacterClasses heroClass) : class_(heroClass) {}
    explicit HeroProgress(int classIndex) : class_(static_cast<CharacterClasses>(classIndex)) {}

    // The key that names the class of a local player, and that class; a stored value out of range is the warrior.
    static const char* ClassKey(int playerID) { return playerID == 0 ? "curChar" : "curCharAlt"; }
    static CharacterClasses ClassOf(int playerID);

    int Points() const;
    void SetPoints(int points) const;
    void AddPoints(int points) const { SetPoints(Points() + points); }
    int Value(Attribute attribute) const;
    void SetValue(Attribute attribute, int value) const;
    int AttributeSum() const;
    // Of the speed attack (0), the strength skill (1) or the special (2).
    int Variant(int group) const;
    void SetVariant(int group, int variant) const;
    int RealLevel() const;
    void SetRealLevel(int level) const;
    // Three untrained default skills make level 1.
    static int RealLevelOf(int attributeSum, int skillLevelSum) { return attributeSum + skillLevelSum - 2; }

    // The class is playable from level 1 of its building, and its skills grow no higher than that level.
    const char* BuildingKey() const;
    int BuildingLevel() const;
    static int AttributesBuildingLevel();

    Attribute MainAttribute() const;
    // What so many points of an attribute give this class; empty for none.
    std::string BonusText(Attribute attribute, int value) const;

    // The hero who came back alive from a run. Empty too when the record cannot be read.
    bool HasKeptHero() const;
    std::optional<Dung> KeptHero() const;

private:
    CharacterClasses class_;
};

}  // namespace gloam
