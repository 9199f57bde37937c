// The pets that a hero can own.
#pragma once

#include "game/actors/character_classes.h"
#include "platform/scene/scene.h"

namespace gloam {

class PetsDB : public Component {
public:
    enum class Pets { dog, lynx, golem };

    // TODO(base): the catalogue.
    static Ref<PetsDB> Get() { return {}; }
    Ref<SceneObject> GetPet(Pets /*pet*/) const { return {}; }
    std::optional<Pets> ChosenKind(CharacterClasses /*owner*/) const { return {}; }
    Ref<SceneObject> LoadPet(Pets /*pet*/, bool /*instance*/, CharacterClasses /*owner*/) { return {}; }
};

}  // namespace gloam
