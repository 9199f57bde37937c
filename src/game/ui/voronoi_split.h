// A split screen whose divider turns with the players: each sees the half of the screen that is nearer to them, and
// the two views glide into one as they meet. It stands beside the camera that draws each player's view.
#pragma once

#include "platform/render/image_effects.h"

namespace gloam {

class Camera;

class VoronoiSplit : public Component {
public:
    static constexpr int MAX_PLAYERS = 2;

    Ref<Camera> MainCamera;  // Gives the size of the view, and shows the result.
    Ref<Camera> PlayerCamera;
    Shared<Material> SplitMaterial;  // Puts the two views together and draws the line.
    Color LineColor = colors::kBlack;
    bool EnableFXAA = true;  // Softens the line's edges.
    bool EnableMerging = true;
    int PlayerCount = 0;
    std::vector<Ref<SceneObject>> Players;

    // Worked out every frame.
    std::array<Vec2, MAX_PLAYERS> worldPositions;
    std::array<Vec2, MAX_PLAYERS> normalizedPositions;  // Shares of the screen.
    Vec2 mergedPosition{0.5f, 0.5f};
    float mergeRatio = 1;
    int activePlayers = MAX_PLAYERS;

    // Where the camera stands for that player's view.
    Vec2 ViewCentre(int player) const;

    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override { Destroy(blend_); }

private:
    void LimitPlayerCount();
    void Normalize();
    void Merge();
    void Render();

    std::array<Shared<RenderTexture>, MAX_PLAYERS> views_;
    Ref<ImageEffect> blend_;
};

}  // namespace gloam
