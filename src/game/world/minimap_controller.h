// The map of the floor: a camera that sees only map tiles and icons, its zoom, and the panning of the full map.
#pragma once

#include "platform/widgets/pointer.h"

namespace gloam {

class Camera;
class FollowForCharacter;

class MinimapController : public Component {
public:
    static inline Ref<MinimapController> Instance;

    // Half the view's height, in cells.
    float minFov = 8, maxFov = 17, currentFov = 11;
    // Of the picture, in pixels.
    Vec2i smallSize{384, 384}, fullSize{1280, 768};
    bool fullscreen = false;

    void ButtonZoomIn() { ZoomTo(currentFov - 1); }
    void ButtonZoomOut() { ZoomTo(currentFov + 1); }
    void SetFov(int fov) { ZoomTo(fov); }
    // Shows the whole floor.
    void SetFov();
    float GetFOV() const { return currentFov; }
    void UpdateMapBorder(bool useClamp);

    Ref<FollowForCharacter> ffc() const;
    void EnableFollow(bool follow);
    void Follow(Ref<SceneObject> hero);
    // The camera draws only while its tab or the full map is open.
    void SetWatched(bool watched);

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void ZoomTo(float fov);
    Routine AwaitFloor();

    Ref<Camera> cam_;
    bool watched_ = false;
};

// On the full map's picture: pans and zooms it.
class MinimapMove : public Component, public PointerListener {
public:
    float translateSpeed = 0.04f;  // Cells to a pixel of drag.

    void Move(float x, float y);

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDrag(const PointerEvent& event) override;

private:
    Ref<SceneObject> map_;
    Vec2 minPosition_, maxPosition_;
};

// The colours in which the map is drawn, kept with it for reference.
class Minimap : public Component {
public:
    Color BG_color, Floor_color, Wall_color;
};

}  // namespace gloam
