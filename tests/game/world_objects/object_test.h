// The fixture of tests that put a hero beside some object in the test arena.
#pragma once

#include "game/items/item_drop.h"
#include "game/player/control_test.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/usable_object.h"

namespace gloam {

class ObjectTest : public ControlTest {
public:
    static constexpr Vec2 kSpot{10, 5};
    static constexpr float kHealth = 200;

    // The hero waits in a corner, with round numbers and no armour.
    void Begin(std::string_view manager = "") {
        Enter(manager);
        hero = AddHero("CharacterWarrior", {3, 3}, 0);
        RunFrames(3);
        hero->SetHP_max(hero->hpMax + kHealth - hero->HP_max());
        hero->HP = kHealth;
        hero->canRegen = false;
    }

    // `fields` are those of a template, as in a content file.
    Ref<SceneObject> Put(std::string_view fields, Vec2 position = kSpot) {
        const std::string name = Format("thing_{0}", ++things_);
        AddContent(Format("template {0}: {{ {1} }}", name, fields));
        const Ref<SceneObject> object = Spawn(name, position);
        RunFrames(2);
        return object;
    }
    Ref<SceneObject> Place(std::string_view name, Vec2 position = kSpot) {
        return Put(Format("base: {0}", name), position);
    }

    void StandAt(Vec2 position) {
        hero->Owner()->SetPosition2D(position);
        RunFor(0.1f);
    }
    // Walks up and presses the use key.
    void Use(Ref<SceneObject> object, Vec2 side = {0.6f, 0}) {
        StandAt({3, 3});
        StandAt(object->Position2D() + side);
        Tap(Key::e);
    }

    static void Empower(std::string_view modifier) {
        Prefs::SetInt("ObsidianTowerMode", 1);
        Prefs::SetInt(Format("towerMods_{0}", modifier), 3);
    }
    static int DropsInSight() { return Count(Scene::FindComponents<ItemDrop>()); }

private:
    int things_ = 0;
};

}  // namespace gloam
