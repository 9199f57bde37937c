// What a run has earned. It is settled the moment the run ends, so that the result screen only has to show it and a
// player who quits during that show loses nothing.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Character;
class Sprite;
class TowerMod;

struct RunResult {
    struct SoldItem {
        std::string title;
        Shared<Sprite> icon;
        int price = 0;
    };

    int normalKills = 0;
    std::array<int, 4> rankedKills{};  // Upper, elite, champions, bosses.
    int allKills = 0;

    bool hasSale = false;  // Some bag held something, saleable or not.
    std::vector<SoldItem> sold;

    int floorsCleared = 0, floorsClearedEarlier = 0, floorsReached = 0;

    bool isScored = false;
    int runScore = 0, carriedScore = 0;
    std::vector<Shared<TowerMod>> modifiers;
    bool isRecord = false;

    // Credits the sale and stores a record. The counts are the first hero's.
    static RunResult Settle(const std::vector<Ref<Character>>& heroes, bool sellBags);

    // With the first `count` modifiers.
    int ModifiedScore(int count) const;
    int FinalScore() const;

private:
    void SellBag(Character& hero);
    void CountFloors(const Character& hero);
    void SettleScore(const Character& hero);
};

}  // namespace gloam
