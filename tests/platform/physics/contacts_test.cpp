#include "platform/physics/physics_world.h"
#include "support/arena_test.h"

namespace gloam {

// Notes its contacts as letters: E, S and X for a trigger's enter, stay and exit; e, s and x for a collision's.
class ContactDiary : public Component {
public:
    std::string notes;
    std::vector<Ref<Collider>> met;
    std::function<void(Ref<Collider>)> onEnter;

    void OnTriggerEnter(Ref<Collider> other) override { Enter('E', other); }
    void OnTriggerStay(Ref<Collider>) override { notes += 'S'; }
    void OnTriggerExit(Ref<Collider>) override { notes += 'X'; }
    void OnCollisionEnter(const Collision& collision) override { Enter('e', collision.collider); }
    void OnCollisionStay(const Collision&) override { notes += 's'; }
    void OnCollisionExit(const Collision&) override { notes += 'x'; }

    std::string TakeNotes() { return std::exchange(notes, {}); }

private:
    void Enter(char note, Ref<Collider> other) {
        notes += note;
        met.push_back(other);
        if (onEnter) onEnter(other);
    }
};

REFLECT(ContactDiary, Component) {}

// Notes each of a trigger's contacts with the name of the other side's object: "X b", "E c", "S a".
class ContactRoll : public Component {
public:
    std::vector<std::string> notes;

    void OnTriggerEnter(Ref<Collider> other) override { Note('E', other); }
    void OnTriggerStay(Ref<Collider> other) override { Note('S', other); }
    void OnTriggerExit(Ref<Collider> other) override { Note('X', other); }

private:
    void Note(char kind, const Ref<Collider>& other) {
        notes.push_back(std::string{kind, ' '} + other->Owner()->Name());
    }
};

REFLECT(ContactRoll, Component) {}

// Keeps who is within a trigger. Of one that is destroyed it hears nothing.
class Company : public Component {
public:
    std::vector<Ref<Collider>> within;

