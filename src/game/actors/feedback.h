// How actors show and sound what happens to them. Every call does nothing when its service or its asset is missing, so
// the rules of the game never have to ask.
#pragma once

#include "platform/input/haptics.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;

namespace feedback {

void PlayAt(const Shared<AudioClip>& clip, Vec2 position, float volume = 1);
void PlayAt(const std::vector<Shared<AudioClip>>& clips, Vec2 position, float volume = 1);
// At the sound service's own position.
void PlayNearby(const Shared<AudioClip>& clip);
void PlayNearby(const std::vector<Shared<AudioClip>>& clips);

// A copy of the template that is destroyed after `seconds`.
Ref<SceneObject> SpawnFor(float seconds, Ref<SceneObject> source, Vec3 position, float angle = 0);
Ref<SceneObject> AttachFor(float seconds, Ref<SceneObject> source, Ref<SceneObject> parent);
// One unit nearer the viewer.
inline Vec3 InFrontOf(Vec3 position) {
    return position - Vec3{0, 0, 1};
}
void Show(Ref<SceneObject> object, bool shown);
// Hides and shows the object, which restarts its particles and clips.
void Replay(Ref<SceneObject> object);

// Floating texts over a point of the world: on this screen, in the world, and on the other peers' screens. Peers
// translate a text that is a term.
void Popup(Vec2 position, const std::string& text, Color color, float size = 1, Vec2 screenShift = {});
void WorldPopup(Vec2 position, const std::string& text, Color color, float size = 1);
void PeerPopup(Vec2 position, const std::string& text, Color color);

void Shake(int playerID, float seconds, float strength);
void ShakeAll(float seconds, float strength);
void Rumble(float intensity, float seconds);
// The device's impact and a rumble, if the player allows vibration.
void Impact(HapticPreset preset, float intensity, float seconds);

}  // namespace feedback
}  // namespace gloam
