/*
 * Draws random daily quests whose targets and rewards grow with the day. GenerateQuest turns the
 * day into a multiplier and redraws until a quest differs from those taken. DrawQuest chooses
 * between hunting one kind, culling a class and descending to a floor; each of these picks a count
 * from its table, scales it and prices it through DrawWorth and RewardFor. Only the accepted quest
 * is described and stored.
 */
#include "game/actors/mob.h"
#include "game/core/file_based_prefs.h"
#include "game/world/quest.h"
#include "game/world/quest_manager.h"

namespace gloam {
namespace {

constexpr std::array kDayMultipliers{0.5f, 0.75f, 1.f, 1.25f, 1.5f, 1.75f, 2.f, 2.25f, 2.5f};
constexpr float kLaterDaysMultiplier = 3;
constexpr int kMostRedraws = 100;
constexpr float kKillQuestChance = 0.9f;
constexpr int kKindDraws = 19;
constexpr int kDeepKindLevel = 15;

// Counted from 0, so these are the fourth and fifth entries of mobClasses; reordering that list
// changes which classes are rare.
constexpr std::array kRareClassPlaces{3, 4};
constexpr int kFewestRareKills = 8;
constexpr int kMostRareKills = 20;

constexpr int kLongDescent = 7;  // Not shortened on the first days.
constexpr int kShallowestGoal = 3;
// The deepest of these that the player may start from is added to the goal.
constexpr std::array kStartFloors{50, 25, 10, 5};

constexpr int kMostGemsPerKill = 3;
constexpr int kMostGemsPerFloor = 4;
constexpr int kFewestGemsPerStep = 2;
constexpr float kWorthStep = 2.5f;
constexpr float kEasyHuntDivisor = 3;
constexpr int kEasyHuntBonus = 4;
constexpr int kLeastReward = 5;
constexpr int kRewardCap = 30;
constexpr int kRewardCapPerMultiplier = 10;
constexpr int kPaidPercent = 120;

int DrawCount(const std::vector<int>& table) {
    return table.empty() ? 1 : Random::Pick(table);
}

Shared<Quest> MakeQuest(QuestTypes type, std::string condition, int target) {
    Shared<Quest> quest = Quest::MakeDaily(type, std::move(condition));
    // Half of a count of 1 rounds down to 0, which would be a quest finished from the start and
    // one that LoadDaily refuses.
    quest->conditionValue = std::max(target, 1);
    return quest;
}

float DrawWorth(const Quest& quest, int mostGemsPerStep) {
    const int gemsPerStep = Random::Range(kFewestGemsPerStep, mostGemsPerStep + 1);
    // Rounds down to a multiple of 2.5: 12 kills at 2 gems are worth 24, which becomes 22.5.
    return std::floor(gemsPerStep * quest.conditionValue / kWorthStep) * kWorthStep;
}

int RewardFor(float worth, float multiplier) {
    const int cap = kRewardCap + TruncateToInt(multiplier) * kRewardCapPerMultiplier;
    // The limits apply before the 120 percent, and adding 99 rounds the division up. A worth of
    // 22.5 becomes 23, then 27.6, and pays 28; at a multiplier of 0.5 the cap of 30 pays 36.
    return (Clamp(CeilToInt(worth), kLeastReward, cap) * kPaidPercent + 99) / 100;
}

int SkippedFloors(Locations location) {
    const int record = FileBasedPrefs::GetInt(EnumName(location) + "Endless");
    // A record of 30 gives 25, and one of 4 gives 0.
    const auto reached = std::ranges::find_if(kStartFloors, [record](int floor) { return record >= floor; });
    return reached == kStartFloors.end() ? 0 : *reached;
}

}  // namespace

Shared<Quest> QuestManager::GenerateQuest(int day, const std::vector<Shared<Quest>>& taken) const {
    // Day 0 gives 0.5 and day 8 gives 2.5; from day 9 on it is 3.
    const float multiplier = HasIndex(kDayMultipliers, day) ? kDayMultipliers[day] : kLaterDaysMultiplier;
    for (int draw = 0; draw < kMostRedraws; ++draw) {
        Shared<Quest> quest = DrawQuest(multiplier);
        const auto same = [&](const Shared<Quest>& other) { return other->questID == quest->questID; };
        // The null test must come first, since the comparison reads the new quest's id. That id
        // holds type and condition but no count, so the same creature with another target is still
        // a repeat.
        if (!quest || std::ranges::any_of(taken, same)) continue;
        quest->InitBaseDescr();
        // Storing clears the progress under the id. Doing it for a rejected draw would wipe the
        // quest already taken.
        quest->StoreAsNew();
        return quest;
    }
    return {};
}

Shared<Quest> QuestManager::DrawQuest(float multiplier) const {
    if (Random::Value() >= kKillQuestChance) return DrawDescent(multiplier);
    const Ref<Mob> kind = Random::Value() < mobsName_mobClassesCHANCE ? DrawKnownKind() : nullptr;
    // When no suitable kind turns up, the hunt becomes a cull.
    return kind ? DrawHunt(*kind, multiplier) : DrawCull(multiplier);
}

Ref<Mob> QuestManager::DrawKnownKind() const {
    for (int draw = 0; draw < kKindDraws && !mobsNames.empty(); ++draw) {
        // Kinds with a Score() of 0 are passed over. After 19 failed draws the search gives up,
        // even if the list holds a suitable one.
        if (const Ref<Mob> kind = Random::Pick(mobsNames); kind->Score() != 0) return kind;
    }
    return {};
}

Shared<Quest> QuestManager::DrawHunt(const Mob& kind, float multiplier) const {
    const bool deep = kind.normalLvl >= kDeepKindLevel;
    // Elite is tested before depth, so a deep elite uses the shorter elite table.
    const auto& table = kind.mobPriority == MobPriority::elite ? countsEnumKills3
                        : deep                                 ? countsEnumKills2
                                                               : countsEnumKills1;
    Shared<Quest> quest =
        MakeQuest(QuestTypes::KILLING_MONSTERS, kind.creatureID, FloorToInt(multiplier * DrawCount(table)));
    float worth = DrawWorth(*quest, kMostGemsPerKill);
    // Only deep kinds of normal priority keep the full worth. For a shallow kind at 0.5, an entry
    // of 25 gives 12 kills; a worth of 22.5 falls to 7.5, the floor of 12 + 4 wins, and 16 pays
    // 20.
    if (!deep || kind.mobPriority != MobPriority::normal) {
        worth = std::max(worth / kEasyHuntDivisor, static_cast<float>(quest->conditionValue + kEasyHuntBonus));
    }
    quest->rewardValue = RewardFor(worth, multiplier);
    return quest;
}

Shared<Quest> QuestManager::DrawCull(float multiplier) const {
    if (mobClasses.empty()) return {};
    const int place = Random::Index(mobClasses);
    const int entry = DrawCount(countsEnumKills1);
    // An entry of 30 asks for 20 of a rare class but 60 of another. The multiplier comes
    // afterwards, so on later days a rare target can exceed 20.
    const int kills = Contains(kRareClassPlaces, place) ? Clamp(entry, kFewestRareKills, kMostRareKills) : entry * 2;
    Shared<Quest> quest =
        MakeQuest(QuestTypes::KILLING_MONSTERS_CLASS, EnumName(mobClasses[place]), FloorToInt(multiplier * kills));
    quest->rewardValue = RewardFor(DrawWorth(*quest, kMostGemsPerKill), multiplier);
    return quest;
}

Shared<Quest> QuestManager::DrawDescent(float multiplier) const {
    if (locationsArray.empty()) return {};
    const Locations location = Random::Pick(locationsArray);
    // Relies on the order of the Locations values, where earlier places must come first.
    const int entry = DrawCount(location <= Locations::prisonBoss ? countsEnumFloor1
                                : location <= Locations::_shop    ? countsEnumFloor2
                                                                  : countsEnumFloor3);
    // At 0.5 an entry of 6 shrinks to 3, while 7 stays 7.
    const int floors = FloorToInt((entry >= kLongDescent ? std::max(multiplier, 1.f) : multiplier) * entry);
    Shared<Quest> quest = MakeQuest(QuestTypes::MOVE_TO_FLOOR, EnumName(location),
                                    std::max(floors + SkippedFloors(location), kShallowestGoal));
    // The worth counts the skipped floors too: 3 floors on top of 25 make a goal of 28, which at 2
    // gems is worth 55 and runs into the cap.
    quest->rewardValue = RewardFor(DrawWorth(*quest, kMostGemsPerFloor), multiplier);
    return quest;
}

}  // namespace gloam