    void OnTriggerEnter(Ref<Collider> other) override { within.push_back(other); }
    void OnTriggerExit(Ref<Collider> other) override { std::erase(within, other); }
};

REFLECT(Company, Component) {}

// Each hears one kind of contact alone, and notes it with the diary's letter.
class HearsEntries : public Component {
public:
    std::string notes;
    void OnTriggerEnter(Ref<Collider>) override { notes += 'E'; }
};
class HearsStays : public Component {
public:
    std::string notes;
    void OnTriggerStay(Ref<Collider>) override { notes += 'S'; }
};
class HearsExits : public Component {
public:
    std::string notes;
    void OnTriggerExit(Ref<Collider>) override { notes += 'X'; }
};
class HearsCollisions : public Component {
public:
    std::string notes;
    void OnCollisionEnter(const Collision&) override { notes += 'e'; }
};
class HearsCollisionStays : public Component {
public:
    std::string notes;
    void OnCollisionStay(const Collision&) override { notes += 's'; }
};
class HearsCollisionEnds : public Component {
public:
    std::string notes;
    void OnCollisionExit(const Collision&) override { notes += 'x'; }
};

// Notes each collision that it hears, with where and which way it was told to face.
class CollisionLog : public Component {
public:
    struct Note {
        char kind;
        Ref<Collider> other;
        Vec2 point;
        Vec2 normal;
    };
    std::vector<Note> notes;
    void OnCollisionEnter(const Collision& collision) override { Add('e', collision); }
    void OnCollisionStay(const Collision& collision) override { Add('s', collision); }
    void OnCollisionExit(const Collision& collision) override { Add('x', collision); }

private:
    void Add(char kind, const Collision& collision) {
        notes.push_back({kind, collision.collider, collision.point, collision.normal});
    }
};

REFLECT(HearsEntries, Component) {}
REFLECT(HearsStays, Component) {}
REFLECT(HearsExits, Component) {}
REFLECT(HearsCollisions, Component) {}
REFLECT(HearsCollisionStays, Component) {}
REFLECT(HearsCollisionEnds, Component) {}
REFLECT(CollisionLog, Component) {}

namespace {

using Contacts = ArenaTest;

Ref<ContactDiary> Watch(Ref<Component> component) {
    return component->Owner()->AddComponent<ContactDiary>();
}

TEST_F(Contacts, AFastProjectileStopsWhereItStrikesAWallOrASmallCreature) {
    const Ref<TileLayer> wall = MakeWalls({"     #"});
    const Ref<Body> rat = MakeBall("Mobs", {5, 3}, 0.1f);
    const std::pair<Ref<Component>, Vec2> targets[] = {{wall, {4.45f, 0}}, {rat, {4.85f, 3}}};

    for (const auto& [target, impact] : targets) {
        for (float start = 0; start < 0.8f; start += 0.07f) {
            const Ref<Body> arrow = MakeBall("Projectiles", {start, impact.y}, 0.05f, true);
            const Ref<ContactDiary> diary = Watch(arrow);
            diary->onEnter = [&](Ref<Collider>) { arrow->simulated = false; };
            arrow->SetVelocity({40, 0});
            RunSteps(10);

            ASSERT_EQ(diary->met, target->GetComponents<Collider>()) << start;
            EXPECT_NEAR(arrow->Position2D().x, impact.x, 0.01f);
        }
    }
}

TEST_F(Contacts, OneStepsHitsComeInFlightOrderAndEndWithTheProjectile) {
    const Ref<Collider> far = MakeCircle("Mobs", {0.65f, 0}, 0.1f);
    const Ref<Collider> near = MakeCircle("Mobs", {0.3f, 0}, 0.1f);
    const auto shoot = [&] {
        const Ref<Body> arrow = MakeBall("Projectiles", {}, 0.05f, true);
        arrow->SetVelocity({40, 0});
        return Watch(arrow);
    };

    const Ref<ContactDiary> piercing = shoot();
    const Ref<ContactDiary> bursting = shoot();
    std::vector<Ref<Collider>> burstOn;
    bursting->onEnter = [&](Ref<Collider> other) {
        burstOn.push_back(other);
        Destroy(bursting->Owner());
    };
    RunSteps();

    EXPECT_EQ(piercing->met, (std::vector{near, far}));
    EXPECT_NEAR(piercing->Position2D().x, 0.8f, 1e-4f);
    EXPECT_EQ(burstOn, std::vector{near});
}

// A step's sweep covers that step's travel alone: what comes later to the path that it swept is not met.
TEST_F(Contacts, AFastTriggerThatStopsSweepsNoMore) {
    const Ref<Body> arrow = MakeBall("Projectiles", {}, 0.05f, true);
    const Ref<ContactDiary> diary = Watch(arrow);
    arrow->SetVelocity({40, 0});
    RunSteps();
    arrow->SetVelocity({});
    RunSteps();
    ASSERT_NEAR(arrow->Position2D().x, 0.8f, 1e-4f);

    MakeCircle("Mobs", {0.4f, 0}, 0.1f);
    RunSteps(5);
    EXPECT_EQ(diary->TakeNotes(), "");
}

TEST_F(Contacts, ATriggerTellsBothSidesOfEveryKindOfVisitor) {
    const Ref<Collider> zone = MakeCircle("Zones", {}, 1, true);
    const Ref<ContactDiary> zoneDiary = Watch(zone);
    MakeCircle("Breakables", {}, 0.3f);  // scenery does not meet scenery
    MakeBall("Pickups", {}, 0.3f, true)->Owner()->SetLayer(Layers::ByName("Minimap"));

    for (const bool isTrigger : {false, true}) {
        for (const Body::Type type : {Body::Type::dynamic, Body::Type::kinematic, Body::Type::fixed}) {
            const Ref<Body> visitor = MakeBall("MonNoBody", {1, 0}, 0.3f, isTrigger);
            visitor->type = type;
            const Ref<ContactDiary> diary = Watch(visitor);
            RunSteps(2);
            EXPECT_EQ(zone->Contacts(), visitor->GetComponents<Collider>());
            visitor->Owner()->SetPosition2D({5, 0});
            RunSteps(2);
            EXPECT_EQ(diary->notes, "ESSX");
            EXPECT_EQ(zoneDiary->TakeNotes(), "ESSX");
            DestroyNow(visitor->Owner());
        }
    }
}

// Whoever comes and goes, a look tells first those that left, then those that came, then every one that stays, each
// in the order in which its collider was made: still and moving zones alike.
TEST_F(Contacts, ALookTellsTheLeaversThenTheComersThenTheStayers) {
    // Who is within after each step, by name.
    const std::string_view plans[] = {"abcdefgh", "abcdefgh", "bcdefgh", "bcdefg", "bcfg",    "abcfg",
                                      "adfh",     "adfh",     "",        "e",      "abcdefgh"};
    for (const bool moves : {false, true}) {
        const Ref<CircleCollider> zone = MakeCircle("Zones", {}, 2, true);
        if (moves) {
            const Ref<Body> body = zone->Owner()->AddComponent<Body>();
            body->type = Body::Type::kinematic;
            body->SetVelocity({0.5f, 0.25f});
        }
        const Ref<ContactRoll> roll = zone->Owner()->AddComponent<ContactRoll>();
        const std::string names = "abcdefgh";
        std::vector<Ref<Body>> visitors;
        for (const char name : names) {
            visitors.push_back(MakeBall("MonNoBody", {30, 4.f * Count(visitors)}, 0.2f));
            visitors.back()->type = Body::Type::kinematic;
            visitors.back()->Owner()->SetName(std::string(1, name));
        }
        RunSteps();
        std::string_view inside;
        for (const std::string_view plan : plans) {
            // Those within stand on a ring around the zone's middle, the rest far off: the zone's own travel in a
            // step changes neither.
            for (int i = 0; i < Count(visitors); ++i) {
                const Vec2 within = zone->Position2D() + Vec2::FromAngle(45.f * static_cast<float>(i)) * 1.2f;
                visitors[i]->Owner()->SetPosition2D(plan.find(names[i]) != plan.npos ? within : Vec2{30, 4.f * i});
            }
            std::vector<std::string> expected;
            const auto tell = [&](char kind, std::string_view some, std::string_view but) {
                for (const char name : some) {
                    if (but.find(name) == but.npos) expected.push_back(std::string{kind, ' ', name});
                }
            };
            tell('X', inside, plan);
            tell('E', plan, inside);
            tell('S', plan, {});
            roll->notes.clear();
            RunSteps();
            EXPECT_EQ(roll->notes, expected) << (moves ? "moving" : "still") << ", from " << inside << " to " << plan;
            inside = plan;
        }
        DestroyNow(zone->Owner());
        for (const Ref<Body>& visitor : visitors) DestroyNow(visitor->Owner());
    }
}

TEST_F(Contacts, SwitchingOffLeavesAndSwitchingOnEntersAnew) {
    const Ref<Collider> zone = MakeCircle("Zones", {}, 1, true);
    const Ref<ContactDiary> diary = Watch(zone);
    const Ref<Body> hero = MakeBall("Character", {});
    const std::function<void(bool)> switches[] = {
        [&](bool on) { hero->Owner()->SetActive(on); },
        [&](bool on) { hero->simulated = on; },
        [&](bool on) { hero->Owner()->SetLayer(Layers::ByName(on ? "Character" : "OpenedDoors")); },
        [&](bool on) { zone->SetEnabled(on); },
    };
    for (const auto& flip : switches) {
        RunSteps();
        diary->notes.clear();
        for (const bool on : {false, true}) {
            flip(on);
            RunSteps();
        }
        EXPECT_EQ(diary->notes, "XES");
    }
}

// A trigger that stays put, such as a floor's water, learns what comes near it as things are filed; whatever moves
// or changes on either side, it must touch exactly what a fresh query finds.
TEST_F(Contacts, AStillTriggerTouchesWhatAQueryWouldFind) {
    const Ref<TileLayer> pools = MakeWalls({"## #  ### #", "## #  ### #", "## #  ### #"});
    pools->Owner()->SetLayer(Layers::ByName("Zones"));
    const Ref<Collider> water = pools->GetComponent<TileCollider>();
    water->SetTrigger(true);
    const Ref<ContactDiary> diary = Watch(water);
    // The slowest stays within the room it was filed with for many steps; the fastest is filed anew each step.
    std::vector<Ref<Body>> walkers;
    for (const float speed : {0.4f, 2.f, 7.f}) {
        walkers.push_back(MakeBall("Character", {-1, 0.5f + static_cast<float>(walkers.size())}, 0.2f));
        walkers.back()->SetVelocity({speed, 0});
    }
    // And a trigger on a body that lies still among them, as loot does.
    const Ref<Collider> loot = MakeBall("Pickups", {6, 1.5f}, 0.4f, true)->GetComponent<Collider>();
    const auto expectTruth = [&](const std::string& when) {
        for (const Ref<Collider>& trigger : {water, loot}) {
            std::vector<Ref<Collider>> inside;
            std::vector<Ref<Collider>> touched = trigger->Contacts();
            std::erase_if(touched, [&](const Ref<Collider>& other) { return other == loot || other == water; });
            for (const Ref<Body>& walker : walkers) {
                if (walker->Owner()->Layer() != Layers::ByName("Character")) continue;
                const LayerMask layer = LayerMask::Of({trigger->Owner()->Layer()});
                if (Contains(Physics::OverlapCircleAll(walker->Position2D(), 0.2f, layer), trigger)) {
                    inside.push_back(walker->GetComponent<Collider>());
                }
            }
            ASSERT_EQ(touched, inside) << when;
        }
    };
    for (int step = 0; step < 100; ++step) {
        RunSteps();
        expectTruth(Format("walking, step {0}", step));
    }
    EXPECT_GT(std::ranges::count(diary->notes, 'E'), 6);

    for (const Ref<Body>& walker : walkers) walker->SetVelocity({});
    const Shared<Tile> pool = MakeAsset<Tile>();
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"a pool spreads under one", [&] { pools->SetTile(pools->WorldToCell(walkers[0]->Position2D()), pool); }},
        {"a pool dries under another", [&] { pools->SetTile(pools->WorldToCell(walkers[2]->Position2D()), nullptr); }},
        {"one walks off the floor's layers", [&] { walkers[1]->Owner()->SetLayer(Layers::ByName("UI")); }},
        {"and back", [&] { walkers[1]->Owner()->SetLayer(Layers::ByName("Character")); }},
        {"the water moves",
         [&] {
             pools->Owner()->SetPosition2D({0.5f, 0});
         }},
        {"the loot is thrown to another", [&] { loot->Owner()->SetPosition2D(walkers[2]->Position2D()); }},
        {"one is gone", [&] { DestroyNow(walkers[0]->Owner()); }},
    };
    for (const auto& [when, change] : changes) {
        change();
        std::erase_if(walkers, [](const Ref<Body>& walker) { return !walker; });
        RunSteps();
        expectTruth(when);
    }
}

