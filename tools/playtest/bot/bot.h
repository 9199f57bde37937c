// A player for playtests. It reads the world directly, but acts only through the keyboard and the mouse, so it plays
// the same alone, as a host and as a client. On a shared screen it plays the second hero as well, by the second
// player's pad.
#pragma once

#include "playtest/bot/errands.h"
#include "playtest/bot/hands.h"
#include "playtest/command.h"

namespace gloam {

class SO_Item;

class Bot {
public:
    struct Orders {
        float seconds = 0;
        std::string lastScene;  // it stops on arriving there
        bool reckless = false;  // it seeks monsters out and lets them have their way
        bool staying = false;   // it leaves the stairs alone
        bool memory = false;    // its floor lines tell the memory that is kept from one scene to the next
    };

    // What a run came to, over all its floors.
    struct Outcome {
        std::string firstScene;
        int floors = 0;  // of the story, not counting boss arenas and side rooms
        int bossesMet = 0, bossesBeaten = 0;
        float seconds = 0;
        int goldAtStart = -1, gold = 0;
        int level = 0;
        bool alive = true;
    };

    Bot(Playtest& playtest, Orders orders) : playtest_(playtest), orders_(std::move(orders)) {}
    ~Bot();

    // Until the time is up, the run ends or the last scene is reached. Fails when it gets nowhere.
    void Play();
    const Outcome& Result() const { return outcome_; }

private:
    // The second hero of a shared screen, played by its pad.
    Bot(Playtest& playtest, Orders orders, int player, PadId pad)
        : playtest_(playtest), orders_(std::move(orders)), player_(player), hands_(pad) {}

    // What it knows of the scene that it is in.
    struct Floor {
        std::string scene;
        Ref<Component> manager;
        int depth = 0;
        bool depthSettled = false;
        float seconds = 0;
        int killsOnArrival = 0;
        Terrain terrain;
        std::vector<Ref<Creature>> foes;
        std::vector<Ref<SceneObject>> abandoned;
        Errand errand;
        std::deque<Vec2> route;
        float nextPlan = 0;
        float lastProgress = 0;
        float lastStep = 0;
        float timeAtErrand = 0;
        std::map<const SceneObject*, float> firstSought;  // when each thing was first made for
        std::vector<Vec2> outOfReach;                     // where things lay that were not had in good time
        std::map<const Creature*, float> healthOfFoes;    // of those near, as last seen
        std::set<Vec2i> visited;
        std::map<const SceneObject*, std::size_t> fewestSteps;  // the shortest way left to each thing made for
        bool left = false;                                      // the floor is being left
        // The fight with the master of a boss's arena, while both stand.
        struct Duel {
            float seconds = 0, dealt = 0, taken = 0, apart = 0, elsewhere = 0, slowed = 0;
            float bossHealth = -1, heroHealth = -1;
            bool over = false;
        } duel;
    };

    // The course of a run (bot.cpp)
    bool IsDone() const;
    Bot* Partner();
    void TakeTurn();
    void FollowScene();
    void ForgetGround();
    void Report();
    void Tally(const std::string& arrival);
    void Act();
    void WatchProgress();
    void WatchBoss();

    // Errands (bot_walking.cpp)
    void Plan();
    bool Choose(std::vector<Errand> errands);
    void RunErrand();
    void FollowRoute();
    bool ShootBarricade();
    bool ClearWay(Vec2 direction);
    void OpenOfferedDoor();
    void TakeOfferedStairs();
    void Abandon(Ref<SceneObject> thing);

    // Fighting (bot_fighting.cpp)
    Ref<Creature> NearestThreat() const;
    bool Fight();
    bool KeepsDistance() const;
    float Reach() const;
    void Evade();
    void StepOutOfHarm(Vec2 target, float reach);
    void Strike(Vec2 target);
    void UseSkills(bool inReach);
    void UsePotions();

    // Screens (bot_screens.cpp)
    bool AnswerScreens();
    bool FollowLesson();
    bool TakePerk();
    bool SortOutBag();
    void Click(Ref<SceneObject> widget, MouseButton button = MouseButton::left);
    void Pause();

    bool Leads() const { return player_ == 0; }
    Vec2 Position() const;
    float Now() const { return floor_.seconds; }

    Playtest& playtest_;
    Orders orders_;
    int player_ = 0;
    Hands hands_;
    std::unique_ptr<Bot> partner_;
    Floor floor_;
    Outcome outcome_;
    Ref<Character> hero_;
    std::string standing_;  // the hero's part of the report, kept for when he is gone
    std::vector<Shared<SO_Item>> triedGear_;
    bool specialIsNext_ = true;
    float nextBagVisit_ = 0, nextPotion_ = 0, nextSkill_ = 0, specialHeldUntil_ = 0, slotUsedUntil_ = 0;
};

}  // namespace gloam
