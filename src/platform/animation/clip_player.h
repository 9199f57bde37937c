// ClipPlayer plays one clip at a time on its object, with a queue: for chests, traps, pickups and panels, which need
// no state machine.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/scene.h"

namespace gloam {

class AnimationClip;

class ClipPlayer : public Component {
public:
    Shared<AnimationClip> clip;                // the default clip
    std::vector<Shared<AnimationClip>> clips;  // further clips that can be played by name
    bool playAutomatically = true;             // plays the default clip whenever the player is enabled
    bool unscaledTime = false;
    float speed = 1;

    ClipPlayer();
    ~ClipPlayer() override;

    // Playing replaces the running clip and empties the queue, but a clip that is already running just goes on.
    // False when the player has no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Plays the clip after those before it have ended, or at once when nothing is playing.
    bool PlayQueued(std::string_view name);
    // Leaves the parts as they are; the next Play starts from the beginning.
    void Stop();
    void Rewind();

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    Shared<AnimationClip> FindClip(std::string_view name) const;

    // Steps the clip by hand; the main loop does it for every enabled player.
    void Advance(float seconds);

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void Validate() const override;

private:
    struct Playback;

    bool PlayClip(const Shared<AnimationClip>& next);
    void Begin(const Shared<AnimationClip>& next);

    std::unique_ptr<Playback> playback_;
};

}  // namespace gloam