// What a kept trigger remembers of a neighbour holds only while neither changes: a neighbour that grows or shrinks in
// place, is switched off and on, or loses its body, and a trigger that changes its own shape or layer, or is carried
// off on a body of its own, are all seen.
TEST_F(Contacts, AStillTriggerSeesItsNeighboursChangeInPlace) {
    const Ref<CircleCollider> zone = MakeCircle("Zones", {}, 1, true);
    const Ref<CircleCollider> loot = MakeBall("Pickups", {5, 0}, 0.5f, true)->GetComponent<CircleCollider>();
    const Ref<CircleCollider> mob = MakeBall("Mobs", {1.25f, 0}, 0.2f)->GetComponent<CircleCollider>();
    const Ref<CircleCollider> hero = MakeBall("Character", {5.75f, 0}, 0.2f)->GetComponent<CircleCollider>();
    const auto inside = [&](const Ref<CircleCollider>& trigger) {
        std::vector<Ref<Collider>> found;
        for (const Ref<CircleCollider>& walker : {mob, hero}) {
            const Ref<Body> body = walker->AttachedBody();
            if (!walker->Enabled() || (body && !body->simulated)) continue;
            if (!body && !trigger->AttachedBody()) continue;  // scenery meets no scenery
            const LayerMask layer = LayerMask::Of({trigger->Owner()->Layer()});
            if (Contains(Physics::OverlapCircleAll(walker->Owner()->Position2D(), walker->Radius(), layer), trigger))
                found.push_back(walker);
        }
        return found;
    };
    const auto expectTruth = [&](const std::string& when) {
        RunSteps(3);
        for (const Ref<CircleCollider>& trigger : {zone, loot}) {
            std::vector<Ref<Collider>> touched = trigger->Contacts();
            std::erase_if(touched, [&](const Ref<Collider>& other) { return other == zone || other == loot; });
            EXPECT_EQ(touched, inside(trigger)) << when << ", " << trigger->Owner()->Layer();
        }
    };
    expectTruth("at the start");
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"the mob grows into the zone", [&] { mob->SetRadius(0.3f); }},
        {"and shrinks out of it", [&] { mob->SetRadius(0.2f); }},
        {"and grows again", [&] { mob->SetRadius(0.3f); }},
        {"the mob is switched off", [&] { mob->AttachedBody()->simulated = false; }},
        {"and on", [&] { mob->AttachedBody()->simulated = true; }},
        {"its collider is disabled", [&] { mob->SetEnabled(false); }},
        {"and enabled", [&] { mob->SetEnabled(true); }},
        {"the zone shrinks", [&] { zone->SetRadius(0.9f); }},
        {"and grows", [&] { zone->SetRadius(1); }},
        {"the zone goes to another layer", [&] { zone->Owner()->SetLayer(Layers::ByName("Sensor")); }},
        {"and back", [&] { zone->Owner()->SetLayer(Layers::ByName("Zones")); }},
        {"the hero grows into the loot", [&] { hero->SetRadius(0.3f); }},
        {"and shrinks away", [&] { hero->SetRadius(0.2f); }},
        {"the loot grows to the hero", [&] { loot->SetRadius(0.6f); }},
        {"the hero is switched off", [&] { hero->AttachedBody()->simulated = false; }},
        {"and on", [&] { hero->AttachedBody()->simulated = true; }},
        {"the mob loses its body", [&] { mob->AttachedBody()->SetEnabled(false); }},
        {"and gets it back", [&] { mob->Owner()->GetComponent<Body>()->SetEnabled(true); }},
        {"the zone gets a body and is carried to the hero",
         [&] {
             zone->Owner()->AddComponent<Body>();
             zone->Owner()->SetPosition2D(hero->Owner()->Position2D());
         }},
        {"and goes back without it",
         [&] {
             zone->AttachedBody()->SetEnabled(false);
             zone->Owner()->SetPosition2D({});
         }},
    };
    for (const auto& [when, change] : changes) {
        change();
        expectTruth(when);
    }
}

