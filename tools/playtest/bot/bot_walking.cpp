// Choosing an errand, getting there and doing it.
#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/player/character_stats_ui.h"
#include "game/player/player_input_manager.h"
#include "game/world_objects/container.h"
#include "game/world_objects/uo_door.h"
#include "game/world_objects/usable_object.h"
#include "platform/physics/physics.h"
#include "playtest/bot/bot.h"

namespace gloam {
namespace {

using Kind = Errand::Kind;

constexpr float kPlanSeconds = 1;
constexpr float kStepReached = 0.2f;
constexpr float kStepLost = 1.5f;
constexpr float kCaughtSeconds = 4;
constexpr float kTrapWaitSeconds = 1.5f;
constexpr float kPatienceSeconds = 4;
constexpr float kStepOffSeconds = 2;
constexpr float kLongestErrandSeconds = 40;
constexpr float kSamePile = 1;
constexpr float kFeelerLength = 0.3f;
constexpr float kFeelerRadius = 0.3f;
constexpr float kTouching = 0.1f;
constexpr float kDoorOnTheWay = 0.6f;
constexpr std::ptrdiff_t kStepsAhead = 3;
// Shots fly over a barricade from a cell away or nearer, so a shooter breaks one from farther off.
constexpr float kBarricadeStandOff = 1.4f;
constexpr float kBarricadeSight = 2.2f;

}  // namespace

void Bot::Plan() {
    floor_.nextPlan = Now() + kPlanSeconds;
    floor_.terrain.Forget();
    std::vector<Errand> errands = ListErrands(*hero_);
    floor_.foes.clear();
    for (const Errand& errand : errands) {
        if (errand.kind == Kind::fight) floor_.foes.push_back(errand.thing->GetComponent<Creature>());
    }
    // Coins of one pile that fell out of reach are all out of reach: one at a time they would hold the bot for minutes.
    const auto outOfReach = [&](const Errand& errand) {
        return errand.kind == Kind::gather && std::ranges::any_of(floor_.outOfReach, [&](Vec2 place) {
                   return Distance(place, errand.thing->Position2D()) < kSamePile;
               });
    };
    std::erase_if(errands, [&](const Errand& errand) {
        return !hero_->alive || Contains(floor_.abandoned, errand.thing) || outOfReach(errand) ||
               (orders_.reckless && errand.kind != Kind::fight);
    });

    // Seeing an errand through keeps the bot from swaying between two.
    const Errand& current = floor_.errand;
    const bool listed = std::ranges::find(errands, current.thing, &Errand::thing) != errands.end();
    const bool reconsidered = current.kind == Kind::descend || current.kind == Kind::unseal || !hero_->alive;
    if ((reconsidered ? listed : current.IsPending()) && Choose({current})) return;
    if (Choose(errands) || Choose(ListLessons()) || (!orders_.staying && Choose(ListStairs()))) return;
    floor_.errand = {};
    floor_.route.clear();
}

bool Bot::Choose(std::vector<Errand> errands) {
    std::vector<Terrain::Destination> places;
    places.reserve(errands.size());
    for (const Errand& errand : errands) places.push_back(errand.Place());
    std::optional<Terrain::Route> route = floor_.terrain.FindRoute(Position(), places);
    if (!route) return false;
    const Errand& chosen = errands[route->destination];
    if (chosen.thing != floor_.errand.thing) floor_.timeAtErrand = 0;
    floor_.errand = chosen;
    floor_.route = std::move(route->steps);
    return true;
}

void Bot::Abandon(Ref<SceneObject> thing) {
    floor_.abandoned.push_back(thing);
    if (floor_.errand.thing != thing) return;
    floor_.errand = {};
    floor_.nextPlan = 0;
}

// A thing that is not had in good time is left alone, whatever kept the bot from it: a new way to it every second, a
// screen that its opening brings up and that the bot only closes, or coins that fell where no hero can stand.
void Bot::RunErrand() {
    const Errand errand = floor_.errand;
    if (!errand.thing) return;
    const bool optional = errand.kind != Kind::fight && errand.kind != Kind::descend && errand.kind != Kind::visit;
    const float since = floor_.firstSought.try_emplace(errand.thing.Get(), Now()).first->second;
    if (optional && !orders_.reckless && Now() - since > kLongestErrandSeconds) {
        floor_.outOfReach.push_back(errand.thing->Position2D());
        return Abandon(errand.thing);
    }
    if (!floor_.route.empty()) {
        TakeOfferedStairs();
        return FollowRoute();
    }

    floor_.lastStep = Now();
    const Vec2 place = errand.thing->Position2D();
    if (Distance(place, Position()) > kTouching) hands_.Walk(place - Position());
    hands_.Aim(Position(), place);
    if (errand.kind == Kind::smash) Strike(place);
    const Ref<CharacterStatsUI> panel = Creature::PIM()->PanelOf(player_);
    if (errand.kind == Kind::gather ? panel->CanGetItem() : errand.kind != Kind::fight && panel->CanUseObject())
        hands_.Tap(Key::e);

    floor_.timeAtErrand += Time::Delta();
    if (floor_.timeAtErrand < kPatienceSeconds) return;
    if (errand.kind == Kind::descend) {
        // The use button is offered on entering, so it steps off and on again, and looks for what bars the way. The
        // next plan would lead it straight back onto the stairs before it was off them.
        floor_.timeAtErrand = 0;
        if (!GameManager::isConnected()) floor_.abandoned.clear();
        floor_.route = {place + Vec2::FromAngle(Now() * kRadToDeg) * kStepLost * 0.9f};
        floor_.nextPlan = Now() + kStepOffSeconds;
    } else if (!orders_.reckless) {
        Abandon(errand.thing);
    }
}

// The stairs offer their button to the hero who came within their reach last. On a shared screen that may be a hero
// whom his partner, standing on their middle, keeps from the last step of his way, while the partner is offered
// nothing: each waited for the other until the stuck check ended the run. The hero who is offered the stairs takes
// them from where he stands. Alone, the bot keeps to its way, which ends on them.
void Bot::TakeOfferedStairs() {
    if ((Leads() && !partner_) || floor_.errand.kind != Kind::descend) return;
    const Ref<CharacterStatsUI> panel = Creature::PIM()->PanelOf(player_);
    const Ref<UsableObject> stairs = floor_.errand.thing->GetComponent<UsableObject>();
    if (stairs && panel->CanUseObject() && panel->CheckUsableObject(stairs)) hands_.Tap(Key::e);
}

void Bot::FollowRoute() {
    const Vec2 step = floor_.route.front();
    const Vec2 way = step - Position();
    if (way.Length() < kStepReached) {
        floor_.route.pop_front();
        floor_.lastStep = Now();
        return RunErrand();
    }
    if (way.Length() > kStepLost) floor_.nextPlan = 0;
    const bool trapAhead = Terrain::IsHazardous(step) && !Terrain::IsHazardous(Position());
    if (!ShootBarricade()) {
        if (!trapAhead || Now() - floor_.lastStep > kTrapWaitSeconds) hands_.Walk(way);
        if (!ClearWay(way.Normalized())) hands_.Aim(Position(), step);
    }

    if (Now() - floor_.lastStep < kCaughtSeconds) return;
    floor_.lastStep = Now();
    floor_.terrain.Shun(step);
    floor_.timeAtErrand += 1;
    if (floor_.timeAtErrand > kPatienceSeconds && floor_.errand.kind != Kind::descend) Abandon(floor_.errand.thing);
}

// A shooter's shots pass a barricade that he stands right behind, so one that bars his way is shot from a step off: he
// backs away from it if he is too near, and holds his ground beyond once nothing stands between, as a wall's corner
// does while he is still round it.
bool Bot::ShootBarricade() {
    if (!KeepsDistance()) return false;
    for (const Vec2 step : floor_.route) {
        if (Distance(step, Position()) > kBarricadeSight) break;
        for (const Ref<Collider>& collider : Physics::OverlapCircleAll(step, kFeelerRadius, Terrain::kBarriers)) {
            const Ref<Container> barricade = collider->GetComponent<Container>();
            if (collider->IsTrigger() || !barricade || !barricade->canBarricadeArch || !Terrain::IsBreakable(*collider))
                continue;
            const Vec2 place = barricade->Position2D();
            const bool tooNear = Distance(place, Position()) < kBarricadeStandOff;
            if (!tooNear &&
                !Terrain::IsInSight(Position(), collider->Center(), barricade->Owner(), Terrain::kShotWidth))
                return false;
            if (tooNear) hands_.Walk(Position() - place);
            Strike(collider->Center());
            return true;
        }
    }
    return false;
}

// Opens a door or breaks a barrel. Tells whether there was one.
bool Bot::ClearWay(Vec2 direction) {
    OpenOfferedDoor();
    const Vec2 ahead = Position() + direction * kFeelerLength;
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(ahead, kFeelerRadius, Terrain::kBarriers)) {
        if (collider->IsTrigger()) continue;
        if (const Ref<UO_Door> door = collider->Owner()->GetComponentInParent<UO_Door>(); door && !door->opened) {
            hands_.Tap(Key::e);
        } else if (Terrain::IsBreakable(*collider)) {
            Strike(collider->Center());
            return true;
        }
    }
    return false;
}

// A door offers its button to one hero at a time. On a shared screen the other may stand in the doorway between, where
// his own button does nothing, so the hero who is offered the door opens it from where he is when his way leads
// through it. Alone, a hero is offered the door that he walks into.
void Bot::OpenOfferedDoor() {
    if (Leads() && !partner_) return;
    const Ref<CharacterStatsUI> panel = Creature::PIM()->PanelOf(player_);
    if (!panel->CanUseObject()) return;
    for (const Ref<UO_Door>& door : Scene::FindComponents<UO_Door>()) {
        if (door->opened || !door->UO || !panel->CheckUsableObject(door->UO)) continue;
        const auto near = [&](Vec2 step) { return Distance(step, door->Position2D()) < kDoorOnTheWay; };
        const auto soon = floor_.route.begin() + std::min<std::ptrdiff_t>(std::ssize(floor_.route), kStepsAhead);
        if (std::any_of(floor_.route.begin(), soon, near)) return hands_.Tap(Key::e);
    }
}

}  // namespace gloam
