/*
 * Draws up to two player views with one camera and lets a material on the main camera combine
 * them. Each late frame the players' world positions are turned into places on the screen, then
 * checked for merging, and then rendered. Those steps share the position arrays, mergeRatio and
 * activePlayers, so their order matters. The component moves its own object to aim the camera at
 * each view.
 */
#include "game/ui/voronoi_split.h"

#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace gloam {
namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr float kMergedBelow = 1;
constexpr float kSplitAbove = 2;
constexpr float kScreenHeightPerLineWidth = 200;

float Aspect() {
    return static_cast<float>(Screen::Width()) / Screen::Height();
}

}  // namespace

// Added to the main camera, whose picture it replaces.
class VoronoiBlend : public ImageEffect {
public:
    Shared<Material> material;

    void Apply(const RenderTexture& source, RenderTexture& destination) override {
        Blit(source, destination, material.Get());
    }
};

REFLECT(VoronoiBlend, ImageEffect) {}

REFLECT(VoronoiSplit, Component) {
    FIELDS(MainCamera, PlayerCamera, SplitMaterial, LineColor, EnableFXAA, EnableMerging, PlayerCount, Players);
}

void VoronoiSplit::OnCreate() {
    for (Shared<RenderTexture>& view : views_) view = RenderTexture::Create(Screen::Size());
    // Works on a copy, so textures and values set at run time stay out of the shared asset.
    SplitMaterial = SplitMaterial.Clone();
    SplitMaterial->textures = {{"_PrimaryTex", views_[0]}, {"_SecondaryTex", views_[1]}};
    // Render drives this camera by hand, once per view, so it must not draw by itself as well.
    PlayerCamera->SetEnabled(false);
    const Ref<VoronoiBlend> blend = MainCamera->Owner()->AddComponent<VoronoiBlend>();
    blend->material = SplitMaterial;
    blend_ = blend;
}

void VoronoiSplit::OnLateFrame() {
    LimitPlayerCount();
    // Stands in when there is no first player: the view then stays where this object is.
    worldPositions[0] = Position2D();
    for (int i = 0; i < MAX_PLAYERS && i < Count(Players); ++i) {
        if (Players[i]) worldPositions[i] = Players[i]->Position2D();
    }
    normalizedPositions.fill(kMiddle);
    mergeRatio = 0;
    activePlayers = std::max(PlayerCount, 1);
    if (activePlayers == MAX_PLAYERS) {
        Normalize();
        Merge();
    }
    Render();
}

// The lowered count is written back, so the warning does not return every frame.
void VoronoiSplit::LimitPlayerCount() {
    if (PlayerCount > Count(Players)) {
        Log::Warning(
            "PlayerCount ({0}) is higher than number of players in Players ({1}) array. Setting PlayerCount to {1}.",
            PlayerCount, Count(Players));
        PlayerCount = Count(Players);
    }
    if (PlayerCount > MAX_PLAYERS) {
        Log::Warning("Voronoi split screen doesn't support more than {0} players right now. Setting PlayerCount to {0}",
                     MAX_PLAYERS);
        PlayerCount = MAX_PLAYERS;
    }
}

// Fits the smallest box of the screen's shape round both players.
void VoronoiSplit::Normalize() {
    const Vec2 apart = worldPositions[1] - worldPositions[0];
    const float height = std::max(std::abs(apart.y), std::abs(apart.x) / Aspect());
    // Players on the same spot both keep the middle, which also avoids dividing by zero.
    if (height == 0) return;
    const Vec2 half{apart.x / (height * Aspect()) / 2, apart.y / height / 2};
    // With an aspect of 2 and players (8, 2) apart, the height is 4 and half is (0.5, 0.25), which
    // puts them at (0, 0.25) and (1, 0.75).
    normalizedPositions = {kMiddle - half, kMiddle + half};
}

void VoronoiSplit::Merge() {
    const float onScreen =
        ((normalizedPositions[1] - normalizedPositions[0]) * MainCamera->orthographicSize).SqrLength();
    // Players on one spot merge even with merging disabled, as no line can be drawn between equal
    // points.
    if (!EnableMerging && onScreen > 0) return;
    const float ratio = onScreen > 0 ? SqrDistance(worldPositions[0], worldPositions[1]) / onScreen : 0;
    if (ratio > kSplitAbove) return;
    mergedPosition = (worldPositions[0] + worldPositions[1]) / 2;
    // Both sides of the ratio are squared distances. At 1.5 the views are half way together; from
    // 1 down they coincide, and a single view is drawn.
    mergeRatio = Clamp01(kSplitAbove - ratio);
    if (ratio <= kMergedBelow) activePlayers = 1;
}

Vec2 VoronoiSplit::ViewCentre(int player) const {
    // Pushes the camera away from the player's side, so the player appears within their own half.
    // For a lone player the shift is zero.
    const Vec2 shift = (kMiddle - normalizedPositions.at(player)) * Vec2(Aspect(), 1) * MainCamera->orthographicSize;
    return Lerp(worldPositions[player] + shift, mergedPosition, mergeRatio);
}

void VoronoiSplit::Render() {
    PlayerCamera->orthographicSize = MainCamera->orthographicSize;
    for (int player = 0; player < activePlayers; ++player) {
        // Set every frame, so the views follow a change of screen size.
        views_[player]->size = Screen::Size();
        PlayerCamera->target = views_[player];
        Owner()->SetPosition2D(ViewCentre(player));
        PlayerCamera->Render();
    }
    // Covers absent players too, so that the last component, 1 for a drawn view and 0 otherwise,
    // never lingers from an earlier frame.
    for (int player = 0; player < MAX_PLAYERS; ++player) {
        const Vec2 pixels = normalizedPositions[player] * Screen::Size().ToVec2();
        SplitMaterial->vectors[Format("_Player{0}Pos", player + 1)] = {pixels.x, pixels.y, 0,
                                                                       player < activePlayers ? 1.f : 0.f};
    }
    SplitMaterial->vectors["_LineColor"] = LineColor;
    SplitMaterial->floats["_LineThickness"] = Screen::Height() / kScreenHeightPerLineWidth;
    SplitMaterial->floats["_Softness"] = EnableFXAA ? 1 : 0;
}

}  // namespace gloam
