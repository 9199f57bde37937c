#include "platform/physics/physics_world.h"

#include <box2d/b2_body.h>

#include "platform/physics/physics_settings.h"
#include "platform/physics/trigger_contacts.h"

namespace gloam {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kEscapeReach = 3;       // cells; a body deeper in the rock than this stays there
constexpr float kEscapeInset = 0.2f;  // how far into the open cell it is put

void SetListed(std::vector<ColliderLink*>& list, ColliderLink& link, bool wasListed, bool listed) {
    if (listed && !wasListed) list.push_back(&link);
    if (wasListed && !listed) std::erase(list, &link);
}

bool IsTileWall(const ColliderLink& link) {
    return !link.trigger && link.figure.cells;
}

// How far a collider whose centre has got into a solid cell must move to be outside again.
Vec2 WayOutOf(const Figure& wall, const Affine& toCells, Vec2 center, Vec2 travel) {
    const auto isOpen = [&](Vec2i cell) { return !wall.cells->At(cell); };
    const Vec2 inside = toCells.Point(center + travel);
    if (isOpen(CellAt(inside))) return {};
    if (isOpen(CellAt(toCells.Point(center)))) return -travel;
    const auto open = NearestCell(inside, kEscapeReach, isOpen);
    return open ? wall.place.Vector(NearestInCell(*open, inside, kEscapeInset) - inside) : Vec2{};
}

// What a collider needs before it is looked for again. Every step marks each moved body's collider so: built in.
[[gnu::always_inline]] inline void MarkStaleOn(ColliderLink& link, std::vector<ColliderLink*>& unfitted,
                                               std::vector<ColliderLink*>& stale) {
    // Being carried by its own body changes nothing about a collider's fixtures.
    const bool isCarried = link.body && link.body->IsWriting();
    if (!isCarried && !std::exchange(link.fixturesStale, true)) unfitted.push_back(&link);
    if (!std::exchange(link.stale, true)) stale.push_back(&link);
}

void MarkBodyUnknown(ColliderLink& link) {
    link.bodyUnknown = true;
    PhysicsWorld::Instance().MarkStale(link);
}

}  // namespace

REGISTER_SYSTEM(PhysicsWorld, SystemOrder::kPhysics);

PhysicsWorld::PhysicsWorld() : matrix_(*Content::Load<PhysicsSettings>(PhysicsSettings::kName)) {
    const b2BodyDef ground;
    ground_ = solver_.CreateBody(&ground);
    solver_.SetContactFilter(&matrix_);
    // Box2D's own sleeper would not notice a door closing on it: bodies sleep only a step at a time, as BodyLink
    // allows, and any change to the scenery wakes them all.
    solver_.SetAllowSleeping(false);
}

void PhysicsWorld::Add(Body& body) {
    body.link_ = bodies_.emplace_back(std::make_unique<BodyLink>(body, solver_, ledger_)).get();
    for (const Ref<Collider>& collider : body.Owner()->GetComponentsInChildren<Collider>()) {
        if (collider->link_) MarkBodyUnknown(*collider->link_);
    }
}

void PhysicsWorld::Remove(Body& body) {
    const BodyLink* link = std::exchange(body.link_, nullptr);
    while (!link->colliders.empty()) {
        MarkBodyUnknown(*link->colliders.back());
        link->colliders.back()->Attach(nullptr);
    }
    std::erase_if(bodies_, [&](const auto& each) { return each.get() == link; });
}

void PhysicsWorld::Add(Collider& collider) {
    const uint64_t serial = ++lastSerial_;
    collider.link_ = &colliders_.try_emplace(serial, collider, serial).first->second;
    MarkStale(*collider.link_);
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderLink& link = *std::exchange(collider.link_, nullptr);
    DropTouches(link);
    index_.Remove(link);
    ListTrigger(link, link.trigger, false, link.layer);
    SetListed(tileWalls_, link, IsTileWall(link), false);
    SetListed(stale_, link, link.stale, false);
    SetListed(adrift_, link, link.adrift, false);
    SetListed(unfitted_, link, link.fixturesStale, false);
    colliders_.erase(uint64_t{link.serial});
    ++removals_;
}

void PhysicsWorld::DropTouches(ColliderLink& link) {
    if (!link.touches.empty()) switchedOff_.emplace_back(&link.collider, std::exchange(link.touches, {}));
}

void PhysicsWorld::ListTrigger(ColliderLink& link, bool wasListed, bool listed, int wasLayer) {
    if (listed && !wasListed) {
        triggers_.push_back({&link, link.serial, matrix_.LookInterval(link.layer), link.hasLooked});
    } else if (wasListed && !listed) {
        std::erase_if(triggers_, [&](const Looker& looker) { return looker.link == &link; });
    } else if (listed && link.layer != wasLayer) {
        std::ranges::find(triggers_, &link, &Looker::link)->interval = matrix_.LookInterval(link.layer);
    }
}

void PhysicsWorld::MarkStale(ColliderLink& link) {
    MarkStaleOn(link, unfitted_, stale_);
}

void PhysicsWorld::MarkMoved(ColliderLink& link) {
    if (!link.trigger || matrix_.LookInterval(link.layer) == 1) return MarkStaleOn(link, unfitted_, stale_);
    if (!std::exchange(link.adrift, true)) adrift_.push_back(&link);
}

const ColliderIndex& PhysicsWorld::Index(uint32_t layers) {
    if ((layers & matrix_.SlowLayers()) != 0 && !adrift_.empty()) {
        for (ColliderLink* link : std::exchange(adrift_, {})) {
            link->adrift = false;
            MarkStale(*link);
        }
    }
    for (ColliderLink* link : stale_) Refresh(*link);
    stale_.clear();
    return index_;
}

