/*
 * Fills an icon from an effect or an enchantment, and counts an effect's time down by reading its
 * timeReal on each physics step until the label goes blank.
 */
#include "game/combat/effect_icon.h"

#include "game/combat/buff.h"
#include "game/items/item_effect.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace gloam {

REFLECT(EffectIcon, Component) {
    FIELDS(icon, CD);
}

void EffectIcon::Init(Shared<IEffect> shown, bool showTime) {
    effect = shown;
    icon->sprite = shown->icon;
    CD->SetText(showTime ? ToText(shown->time) : "");
    if (showTime) timeCD = shown->time;
    ID = shown->AssetName();
}

void EffectIcon::Init(Shared<ItemEffect> enchantment) {
    // An artifact keeps its own icon, even with an effectBuff.
    const bool shownAsBuff =
        !enchantment.As<ItemEffectArtifact>() && enchantment->UseEffectDescription && enchantment->effectBuff;
    effect = {};
    icon->sprite = shownAsBuff ? enchantment->effectBuff->icon : enchantment->Icon;
    CD->SetText("");
    timeCD = 0;
    ID = enchantment->AssetName();
}

void EffectIcon::OnPhysicsStep() {
    if (timeCD <= 0) return CD->SetText("");
    // Clamped at 0, so that -0.02 shows as 0.0 and the next step blanks the label.
    timeCD = std::max(effect->timeReal, 0.f);
    CD->SetText(ToText(timeCD, "F1"));
}

}  // namespace gloam