// A moving sense looks among what is filed near it again and again: what is filed after it first looked, and what
// is taken away, must count at once.
TEST_F(Contacts, AMovingTriggerMeetsWhatIsFiledAfterItFirstLooked) {
    const Ref<Body> sense = MakeBall("Pickups", {0, 0}, 0.5f, true);
    sense->SetVelocity({0.2f, 0});
    const Ref<Collider> trigger = sense->GetComponent<Collider>();
    MakeBall("Character", {10, 10});  // stands still, far off
    RunSteps(5);
    ASSERT_TRUE(trigger->Contacts().empty());

    const Ref<Body> comer = MakeBall("Character", sense->Position2D(), 0.2f);
    RunSteps();
    EXPECT_EQ(trigger->Contacts(), (std::vector<Ref<Collider>>{comer->GetComponent<Collider>()})) << "one that comes";
    RunSteps(5);
    DestroyNow(comer->Owner());
    RunSteps();
    EXPECT_TRUE(trigger->Contacts().empty()) << "one that is gone";
    const Ref<Body> another = MakeBall("Character", {-10, -10}, 0.2f);
    RunSteps(5);
    another->Owner()->SetPosition2D(sense->Position2D());
    RunSteps();
    EXPECT_EQ(trigger->Contacts(), (std::vector<Ref<Collider>>{another->GetComponent<Collider>()})) << "one put there";
}

