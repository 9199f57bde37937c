// A horde of real monsters, all awake, chases a hero across a floor of pillars. `ratio` is the cost of their step
// (brain, upkeep, animator, paths and physics) over that of a bare Box2D step of as many bodies.
#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/core/game_manager.h"
#include "game/player/camera_controller.h"
#include "platform/animation/animator.h"
#include "support/chase.h"

namespace gloam {
namespace {

using namespace chase;

// Places a hero and a mixed horde on a floor grid, then steps them by hand in a fixed order: hero,
// targets, game manager, grid, brains, physics, animators. AwakeMonsters builds a bare chase from
// the same walls and starting places, and both sides take the hero's position from one shared step
// counter, so they differ in the work done per body and not in the route.
constexpr std::array kKinds{"Skeleton", "Spider1", "RatmanWarrior", "Zombie"};

class Horde {
public:
    // The grid is built in the initializer, so the floor stands before the hero or a monster is
    // instantiated.
    Horde(const CellMask& walls, const std::vector<Vec2>& places) : grid_(BuildFloor(walls)) {
        hero_ = Instantiate(Content::Template("hero"), HeroAt(0))->GetComponent<Character>();
        hero_->Init();
        hero_->Immortal = true;
        GameManager::Instance->Player_Add(hero_);
        // brains_ grows by one with each monster, so the kinds take turns: the fifth place sees a
        // size of 4, and 4 % 4 = 0 gives a Skeleton again.
        for (Vec2 place : places) AddMonster(kKinds[brains_.size() % kKinds.size()], place);
    }

    void Step(Vec2 hero) {
        Time::BeginFrame(Time::kStep);
        hero_->Owner()->SetPosition(hero);
        CameraController::Instance->JumpTo(hero);
        while (Time::NextPhysicsStep()) {
            // Set anew before each physics step, so a brain that dropped its target in the last
            // one still chases in this one.
            for (const Ref<AIController>& brain : brains_) brain->_target = hero_->Owner();
            GameManager::Instance->OnPhysicsStep();
            grid_->OnPhysicsStep();
            for (const Ref<AIController>& brain : brains_) brain->_ai->OnPhysicsStep();
            PhysicsWorld::Instance().PhysicsStep();
        }
        for (const Ref<AIController>& brain : brains_) brain->anim->OnLateFrame();
    }

private:
    void AddMonster(const char* kind, Vec2 place) {
        const Ref<Mob> mob = Instantiate(Content::Template(kind), place)->GetComponent<Mob>();
        mob->autoSetLvl = false;
        mob->mobPrice = 0;
        mob->Init();
        const Ref<AIController> brain = brains_.emplace_back(mob->GetComponent<AIController>());
        // Twice kSide is more than the diagonal of a square with that side (about 1.41 kSide), so
        // distance alone doesn't end a pursuit.
        brain->pursuitDistance = 2 * kSide;
        GameManager::Instance->AddMob(brain);
    }

    Ref<PathGrid> grid_;
    Ref<Character> hero_;
    std::vector<Ref<AIController>> brains_;
};

void AwakeMonsters(benchmark::State& state) {
    BenchWorld world;
    BenchWorld::AddContent("scene horde: {base: test_arena, children: {Paths: remove, Room: remove}}");
    Scene::Load("horde");
    world.app.RunFrame(Time::kStep);

    const CellMask walls = MakeFloor();
    const std::vector<Vec2> places = StartingPlaces(walls, static_cast<int>(state.range(0)));
    Horde horde(walls, places);
    world.app.RunFrame(Time::kStep);  // the first frames, in which the senses learn their side
    BareChase bare(walls, places);

    // Only the horde's call advances this, so a bare step run just before it gets the same hero
    // position.
    int step = 0;
    CompareWith(
        state, [&] { bare.Step(HeroAt(step)); }, [&] { horde.Step(HeroAt(step++)); });
}

BENCHMARK(AwakeMonsters)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
