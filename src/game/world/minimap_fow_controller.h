// The minimap's fog of war.
#pragma once

#include "game/core/file_based_prefs.h"
#include "platform/scene/scene.h"

namespace gloam {

class MinimapFowController : public Component {
public:
    static inline Ref<MinimapFowController> Instance;

    static void ClearSavedMinimap() { FileBasedPrefs::DeleteKey("savedMinimap"); }

    // TODO(world): the fog.
    void ShowFow(bool /*show*/) {}
    void LoadMinimap() {}
};

}  // namespace gloam