TEST_F(Contacts, ListenersComeAndGoOneByOne) {
    const Ref<Collider> zone = MakeCircle("Zones", {}, 1, true);
    const Ref<Body> visitor = MakeBall("MonNoBody", {5, 0});
    RunSteps();
    const Ref<ContactDiary> first = Watch(zone);
    const Ref<ContactDiary> second = Watch(zone);
    visitor->Owner()->SetPosition2D({0.5f, 0});
    RunSteps();
    EXPECT_EQ(first->TakeNotes(), "ES");
    DestroyNow(first);
    RunSteps(3);
    EXPECT_EQ(second->TakeNotes(), "ESSSS");

    const Ref<ContactDiary> late = Watch(visitor);
    visitor->Owner()->SetPosition2D({5, 0});
    RunSteps();
    EXPECT_EQ(second->TakeNotes(), "X");
    EXPECT_EQ(late->TakeNotes(), "X");
}

// A component that overrides one handler hears all of that kind and nothing else, alone on its object or not.
TEST_F(Contacts, EachKindReachesThoseThatHearThatKindAlone) {
    const Ref<Collider> zone = MakeCircle("Zones", {}, 1, true);
    const Ref<Body> hero = MakeBall("Character", {5, 0});
    const Ref<Body> mob = MakeBall("Mobs", {9, 0});
    const Ref<ContactDiary> diary = Watch(hero);
    const auto notesOf = [&](Ref<SceneObject> object) {
        return std::vector<std::string>{
            object->GetComponent<HearsEntries>()->notes,        object->GetComponent<HearsStays>()->notes,
            object->GetComponent<HearsExits>()->notes,          object->GetComponent<HearsCollisions>()->notes,
            object->GetComponent<HearsCollisionStays>()->notes, object->GetComponent<HearsCollisionEnds>()->notes};
    };
    const auto hearAll = [](Ref<SceneObject> object) {
        object->AddComponent<HearsEntries>();
        object->AddComponent<HearsStays>();
        object->AddComponent<HearsExits>();
        object->AddComponent<HearsCollisions>();
        object->AddComponent<HearsCollisionStays>();
        object->AddComponent<HearsCollisionEnds>();
    };
    hearAll(hero->Owner());
    hearAll(zone->Owner());
    RunSteps();

    hero->Owner()->SetPosition2D({0.5f, 0});
    RunSteps(2);
    hero->Owner()->SetPosition2D({5, 0});
    RunSteps();
    mob->Owner()->SetPosition2D({5.4f, 0});
    RunSteps(2);
    mob->Owner()->SetPosition2D({9, 0});
    RunSteps();

    const std::string all = diary->TakeNotes();
    ASSERT_EQ(all.find_first_not_of("ESXesx"), std::string::npos);
    for (const char kind : std::string_view("ESXesx")) EXPECT_NE(all.find(kind), std::string::npos) << all;
    std::vector<std::string> expected;
    for (const char kind : std::string_view("ESXesx")) expected.emplace_back(std::ranges::count(all, kind), kind);
    EXPECT_EQ(notesOf(hero->Owner()), expected);
    EXPECT_EQ(notesOf(zone->Owner()), (std::vector<std::string>{"E", expected[1], "X", "", "", ""}));
}

