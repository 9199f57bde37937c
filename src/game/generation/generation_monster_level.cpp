/*
 * Rolls the level of a monster from the stored depth, the heroes' levels, the guild and the
 * endless records. GetRandomMobLvl adds a share for the party to a share for the depth, applies
 * the tower modifier, and scales the sum down while a record is missing. LimitOnFirstFloor is a
 * separate clamp that GetRandomMobLvl does not apply itself.
 */
#include "game/generation/generation.h"

#include "game/actors/character.h"
#include "game/coop/global_event_listener_dungeon.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/run_keys.h"
#include "game/world/tower_mod.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

// Monsters are held back until the player has an endless record in each of these places.
struct Handicap {
    std::string_view record;
    float least, most;
};
// The order matters, as the first place without a record decides. With records in the first two
// only, a level of 20 becomes 12 to 18.
constexpr Handicap kHandicaps[] = {{"catacombsEndless", 0.2f, 0.45f},
                                   {"prisonEndless", 0.35f, 0.6f},
                                   {"waterDungEndless", 0.6f, 0.9f},
                                   {"ruinsEndless", 0.8f, 1}};

constexpr int kFirstFloorLeast = 4;
constexpr int kFirstFloorMost = 25;

// What the strength of the heroes and their guild adds.
int RollForParty(int depth) {
    int levels = 0;
    int strength = 0;
    if (GameManager::Instance && GameManager::Instance->Player_Mine()) {
        for (const Ref<Character>& hero : GameManager::Instance->playerList) {
            levels += hero ? hero->realLvl : 0;
            // Divided hero by hero: two heroes of level 13 add 1 each, not 26 / 7 = 3.
            strength += hero ? hero->realLvl / 7 : 0;
        }
    }
    const bool online = Network::IsConnected();
    strength += Random::Range(0, Prefs::GetInt("guildLvl", 1) / 10);
    strength += online ? GlobalEventListener_Dungeon::GetGlobalLvl(8) / 5
                       : Prefs::GetInt(Format("realLvl_{0}", Prefs::GetInt("curChar"))) / 4;
    const int capRoll = Random::Range(18, 26);
    // Offline the cap grows with depth: a roll of 20 at depth 4 gives 20 + 5 * 4 = 40.
    const int cap = online ? capRoll * Count(Network::Connections()) : capRoll + 5 * depth;

    int roll = Random::Range(-16, 8 + (strength < 0 ? 0 : std::min(strength, cap)));
    // A party that passes this test passes the next one too, so both deductions apply. `levels` is
    // a sum: two heroes of level 15 count as 30.
    if (levels <= 24 && depth <= 3) roll -= Random::Range(5, 10);
    if (levels <= 39 && depth <= 5) {
        roll -= Random::Range(4, 8);
    } else if (depth >= 6) {
        roll += depth >= 11 ? Random::Range(12, 25) : Random::Range(8, 18);
    }
    return std::max(roll, 0);
}

int RollForDepth(int depth) {
    const int first = Random::Range(1, depth);
    // At depth 10 this is 5, plus a draw between 1 and 10, plus one between 0 and 10.
    return depth / 2 + first + Random::Range(0, depth < 3 ? depth / 2 : depth);
}

}  // namespace

int Generation::GetRandomMobLvl(bool isEnemy) {
    const int depth = Prefs::GetInt("curDeep", 1);
    GameManager::SetCurDungLvlIfCan(depth);
    int level = RollForParty(depth);
    level += RollForDepth(depth);
    if (isEnemy && TowerMod::isActive(TowerMod::ModTypes::MobsLvlsUp)) level = depth + 2 * level;

    const auto handicap =
        std::ranges::find_if(kHandicaps, [](const Handicap& h) { return Prefs::GetInt(h.record) == 0; });
    if (handicap != std::end(kHandicaps)) level = TruncateToInt(level * Random::Range(handicap->least, handicap->most));
    // The handicap can truncate a low level to 0, as with 1 * 0.3, and a small draw then replaces
    // it.
    return level > 0 ? level : Random::Range(1, 5);
}

int Generation::LimitOnFirstFloor(int level) {
    const bool first = GameManager::Instance->curDungLvl <= 1 && !RunKeys::IsEndless();
    return first ? Clamp(level, kFirstFloorLeast, kFirstFloorMost) : level;
}

}  // namespace gloam
