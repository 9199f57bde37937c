/*
 * Fills in a buff's description and makes fresh copies of it; two buffs count as the same kind
 * when their buffType matches, whatever their values.
 */
#include "game/combat/buff.h"

#include "game/base/so_skill.h"
#include "game/combat/debuff.h"
#include "platform/common/text.h"

namespace gloam {

REFLECT(Buff, IEffect) {
    FIELDS(buffType, Passive, debuffEffect, targetStat, targetWeaponType, customSO, customColor);
}

std::string Buff::GetDescription() const {
    const std::string& description = descriptionLocalized.Text();
    const auto skill = customSO.As<SO_Skill>();
    if (!skill) return description;

    std::string withSkill = FillSlot(description, "SKILL_TITLE", skill->Name());
    if (targetStat == CharacterStats::_null) return withSkill;

    const std::string stat = EnumName(targetStat);
    // Only the first letter keeps its case, so an enum name ABC looks up Stat_Abc.
    const std::string term = "Characters/Stats/Stat_" + stat.substr(0, 1) + text::ToLower(stat.substr(1));
    return FillSlot(withSkill, "STAT", Localization::Get(term));
}

Shared<Buff> Buff::Copy() const {
    auto copy = MakeAsset<Buff>(*this);
    // The copy starts with its full time, whatever this buff's timeReal has come to.
    copy->timeReal = time;
    return copy;
}

bool Buff::SameKind(const IEffect& other) const {
    // The cast gives null for an effect that is not a Buff, which makes the answer false.
    const auto* buff = dynamic_cast<const Buff*>(&other);
    return buff && buff->buffType == buffType;
}

Shared<IEffect> Buff::Duplicate() const {
    return Copy();
}

}  // namespace gloam
