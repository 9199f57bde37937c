// The bestiary's screen, in the base and on the world map.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class BestiaryUI : public Component {
public:
    static inline Ref<BestiaryUI> Instance;

    // TODO(world): the screen.
    static bool IsOpen() { return false; }
    void ShowBestiary() {}
    void ShowBestiary(const std::string& /*creatureID*/) {}
    void HideBestiary() {}
};

}  // namespace gloam
