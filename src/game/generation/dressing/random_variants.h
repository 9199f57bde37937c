// Small components that make each copy of a template a little different. Each acts once, on its own object.
#pragma once

#include "game/generation/generation_records.h"

namespace gloam {

class Sprite;
class SpriteRenderer;

// Keeps its object only by chance.
class ObjectWithChance : public Component {
public:
    bool onlyIfOtherEffects = false;  // With that setting off, the object always stays.
    float chance = 1;

    void OnCreate() override;
};

// Gives way to one of several templates, on every peer if that is networked.
class RandomObject : public Component {
public:
    std::vector<WeightedRandom_Template> objects;
    bool saveHierarchy = false;

    void OnCreate() override;
};

struct GenerationObject {
    int minDeep = 0;
    Ref<SceneObject> obj;
};

// Becomes one of the variants that the depth allows.
class RandomChest : public Component {
public:
    int defValue = 0;  // Added to the depth.
    std::vector<GenerationObject> objects;
    bool autoInitOnAwake = false;
    bool objectInChilds = false;  // The variants are its children, in the order of `objects`.
    bool resetRotation = false;

    void OnCreate() override;
    void Initialize();

private:
    void KeepOneChild(int depth);

    bool chosen_ = false;
};

// Keeps one child, by weight.
class RandomChild : public Component {
public:
    std::vector<WeightedRandom_Template> objects;

    void OnCreate() override;
};

// Leaves one child active.
class RandomChildNoParams : public Component {
public:
    void OnFirstFrame() override;
};

class RandomSprite : public Component {
public:
    std::vector<Shared<Sprite>> spriteList;
    bool randomOnEnable = false;
    Ref<SpriteRenderer> SR;
    bool changeMask = false;
    Ref<SpriteRenderer> alternative;  // Shows the same entry of `altSpriteList`.
    std::vector<Shared<Sprite>> altSpriteList;

    void OnCreate() override { Randomize(); }
    void OnEnable() override;
    void Randomize();
};

class RandomRotationOnStart : public Component {
public:
    void OnFirstFrame() override;
};

class ResetRotationOnStart : public Component {
public:
    Vec3 rotation;

    void OnFirstFrame() override { Owner()->SetAngle(rotation.z); }
};

class SetChildIndex : public Component {
public:
    bool setAsLast = false;

    void OnFirstFrame() override;
};

}  // namespace gloam
