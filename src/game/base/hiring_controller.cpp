/*
 * Fills the offer panel for one creature and passes pad presses on to its price buttons.
 * ShowPetStats is the entry: it writes the stats, prices the offer against what the player owns,
 * then has UpdateEffects rebuild the list of behaviors. PetsShopScreen decides where the gems are
 * counted, which prices appear and whether OnFrame listens to the pad.
 */
#include "game/base/hiring_controller.h"

#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/base/character_stats_manager.h"
#include "game/base/mercenary_controller.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/items/item_effect_container.h"
#include "game/ui/menu_tools.h"
#include "game/world/ai_behavior_data.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(HiringController, Component) {
    FIELDS(PetsShopScreen, icon, txt_Title, txt_Lvl, txt_hp, txt_mp, txt_dmg, txt_def, txt_spdMove, txt_spdFight,
           txt_PriceGold, txt_PriceGems, EffectsContainer, EffectGO, AiBehDatabase);
}

namespace {

// The movement speed that is shown as 100%.
constexpr float kUsualMoveSpeed = 5;
constexpr Color kAffordableColor{1, 0.7f, 0, 1};
// Pale, since the disabled button darkens it once more.
constexpr Color kTooDearColor{1, 0.78f, 0.74f, 1};

void ShowStat(Label& label, std::string_view stat, const std::string& value) {
    label.SetText(Format("{0}: {1}", Localize(Format("Characters/Stats/{0}", stat)), value));
}

// Both numbers are rounded to the same step, so they are approximate: 47 of 83 in steps of 10
// reads "50/80".
std::string PoolText(float current, float maximum, float step) {
    return Format("{0}/{1}", MercenaryController::RoundToFraction(current, step),
                  MercenaryController::RoundToFraction(maximum, step));
}

// Owning exactly the price is enough. The label has to sit somewhere under a Button, which is
// switched on or off along with the color.
void ShowPrice(Label& label, int price, int owned) {
    label.SetText(AmountText(price));
    label.color = price <= owned ? kAffordableColor : kTooDearColor;
    label.GetComponentInParent<Button>()->interactable = price <= owned;
}

}  // namespace

// The creature must carry an AIController, as its speeds and behaviors come from there. One that
// is not a Mob gets its plain localized name and an empty defence value.
void HiringController::ShowPetStats(Ref<Creature> creature) {
    const Ref<Mob> mob = creature->AsMob();
    const Ref<AIController> ai = creature->GetComponent<AIController>();
    icon->sprite = creature->icon;
    txt_Title->SetText(mob ? mob->CreatureNameFull(false) : creature->creatureLocalizedName.Text());
    ShowStat(*txt_Lvl, "Level", ToText(creature->lvl));
    // A pet in the shop has never been alive, so its pools were never filled.
    ShowStat(*txt_hp, "HP", PoolText(PetsShopScreen ? creature->HP_max() : creature->HP_cur(), creature->HP_max(), 10));
    ShowStat(*txt_mp, "MP", PoolText(PetsShopScreen ? creature->ST_max() : creature->ST_cur(), creature->ST_max(), 5));
    // Keeps one decimal: 12.34 becomes 123 after scaling and rounding, then 12.3.
    ShowStat(*txt_dmg, "Damage", ToText(Round(creature->Damage() * 10) / 10));
    ShowStat(*txt_def, "Defence",
             mob ? Format("{0}/{1:F1}%", mob->Armor, CharacterStatsManager::ArmorPersent(mob) * 100) : "");
    ShowStat(*txt_spdMove, "SpeedMove",
             Format("{0}%", MercenaryController::RoundToFraction(ai->speed_move / kUsualMoveSpeed * 100, 5)));
    ShowStat(*txt_spdFight, "SpeedFight", Format("{0:0.#}%", ai->animSpeed * 100));

    // In the shop mobPrice is an amount of gems, set against the stored total. In the dungeon the
    // same field is gold, set against the money of the run, and the gem price follows from the
    // level: level 12 gives 37, rounded to 35.
    if (PetsShopScreen) {
        ShowPrice(*txt_PriceGems, creature->mobPrice, FileBasedPrefs::GetInt("gems"));
    } else {
        const GameManager& game = *GameManager::Instance;
        ShowPrice(*txt_PriceGold, creature->mobPrice, game.curMoney + game.moneyMod);
        ShowPrice(*txt_PriceGems, MercenaryController::GemsPrice(creature->lvl), game.curGems + game.GemsMod);
    }
    UpdateEffects(ai);
}

void HiringController::UpdateEffects(Ref<AIController> ai) {
    // The old entries go first, or a second creature would be listed with the effects of the one
    // before.
    EffectsContainer->DestroyChildren();
    const auto list = [this](const auto& flags, const auto& table) {
        for (const auto flag : flags) {
            // A flag without an entry in the table is passed over silently, so a behavior shows up
            // here only once the database describes it.
            if (table.Contains(flag)) Instantiate(EffectGO, EffectsContainer)->Initialize(flag, table[flag]);
        }
    };
    list(ai->behaviorsList, AiBehDatabase->behaviors);
    list(ai->additional_behaviorsList, AiBehDatabase->behaviorsAdditional);
}

void HiringController::OnFrame() {
    if (PetsShopScreen) return;
    const Ref<Button> gold = txt_PriceGold->GetComponentInParent<Button>();
    // Returning after the gold purchase keeps both buttons, pressed in one frame, from paying
    // twice. If the gold button is not usable, the check for gems still follows.
    if (menu::Pressed().Btn_X.triggered && gold->IsUsable()) return gold->Press();
    if (menu::Pressed().Btn_Y.triggered) txt_PriceGems->GetComponentInParent<Button>()->Press();
}

}  // namespace gloam
