// The parts of a fog that is drawn on a plane by a shader of its own.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Renderer;

// Tells the fog's material where its object is.
class FogOfWarPlayer : public Component {
public:
    Ref<Renderer> FogOfWarRenderer;
    int number = 1;
    Vec3 pos;  // The plane lies along x and z.

    void OnLateFrame() override;
};

// On the fog's camera. A dynamic fog shows only what is uncovered now; any other remembers.
class FogOfWarMode : public Component {
public:
    bool isDynamic = false;

    void OnFirstFrame() override { Start(ChooseClearing()); }

private:
    Routine ChooseClearing();
};

// Gives the MeshRenderer beside it a flat grid.
class CreatePlaneScript : public Component {
public:
    enum class Orientation { Horizontal, Vertical };
    // clang-format off
    enum class AnchorPoint {
        TopLeft, TopHalf, TopRight, RightHalf, BottomRight, BottomHalf, BottomLeft, LeftHalf, Center
    };
    // clang-format on

    int widthSegments = 1, lengthSegments = 1;
    float width = 1, length = 1;
    Orientation orientation = Orientation::Horizontal;
    AnchorPoint anchor = AnchorPoint::Center;
    bool addCollider = false;

    void BuildPlane();

    void OnFirstFrame() override { BuildPlane(); }
};

}  // namespace gloam
