/*
 * Reads and writes the per-class records of the preference store. A HeroProgress holds only its
 * class, so each getter goes to the store and each setter writes at once; two objects of the same
 * class see the same values. The helpers above the methods build the keys, and the tables are
 * indexed by the number of the class, attribute or skill group, so their order has to follow those
 * numbers.
 */
#include "game/base/hero_progress.h"

#include "game/core/file_based_prefs.h"
#include "platform/common/text.h"
#include "platform/reflect/json.h"
#include "platform/scene/scene.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using enum Attribute;

// The spelling of each suffix is part of a stored key: change one and the values saved under it
// read as absent.
constexpr std::array kAttributeSuffixes{"_endurance", "_strength", "_agility", "_intelegence"};
constexpr std::array kGroupSuffixes{"_spd", "_str", "_spc"};
// The length of this table also bounds the class numbers that ClassOf accepts, so a further class
// needs an entry here and in kMainAttributes.
constexpr std::array kClassBuildings{"bld_war", "bld_arch", "bld_wzrd", "bld_hunt", "bld_bers", "bld_necr"};
constexpr std::array kMainAttributes{endurance, agility, intelligence, agility, strength, intelligence};

// A text pattern and what one point adds to each of its placeholders; where a pattern has only
// two, the third factor stays zero.
struct Bonus {
    const char* pattern;
    std::array<float, 3> perPoint;
};
// By attribute: for most classes, and for those whose main attribute it is.
constexpr Bonus kBonuses[kAttributeCount][2] = {
    {{"+{0} / +{1:F2}", {1, 0.01f}}, {"+{0:F1} / +{1:F2}", {1.5f, 0.02f}}},
    {{"+{0:F1} / +{1}", {0.5f, 1}}, {"+{0:F2} / +{1:F1}", {0.75f, 1.5f}}},
    {{"+{0:F1}% / +{1:F1}% / +{2}", {0.5f, 0.3f, 1}}, {"+{0:F1}% / +{1:F1}% / +{2:F1}", {0.7f, 0.5f, 1.5f}}},
    {{"+{0} / +{1:F2} / +{2:F1}", {1, 0.02f, 0.5f}}, {"+{0:F1} / +{1:F2} / +{2}", {1.5f, 0.03f, 1}}},
};

std::string AttributeKey(CharacterClasses heroClass, Attribute attribute) {
    return EnumName(heroClass) + kAttributeSuffixes.at(static_cast<int>(attribute));
}

std::string VariantKey(CharacterClasses heroClass, int group) {
    return Format("curSkill{0}{1}", heroClass, kGroupSuffixes.at(group));
}

std::string KeptHeroText(CharacterClasses heroClass) {
    return Prefs::GetString(Format("NeedLoading_ReturnToTheFortress_{0}", heroClass));
}

}  // namespace

// The range is checked before the cast, so the table lookups by class cannot throw for the class
// returned here.
CharacterClasses HeroProgress::ClassOf(int playerID) {
    const int stored = Prefs::GetInt(ClassKey(playerID));
    return static_cast<CharacterClasses>(HasIndex(kClassBuildings, stored) ? stored : 0);
}

int HeroProgress::Points() const {
    return Prefs::GetInt(Format("curPoints{0}", class_));
}

void HeroProgress::SetPoints(int points) const {
    Prefs::SetInt(Format("curPoints{0}", class_), points);
}

int HeroProgress::Value(Attribute attribute) const {
    return Prefs::GetInt(AttributeKey(class_, attribute));
}

void HeroProgress::SetValue(Attribute attribute, int value) const {
    Prefs::SetInt(AttributeKey(class_, attribute), value);
}

int HeroProgress::AttributeSum() const {
    return Value(endurance) + Value(strength) + Value(agility) + Value(intelligence);
}

// Clamped on reading only, as SetVariant stores what it is given: a stored 7 comes back as 2.
int HeroProgress::Variant(int group) const {
    return Clamp(Prefs::GetInt(VariantKey(class_, group)), 0, kVariants - 1);
}

void HeroProgress::SetVariant(int group, int variant) const {
    Prefs::SetInt(VariantKey(class_, group), variant);
}

int HeroProgress::RealLevel() const {
    return Prefs::GetInt(Format("realLvl_{0}", class_), 1);
}

void HeroProgress::SetRealLevel(int level) const {
    Prefs::SetInt(Format("realLvl_{0}", class_), level);
}

const char* HeroProgress::BuildingKey() const {
    return kClassBuildings.at(static_cast<int>(class_));
}

int HeroProgress::BuildingLevel() const {
    return Prefs::GetInt(BuildingKey());
}

int HeroProgress::AttributesBuildingLevel() {
    return Prefs::GetInt("bld_attributes");
}

Attribute HeroProgress::MainAttribute() const {
    return kMainAttributes.at(static_cast<int>(class_));
}

std::string HeroProgress::BonusText(Attribute attribute, int value) const {
    if (value < 1) return {};
    // The comparison picks the column, 1 for the main attribute. Ten points of strength read "+5.0
    // / +10" for most classes and "+7.50 / +15.0" where strength is the main one.
    const auto& [pattern, perPoint] = kBonuses[static_cast<int>(attribute)][attribute == MainAttribute()];
    return Format(pattern, value * perPoint[0], value * perPoint[1], value * perPoint[2]);
}

// A record of nothing but white space counts as none.
bool HeroProgress::HasKeptHero() const {
    return !text::Trim(KeptHeroText(class_)).empty();
}

// A record may exist and still fail to parse, so HasKeptHero can be true while this is empty;
// callers have to test the result itself.
std::optional<Dung> HeroProgress::KeptHero() const {
    if (!HasKeptHero()) return {};
    try {
        return FromJson<Dung>(KeptHeroText(class_));
    } catch (const DataError& error) {
        Log::Warning("The kept run of {0} cannot be read: {1}", EnumName(class_), error.what());
        return {};
    }
}

}  // namespace gloam