// Stays that neither side hears are passed by without a visit to either collider, which must not cost a side that
// listens alone its stays. A trigger hears its own from its own look, and is not told them twice.
TEST_F(Contacts, AStayReachesTheSideThatHearsIt) {
    const struct {
        bool zoneHears, visitorHears, visitorIsTrigger;
        int zoneStays, visitorStays;
    } cases[] = {
        {true, true, false, 4, 4},   {true, false, false, 4, 0}, {false, true, false, 0, 4},
        {false, false, false, 0, 0}, {true, true, true, 4, 4},   {false, true, true, 0, 4},
    };
    for (const auto& each : cases) {
        const Ref<Collider> zone = MakeCircle("Zones", {}, 1, true);
        const Ref<Body> visitor = MakeBall("Character", {5, 0}, 0.3f, each.visitorIsTrigger);
        if (each.zoneHears) zone->Owner()->AddComponent<HearsStays>();
        if (each.visitorHears) visitor->Owner()->AddComponent<HearsStays>();
        RunSteps();
        visitor->Owner()->SetPosition2D({0.5f, 0});
        RunSteps(4);
        const auto staysOf = [](Ref<Component> side) {
            const Ref<HearsStays> ear = side->GetComponent<HearsStays>();
            return ear ? static_cast<int>(ear->notes.size()) : 0;
        };
        EXPECT_EQ(staysOf(zone), each.zoneStays) << each.zoneHears << each.visitorHears << each.visitorIsTrigger;
        EXPECT_EQ(staysOf(visitor), each.visitorStays) << each.zoneHears << each.visitorHears << each.visitorIsTrigger;
        DestroyNow(zone->Owner());
        DestroyNow(visitor->Owner());
    }
}

TEST_F(Contacts, ASenseNoticesLateButKeepsItsContact) {
    const Ref<ContactDiary> sense = Watch(MakeCircle("Sensor", {}, 5, true));
    RunSteps();
    const Ref<Body> hero = MakeBall("Character", {4, 0});
    RunSteps(20);
    hero->Owner()->SetPosition2D({6, 0});
    RunSteps(20);
    EXPECT_EQ(sense->notes, "EX");

    for (const float x : {2.0f, 3.0f}) {
        sense->Owner()->SetPosition2D({x, 0});
        EXPECT_TRUE(Physics::OverlapPoint({x + 4.9f, 0})) << "queries never lag";
    }
    sense->Owner()->SetPosition2D({20, 0});
    hero->Owner()->SetPosition2D({20, 0});
    RunSteps(20);
    EXPECT_EQ(sense->notes, "EXE");
}

