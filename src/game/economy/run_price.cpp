/*
 * Checks a price against the GameManager's balance and takes it only if covered.
 */
#include "game/economy/run_price.h"

#include "game/core/game_manager.h"

namespace gloam {

bool RunPrice::IsAffordable(bool inGold) const {
    const GameManager& game = *GameManager::Instance;
    // The modifier counts too: for 50 gold, curMoney 30 with moneyMod 20 is enough.
    return inGold ? game.curMoney + game.moneyMod >= gold : game.curGems + game.GemsMod >= gems;
}

bool RunPrice::Pay(bool inGold) const {
    if (!IsAffordable(inGold)) return false;
    GameManager& game = *GameManager::Instance;
    inGold ? game.AddMoney(-gold, true, false) : game.AddCrystall(-gems, true);
    game.ForceUpdateGoldAndGems();
    return true;
}

}  // namespace gloam
