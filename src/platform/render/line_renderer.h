// Ribbons: a line through given points (beams, chains, legs) and the trail behind a moving object.
#pragma once

#include <span>
#include <vector>

#include "platform/render/renderer.h"

namespace gloam {

class RibbonRenderer : public Renderer {
public:
    Shared<Sprite> sprite;  // Its x runs along the ribbon; without one the ribbon is plain colour.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    bool tiled = false;  // The sprite repeats every unit of length instead of stretching over the whole.
    Vec2 textureScale{1, 1};
    Vec2 textureOffset;

protected:
    Rect BoundsOf(std::span<const Vec2> worldPoints) const;
    void DrawRibbon(Batch& batch, std::span<const Vec2> worldPoints, bool closed) const;
};

class LineRenderer : public RibbonRenderer {
public:
    std::vector<Vec3> points;
    bool worldSpace = true;  // Otherwise the points move with the object.
    bool loop = false;

    // Grows the line when the index lies beyond its end.
    void SetPoint(int index, Vec3 point);

    Rect Bounds() const override;
    void Draw(Batch& batch) override;

private:
    std::vector<Vec2> WorldPoints(const Affine& toWorld) const;
};

// Starts at the object and ends where the object was `seconds` ago.
class TrailRenderer : public RibbonRenderer {
public:
    float seconds = 0.3f;
    float minStep = 0.05f;  // The distance between two remembered points.
    bool emitting = true;

    void Clear() { marks_.clear(); }

    void OnLateFrame() override;
    void OnDisable() override;
    Rect Bounds() const override;
    void Draw(Batch& batch) override;

private:
    struct Mark {
        Vec2 position;
        float time;
    };

    std::vector<Vec2> WorldPoints(const Affine& toWorld) const;

    std::vector<Mark> marks_;  // Oldest first.
};

}  // namespace gloam
