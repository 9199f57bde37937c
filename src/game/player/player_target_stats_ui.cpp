/*
 * Shows the name, class and health of a targeted creature, and hides the panel without a target or
 * for a mini-boss or boss. UpdateStats refreshes both half bars on each call that shows the panel,
 * but rewrites the texts through Describe only when the target differs from the cached one.
 */
#include "game/player/player_target_stats_ui.h"

#include "game/actors/mob.h"
#include "game/core/texts.h"
#include "game/player/player_input_manager.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace gloam {

REFLECT(PlayerTargetStatsUI, Component) {
    FIELDS(hpBar_1, hpBar_2, txt_targetName, txt_targetClass);
}

void PlayerTargetStatsUI::UpdateStats(Ref<Creature> target) {
    const bool shown = target && !target->IsMobOfRank(MobPriority::miniBoss) && !target->IsMobOfRank(MobPriority::boss);
    Owner()->SetActive(shown);
    if (!shown) return;

    // The exchange stores the new target and returns the old one, so this is true once per change.
    // A hidden panel returns earlier and leaves the cache as it was.
    const bool isNew = std::exchange(cachedTarget_, target) != target;
    if (isNew) Describe(*target);
    for (StatsBar* half : {&hpBar_1, &hpBar_2}) {
        // The last target's wounds must not trail behind this one's health.
        if (isNew && half->img_bar_prev) half->img_bar_prev->fillAmount = 0;
        // A trail set to 0 above cannot be over the new fill, so UpdateValue snaps it there at
        // once.
        half->UpdateValue(target->HP, target->HP_max());
    }
}

void PlayerTargetStatsUI::Describe(const Creature& target) {
    const Ref<Mob> mob = target.AsMob();
    txt_targetName->SetText(mob ? mob->CreatureNameFull(true) : target.creatureLocalizedName.Text());
    txt_targetClass->SetText(mob ? Localize("Bestiary/MobsClasses/" + EnumName(mob->mobClass)) : "");
    const std::vector<Color>& rankColors = PlayerInputManager::Instance->mobNameColor;
    // The index check keeps a rank without a colour from reading past the end of the list.
    if (mob && HasIndex(rankColors, static_cast<int>(mob->mobPriority))) {
        txt_targetName->color = rankColors[static_cast<int>(mob->mobPriority)];
    }
}

}  // namespace gloam
