// An image that shows a kind of creature whole, as its template stands, turned to face the viewer.
#pragma once

#include "platform/widgets/image.h"

namespace gloam {

class Creature;

class CreaturePicture : public Image {
public:
    // A kind that has a picture of its own for lists shows that instead.
    void Show(const Creature& kind);
    // A plain picture in its place.
    void Show(Shared<Sprite> picture);
    bool Empty() const { return !sprite && parts_.empty(); }

    void Paint(Painter& painter, Rect box) override;

private:
    struct Part {
        Shared<Sprite> sprite;
        Color color;
        Affine pose;
        int order = 0;
    };

    void Collect(const SceneObject& object, const Affine& parentPose);

    std::vector<Part> parts_;
    Rect bounds_;
};

}  // namespace gloam
