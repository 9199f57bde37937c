// The heads-up list of those who fight on the player's side: pets, summons and other players' heroes.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Creature;
class Image;
class Label;
class Sprite;

// One row.
class PetUI_stats : public Component {
public:
    Ref<Image> background, icon, hp_bar, mp_bar;
    Ref<Label> lvl;
    Ref<Creature> creature;

    void SetCreature(Ref<Creature> shown, Shared<Sprite> picture);
    void UpdateLvl();
    void SetBackgroundColor(Color color);
    // The camera visits the creature while its row is held.
    void OnPressed();
    void OnEndPressed();

    void OnPhysicsStep() override;
    void OnDisable() override { OnEndPressed(); }
};

class PetUI_container : public Component {
public:
    Ref<PetUI_stats> PetUI_prefab;
    Ref<SceneObject> container;
    std::vector<Ref<PetUI_stats>> pets;

    void Init();
    void AddCompanion(Ref<Creature> creature, Shared<Sprite> icon);
    void OnDie(Ref<Creature> creature);
    // Removes the rows whose creatures are gone.
    void CheckComp();
    void UpdateCreatureColor(Ref<Creature> creature, Color color);
    void UpdateCreatureLvl(Ref<Creature> creature);

private:
    Ref<PetUI_stats> RowOf(Ref<Creature> creature) const;
};

}  // namespace gloam
