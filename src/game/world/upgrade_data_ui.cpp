/*
 * Fills one variant's row in the bestiary, marks it as selected or not, and passes a press on to
 * the details panel above it, all from the kind and variant that Initialize has to store first.
 */
#include "game/world/upgrade_data_ui.h"

#include "game/actors/mob.h"
#include "game/core/texts.h"
#include "game/ui/menu_tools.h"
#include "game/world/bestiary_details_manager.h"
#include "game/world/bestiary_records.h"
#include "game/world/mob_upgrades_data.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(UpgradeDataUI, Component) {
    FIELDS(upgrBg, upgrIcon, upgrTitle, upgrKilledText, upgrKilledCount, bgSprite_active, bgSprite_notActive);
    METHODS(OnPressUpgrade);
}

namespace {
constexpr float kRowAlpha = 0.3f;
}

void UpgradeDataUI::Initialize(Ref<Mob> kind, MobUppers variant) {
    tempCreature = kind;
    upper = variant;
    if (upper == MobUppers::normal) upgrKilledText->SetText("");
    const MobUpperData* data = MobUpgradesData::Instance->upgradesDictionary.Find(upper);
    // A variant without data gets a placeholder title and returns early, so its icon, colour and
    // count stay as they were.
    if (!data) return upgrTitle->SetText("--");
    upgrIcon->sprite = data->icon;
    upgrTitle->SetText(kind->NameAs(upper));
    upgrTitle->color = data->color.WithAlpha(1);
    upgrKilledCount->SetText(upper == MobUppers::normal ? "" : ToText(bestiary::VariantKills(*kind, upper)));
}

void UpgradeDataUI::SetActive(bool active) {
    GetComponent<Image>()->color = menu::Grey(active ? 0.5f : 0, kRowAlpha);
    upgrBg->sprite = active ? bgSprite_notActive : bgSprite_active;
    const std::string mark = active ? Format(" <color=ORANGE>[{0}]</color>", Localize("UI/Words/selected")) : "";
    // The name is built afresh each time, so the mark does not pile up when a row is selected
    // twice, and it goes away when the row is left.
    upgrTitle->SetText(tempCreature->NameAs(upper) + mark);
}

void UpgradeDataUI::OnPressUpgrade() {
    BestiaryDetailsManager& details = *GetComponentInParent<BestiaryDetailsManager>();
    details.ChangeActiveUpper(Owner());
    details.DrawCreatureDetails(tempCreature, upper);
}

}  // namespace gloam
