/*
 * Gives each hero in the player list a mask that follows it, and carries the uncovered map over a
 * save. The fog exists only as the picture of its camera: SaveMinimap turns that into PNG and
 * Base64 text in the preferences, and LoadMinimap writes it back and deletes the stored copy.
 */
#include "game/world/minimap_fow_controller.h"

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/ui/auto_clear_rt.h"
#include "game/world/followers.h"
#include "platform/render/camera.h"

namespace gloam {
namespace {

constexpr char kSavedFogKey[] = "savedMinimap";

// A DataError from either decoding step becomes an empty result, so damaged text does not stop the
// loading.
std::optional<Bitmap> Decode(const std::string& text) {
    try {
        return Bitmap::FromPng(FromBase64(text));
    } catch (const DataError&) {
        return {};
    }
}

}  // namespace

REFLECT(MinimapFowController, Component) {
    constexpr int kBeforeTheFloorAndTheBar = -50;
    type.Order(kBeforeTheFloorAndTheBar);
    FIELDS(_fowMaskPrefab, _minimapFowLayer, _autoClear);
}

void MinimapFowController::OnCreate() {
    // A second controller removes its whole object, and the first stays in charge.
    if (Instance) return Destroy(Owner());
    Instance = this;
}

// Online, heroes arrive at any time.
void MinimapFowController::OnFrame() {
    if (!GameManager::Instance) return;
    for (const Ref<Character>& hero : GameManager::Instance->playerList) {
        // Called only after the null test in the next statement has passed, so hero can be
        // dereferenced here.
        const auto followsHero = [&](Ref<FollowForCharacter> mask) { return mask->target == hero->Owner(); };
        if (!hero || std::ranges::any_of(fowMasks, followsHero)) continue;
        // The target set here is what the search above finds in the next frame, which keeps it to
        // one mask for each hero.
        fowMasks.emplace_back(Instantiate(_fowMaskPrefab, hero->Position(), 0, Owner()))->SetTarget(hero->Owner());
    }
}

void MinimapFowController::ShowFow(bool show) {
    if (_minimapFowLayer) _minimapFowLayer->SetActive(show);
}

Shared<RenderTexture> MinimapFowController::Picture() const {
    return _autoClear ? _autoClear->GetComponent<Camera>()->target : nullptr;
}

void MinimapFowController::SaveMinimap() const {
    // With no picture the bitmap is empty, and an earlier saved fog is left in place.
    const Bitmap fog = Picture() ? Picture()->Read() : Bitmap();
    if (!fog.Empty()) FileBasedPrefs::SetString(kSavedFogKey, ToBase64(fog.ToPng()));
}

void MinimapFowController::LoadMinimap() {
    if (!FileBasedPrefs::HasKey(kSavedFogKey)) return;
    const std::optional<Bitmap> fog = Decode(FileBasedPrefs::GetString(kSavedFogKey));
    // Deleted before the result is checked, so a damaged fog is not tried again at the next load.
    ClearSavedMinimap();
    if (!fog || !Picture()) return Log::Warning("The saved fog of the map is damaged; the floor starts unexplored");
    // Clearing has to stop before the write, or it would wipe the restored fog.
    _autoClear->StopClearing();
    Picture()->Write(*fog);
}

void MinimapFowController::ClearSavedMinimap() {
    FileBasedPrefs::DeleteKey(kSavedFogKey);
}

}  // namespace gloam