TEST_F(Contacts, HandlersMayDoAnythingToEitherSide) {
    using Deed = std::function<void(Ref<SceneObject>, Ref<SceneObject>)>;
    const Deed deeds[] = {
        [](auto own, auto) { DestroyNow(own); },
        [](auto, auto other) { DestroyNow(other); },
        [](auto own, auto) { DestroyNow(own->template GetComponent<Body>()); },
        [](auto own, auto) { own->SetActive(false); },
        [](auto, auto other) { other->SetActive(false); },
        [](auto own, auto other) { own->SetParent(other); },
        [](auto own, auto) { own->template GetComponent<Collider>()->SetTrigger(false); },
        [&](auto own, auto) {
            MakeBall("Pets", own->Position2D() + Vec2{0, 3});
        },
    };
    Vec2 place;
    for (const bool isTrigger : {true, false}) {
        for (const Deed& deed : deeds) {
            place.x += 20;
            for (const float y : {-0.4f, 0.4f}) MakeBall("Mobs", place + Vec2{0, y});
            const Ref<ContactDiary> diary = Watch(MakeBall("Character", place, 0.3f, isTrigger));
            const auto calls = std::make_shared<int>(0);
            diary->onEnter = [=](Ref<Collider> other) {
                ++*calls;
                deed(diary->Owner(), other->Owner());
            };
            RunSteps(3);
            EXPECT_GE(*calls, 1) << place.x;
        }
    }
}

// Each side of a touch between two balls is told the point halfway between their surfaces and the way from the other
// to itself, as they lay at the end of the step: for a start and a stay that step, for an end the last step in which
// they touched. Pairs begin in different steps, so that Box2D lists them in another order than their serials; in some,
// the newer ball takes the place in Box2D's tree that a ball made before both left, so that Box2D takes it first.
TEST_F(Contacts, EachSideIsToldWhereATouchLayAndWhichWayItFaced) {
    struct Side {
        Ref<Body> body;
        Ref<CollisionLog> log;
        Vec2 place;  // at the end of the last step in which the two touched
    };
    std::vector<std::pair<Side, Side>> pairs;
    for (int i = 0; i < 8; ++i) {
        const Vec2 place{6.f * static_cast<float>(i), 0};
        const Vec2 offset{0.45f, 0.05f * static_cast<float>(i) - 0.2f};
        const auto make = [&](std::string_view layer, Vec2 at) {
            const Ref<Body> body = MakeBall(layer, at);
            return Side{body, body->Owner()->AddComponent<CollisionLog>()};
        };
        const bool heroFirst = i % 4 < 2;
        const Ref<Body> before = i % 2 ? MakeBall("Mobs", place + Vec2{0, -3}) : nullptr;
        Side older = make(heroFirst ? "Character" : "Mobs", heroFirst ? place : place + offset);
        if (before) {
            RunSteps();
            DestroyNow(before->Owner());
        }
        Side newer = make(heroFirst ? "Mobs" : "Character", heroFirst ? place + offset : place);
        pairs.emplace_back(std::move(older), std::move(newer));
        if (i % 3 == 0) RunSteps();
    }
    const auto expectTold = [](const Side& own, const Side& other, char kind) {
        ASSERT_FALSE(own.log->notes.empty());
        const CollisionLog::Note& note = own.log->notes.back();
        const Vec2 normal = (own.place - other.place).Normalized();
        const Vec2 point = ((other.place + normal * 0.3f) + (own.place - normal * 0.3f)) * 0.5f;
        EXPECT_EQ(note.kind, kind);
        EXPECT_EQ(note.other, other.body->GetComponent<Collider>());
        EXPECT_NEAR(note.normal.x, normal.x, 1e-4f) << kind << " at " << own.place.x << ", " << own.place.y;
        EXPECT_NEAR(note.normal.y, normal.y, 1e-4f) << kind << " at " << own.place.x << ", " << own.place.y;
        EXPECT_NEAR(note.point.x, point.x, 1e-4f) << kind << " at " << own.place.x << ", " << own.place.y;
        EXPECT_NEAR(note.point.y, point.y, 1e-4f) << kind << " at " << own.place.x << ", " << own.place.y;
    };
    // Each step the newer ball is put elsewhere about the older, so that no two steps leave a touch alike.
    for (int step = 0; step < 3; ++step) {
        for (auto& [older, newer] : pairs) {
            const Vec2 way = Vec2::FromAngle(40.f * static_cast<float>(step)) * 0.45f;
            newer.body->Owner()->SetPosition2D(older.body->Position2D() + way);
        }
        RunSteps();
        for (auto& [older, newer] : pairs) {
            older.place = older.body->Position2D();
            newer.place = newer.body->Position2D();
            const char kind = newer.log->notes.size() > 1 ? 's' : 'e';
            expectTold(older, newer, kind);
            expectTold(newer, older, kind);
        }
    }
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i].second.body->Owner()->SetPosition2D({6.f * static_cast<float>(i), 20});
    RunSteps();
    for (const auto& [older, newer] : pairs) {
        expectTold(older, newer, 'x');
        expectTold(newer, older, 'x');
    }
}

