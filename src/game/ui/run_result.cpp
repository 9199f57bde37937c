/*
 * Settles a finished run in one pass: it copies the kills, sells the bags if asked, counts the
 * floors and works out the score. Settle changes lasting state as it goes, adding to the money,
 * emptying the bags, saving to the leaderboards and resetting the carried score, so it belongs
 * once at the end of a run. ModifiedScore and FinalScore only read what was settled.
 */
#include "game/ui/run_result.h"

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/items/so_item_usable.h"
#include "game/player/player_controller.h"
#include "game/world/tower_game_mods_manager.h"
#include "game/world/tower_mod.h"
#include "platform/render/sprite.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr char kCarriedScoreKey[] = "towerScoreOnStart";

}  // namespace

RunResult RunResult::Settle(const std::vector<Ref<Character>>& heroes, bool sellBags) {
    // There must be at least one hero.
    const Character& first = *heroes.front();
    RunResult result;
    result.normalKills = first.killedMobs_normal;
    result.rankedKills = {first.killedMobs_upper, first.killedMobs_elite, first.killedMobs_champions,
                          first.killedMobs_bosses};
    result.allKills = first.GetKilledMobsSum();
    if (sellBags) {
        for (const Ref<Character>& hero : heroes) result.SellBag(*hero);
    }
    result.CountFloors(first);
    result.SettleScore(first);
    return result;
}

// Passive items have been stored for the next raid by now, so they fetch nothing.
void RunResult::SellBag(Character& hero) {
    // The bag is emptied before the loop, so its items can't be sold twice.
    for (const Shared<SO_Item>& item : std::exchange(hero.inventory, {})) {
        hasSale = true;
        const Shared<SO_ItemUsable> usable = item.As<SO_ItemUsable>();
        // The cast gives null for an item of another kind, which is then judged by its price
        // alone.
        if (!item || item->PriceSell() < 1 || (usable && usable->passive)) continue;
        const std::string stack = usable && usable->count > 1 ? Format(" (x{0})", usable->count) : "";
        sold.push_back({item->InGameTitle() + stack, item->Icon, item->PriceSell()});
        GameManager::Instance->curMoney += sold.back().price;
    }
}

void RunResult::CountFloors(const Character& hero) {
    const int floorsLeftBehind = Prefs::GetInt("realDeep");
    const bool lastIsClear = GameManager::Instance->mobsGo.empty();
    const int slot = Prefs::GetInt("curChar");
    const int card = Prefs::GetInt(Format("CurLocation_{0}", slot));
    floorsReached = floorsLeftBehind + 1;
    // The last floor counts only when no mobs are left: with 3 floors behind, 4 are reached, and
    // at most 3 or 4 can be cleared.
    floorsCleared = Clamp(hero.Player()->clearedFloors, 0, lastIsClear ? floorsReached : floorsLeftBehind);
    floorsClearedEarlier = Prefs::GetInt(Format("addClearedFloors_{0}_{1}", slot, card));
}

void RunResult::SettleScore(const Character& hero) {
    isScored = Prefs::GetInt("Endless") == 1;
    if (isScored) {
        runScore = hero.Player()->GetScore();
        carriedScore = Prefs::GetInt(kCarriedScoreKey);
        if (Prefs::GetInt("ObsidianTowerMode") != 0) {
            modifiers = GameManager::Instance->GetComponent<TowerGame_ModsManager>()->modifiersList;
        }
        // FinalScore reads the run's score, the carried score and the modifiers, so all three must
        // be set by now.
        isRecord = GameManager::Instance->SaveLeaderboards(FinalScore());
    }
    // Reset after unscored runs too, so that no later run adds an old score.
    Prefs::SetInt(kCarriedScoreKey, 0);
}

int RunResult::ModifiedScore(int count) const {
    int bonus = 0;
    for (int i = 0; i < count; ++i) bonus += modifiers[i]->modScoreValue;
    // The modifiers' values are percentages that add up before they apply: 10 and 15 turn 1010
    // into 1262, rounded down from 1262.5.
    return FloorToInt((1 + bonus / 100.f) * runScore);
}

int RunResult::FinalScore() const {
    // A carried score leaves the modifiers out altogether: 500 carried and 300 from the run make
    // 800.
    return carriedScore > 0 ? carriedScore + runScore : ModifiedScore(Count(modifiers));
}

}  // namespace gloam
