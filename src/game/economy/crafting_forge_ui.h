// The forge screen.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SO_Item;

class CraftingForgeUI : public Component {
public:
    static inline Ref<CraftingForgeUI> Instance;

    Ref<SceneObject> UI;

    bool IsShowing() const { return UI && UI->ActiveInHierarchy(); }

    // TODO(economy): the screen.
    void ReturnItem(Shared<SO_Item> /*item*/, bool /*wasEquiped*/) {}
    void Show(int /*playerID*/) {}

    void OnCreate() override { Instance = this; }
};

}  // namespace gloam
