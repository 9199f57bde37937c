// The editor's camera: the right button or two fingers pan it, the wheel or a pinch zooms.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Camera;
struct Touch;

class InEditor_CameraController : public Component {
public:
    static inline Ref<InEditor_CameraController> Instance;

    Ref<Camera> cam;
    float drag_speed = 3, zoom_speed = 3, zoomMin = 1, zoomMax = 20;

    void OnCreate() override;
    void OnFrame() override;
    void SetZoomMax(float value) { zoomMax = value; }
    void Show(Vec2 centre, float size);

private:
    void FollowMouse();
    void FollowFingers(const Touch& first, const Touch& second);
    void Pan(Vec2 pixels, float speed);
    void Zoom(float change);

    Vec2 lastDragPosition_;
};

}  // namespace gloam
