// The minimap's fog of war. A camera that never clears draws a mask around every hero into the fog's picture, so what
// was once uncovered stays so for the rest of the floor.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AutoClearRT;
class FollowForCharacter;
class RenderTexture;

class MinimapFowController : public Component {
public:
    static inline Ref<MinimapFowController> Instance;

    Ref<FollowForCharacter> _fowMaskPrefab;
    Ref<SceneObject> _minimapFowLayer;  // Lays the picture over the map.
    Ref<AutoClearRT> _autoClear;        // On the fog's camera.
    std::vector<Ref<FollowForCharacter>> fowMasks;

    void ShowFow(bool show);
    void SaveMinimap() const;
    // A saved fog is used once; a damaged one is dropped.
    void LoadMinimap();
    static void ClearSavedMinimap();

    void OnCreate() override;
    void OnFrame() override;

private:
    Shared<RenderTexture> Picture() const;
};

}  // namespace gloam
