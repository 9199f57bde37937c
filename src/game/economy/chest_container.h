// The screen of a storage chest.
#pragma once

#include "platform/scene/scene.h"
#include "platform/widgets/control.h"

namespace gloam {

class Character;
class SO_Item;

class ChestContainer : public Component {
public:
    static inline Ref<ChestContainer> Instance;

    Ref<SceneObject> defaultSelected;
    float waitDelay = 0;  // The real time before which input is ignored.

    // TODO(economy): the screen.
    void Initialize(Ref<Character> /*character*/, const std::string& /*chestCustomID*/) {}
    void PutInTheChest_Item(Shared<SO_Item> /*item*/) {}
    void ShowChest_SFX() {}
    void UpdateNavigation(Control::Navigation /*mode*/) {}
    void UpdateSelection() {}

    void OnCreate() override { Instance = this; }
};

}  // namespace gloam