TEST_F(Contacts, AWallOfManyCellsIsOneCollisionAndReachesTheBodyOfAChildCollider) {
    MakeWalls({"#    ", "#    ", "#####"});
    const Ref<Body> body = Make<Body>({3, 1});
    MakeCircle("Character", {3, 1}, 0.3f)->Owner()->SetParent(body->Owner());
    const Ref<ContactDiary> diary = Watch(body);
    for (int step = 0; step < 80; ++step) {
        body->SetVelocity({-2, -2});
        RunSteps();
    }
    body->SetVelocity({2, 2});
    RunSteps(5);

    std::erase(diary->notes, 's');
    EXPECT_EQ(diary->notes, "ex");
}

// Many triggers that look at the same layers in one step are answered from a grid of what is filed there: each must
// still find just those within it, as they come and go, are moved and taken away, and so must a query of those layers;
// neither finds a body that is switched off.
TEST_F(Contacts, TriggersInACrowdFindJustThoseWithinThem) {
    RandomSource random(11);
    const auto somewhere = [&] { return Vec2{random.Range(0.f, 30.f), random.Range(0.f, 30.f)}; };
    std::vector<Ref<CircleCollider>> crowd;
    const auto join = [&] { crowd.push_back(MakeCircle("MonNoBody", somewhere(), random.Range(0.1f, 0.6f))); };
    for (int i = 0; i < 150; ++i) join();
    std::vector<std::pair<Ref<Company>, Ref<CircleCollider>>> zones;
    for (int i = 0; i < 30; ++i) {
        const Ref<Body> zone = MakeBall("Zones", somewhere(), random.Range(0.5f, 3.f), true);
        zone->type = Body::Type::kinematic;
        zone->SetVelocity(Vec2{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)});
        zones.emplace_back(zone->Owner()->AddComponent<Company>(), zone->GetComponent<CircleCollider>());
    }
    // Bodies switched off after they were filed: out of the world, so neither a trigger nor a query finds them.
    std::vector<Ref<Body>> switchedOff;
    for (int i = 0; i < 20; ++i) switchedOff.push_back(MakeBall("MonNoBody", somewhere(), 0.4f));
    RunSteps();
    for (const Ref<Body>& body : switchedOff) body->simulated = false;

    for (int step = 0; step < 120; ++step) {
        if (step % 3 == 0) {
            crowd[random.Range(0, Count(crowd))]->Owner()->SetPosition2D(somewhere());
            const int leaving = random.Range(0, Count(crowd));
            DestroyNow(crowd[leaving]->Owner());
            crowd.erase(crowd.begin() + leaving);
            join();
        }
        RunSteps();
        for (const auto& [company, zone] : zones) {
            std::vector<Collider*> expected;
            for (const Ref<CircleCollider>& other : crowd) {
                const float reach = zone->Radius() + other->Radius();
                if ((other->Position2D() - zone->Position2D()).SqrLength() < reach * reach)
                    expected.push_back(other.Get());
            }
            std::vector<Collider*> found;
            for (const Ref<Collider>& other : company->within) {
                if (other) found.push_back(other.Get());
            }
            std::ranges::sort(expected);
            std::ranges::sort(found);
            ASSERT_EQ(found, expected) << "step " << step;

            // A query of just the layers that the grid holds is answered from it, and finds what overlaps.
            const Vec2 centre = zone->Position2D() + Vec2{0.3f, -0.2f};
            std::vector<Collider*> near;
            for (const Ref<CircleCollider>& other : crowd) {
                const float reach = 1.5f + other->Radius() + kTouchingGap;
                if ((other->Position2D() - centre).SqrLength() <= reach * reach) near.push_back(other.Get());
            }
            std::vector<Collider*> fromGrid;
            const uint32_t met = PhysicsWorld::Instance().Matrix().MetBy(zone->Owner()->Layer());
            for (const Ref<Collider>& other : Physics::OverlapCircleAll(centre, 1.5f, {met}))
                fromGrid.push_back(other.Get());
            std::ranges::sort(near);
            std::ranges::sort(fromGrid);
            ASSERT_EQ(fromGrid, near) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace gloam