const ColliderIndex& PhysicsWorld::IndexAround(ColliderLink& trigger) {
    if (trigger.adrift) MarkStale(trigger);
    return Index(matrix_.MetBy(trigger.layer));
}

void PhysicsWorld::Refresh(ColliderLink& link) {
    link.stale = false;
    if (std::exchange(link.bodyUnknown, false)) {
        const Ref<Body> body = link.collider.AttachedBody();
        link.Attach(body ? body->link_ : nullptr);
    }

    const bool wasTrigger = link.trigger;
    const bool wasTileWall = IsTileWall(link);
    const int wasLayer = link.layer;
    link.Measure();
    index_.Update(link);
    if (link.trigger && !link.body && link.proxy >= 0) {
        KeepNeighbours(link);
    } else if (link.keptProxy >= 0) {
        index_.LetGo(link);
    }
    // Most of what is measured again is a moved solid collider, which was one before and is on no list of triggers.
    if (wasTrigger || link.trigger) ListTrigger(link, wasTrigger, link.trigger, wasLayer);
    SetListed(tileWalls_, link, wasTileWall, IsTileWall(link));
    if (!link.trigger && !link.touches.empty()) DropTouches(link);
}

void PhysicsWorld::PhysicsStep() {
    ++steps_;
    Index();
    bool sleepersDisturbed = false;
    // A body that may not sleep once pushed is woken there: nothing before the step can let it sleep again. Only those
    // that may are visited once more, when every push and fixture is known.
    sleepers_.clear();
    for (const auto& body : bodies_) {
        sleepersDisturbed |= body->Push() && body->solved->GetType() != b2_dynamicBody;
        if (body->MaySleep()) {
            sleepers_.push_back(body.get());
        } else {
            body->solved->SetAwake(true);
        }
    }
    sleepersDisturbed |= FitFixtures();
    for (BodyLink* body : sleepers_) body->solved->SetAwake(sleepersDisturbed || !body->MaySleep());
    solver_.Step(Time::kStep, kVelocityIterations, kPositionIterations);
    // Each body is kept out of the walls and pulled in one visit, while what it has in Box2D is at hand.
    walls_.clear();
    for (const ColliderLink* wall : tileWalls_) {
        if (wall->IsSimulated()) walls_.push_back({wall, wall->figure.place.Inverse()});
    }
    for (const auto& body : bodies_) {
        for (const auto& [wall, toCells] : walls_) KeepOutOf(*wall, toCells, *body);
        body->Pull();
    }

    solidContacts_.Gather(solver_);
    DeliverTriggerContacts();
    solidContacts_.Deliver();
    BodyLink::EndTravels(ledger_);
}

// What the scene filed has gone: the room that the largest scene needed goes back with it.
void PhysicsWorld::OnSceneUnloaded() {
    index_.GiveBackRoom();
    solidContacts_.GiveBackRoom();
    bodies_.shrink_to_fit();
    ledger_.swept.shrink_to_fit();
    triggers_.shrink_to_fit();
    dueLooks_ = decltype(dueLooks_)();
    walls_ = decltype(walls_)();
    sleepers_ = decltype(sleepers_)();
    for (std::vector<ColliderLink*>* links : {&tileWalls_, &stale_, &adrift_, &unfitted_}) links->shrink_to_fit();
    switchedOff_.shrink_to_fit();
}

bool PhysicsWorld::FitFixtures() {
    bool sceneryChanged = false;
    for (ColliderLink* link : unfitted_) {
        link->fixturesStale = false;
        if (!link->FitFixtures(*ground_)) continue;
        if (link->body && link->body->solved->GetType() == b2_dynamicBody) {
            link->body->Stir();
        } else {
            sceneryChanged = true;
        }
    }
    unfitted_.clear();
    return sceneryChanged;
}

// To Box2D a tile wall is only its outline, which lets go of a body that is crushed or teleported past it.
void PhysicsWorld::KeepOutOf(const ColliderLink& wall, const Affine& toCells, BodyLink& body) {
    b2Body& solved = *body.solved;
    if (solved.GetType() != b2_dynamicBody || !solved.IsEnabled() || !solved.GetFixtureList()) return;
    // A body that slept through the step is where the last step found it outside, and no wall has changed since.
    if (!solved.IsAwake()) return;
    const ColliderLink& solid = *body.solid;
    if (!matrix_.Meet(wall.layer, solid.layer)) return;

    const Vec2 position = FromBox2D(solved.GetPosition());
    const Vec2 way = WayOutOf(wall.figure, toCells, solid.figure.convex.Center(), position - body.Start());
    if (way != Vec2{}) {
        solved.SetTransform(ToBox2D(position + way), solved.GetAngle());
        body.Stir();
    }
}

void PhysicsWorld::DeliverTriggerContacts() {
    Index();
    for (const auto& [trigger, touches] : std::exchange(switchedOff_, {})) DeliverTriggerExits(trigger, touches);

    // The list keeps its room from step to step, and is taken out meanwhile, since handlers may do anything.
    std::vector<ColliderSpell> due = std::move(dueLooks_);
    due.clear();
    for (Looker& looker : triggers_) {
        const bool isItsTurn = (steps_ + looker.serial) % looker.interval == 0;
        if (looker.hasLooked && !isItsTurn) continue;
        looker.hasLooked = looker.link->hasLooked = true;
        due.push_back(looker.link->Spell());
    }
    for (const ColliderSpell& trigger : due) UpdateTrigger(trigger, *this);
    dueLooks_ = std::move(due);
}

}  // namespace gloam
