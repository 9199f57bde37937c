// Ties one entity's state to its object: the owner's transforms and animator are read into the state, and on other
// peers the state is played back on them.
#pragma once

#include "platform/replication/net_listener.h"
#include "platform/replication/net_state.h"

namespace gloam {

// How often changes are sent. Other peers glide over a few such intervals, which hides a late or lost packet.
constexpr float kNetSendSeconds = 0.04f;

class EntityBinding {
public:
    EntityBinding(Ref<NetEntity> entity, std::shared_ptr<NetState> state);
    EntityBinding(const EntityBinding&) = delete;
    ~EntityBinding();

    Ref<NetEntity> Entity() const { return entity_; }
    NetState& State() const { return *state_; }

    // Calls each of the entity's behaviours, or only those that are enabled and active.
    void TellAll(const std::function<void(NetBehaviour&)>& call) const;
    void TellRunning(const std::function<void(NetBehaviour&)>& call) const;

    // On the owner.
    void Capture();
    // On the other peers.
    void Play(float seconds);

private:
    // A property on its way from the value last shown to the one last received. A float uses the pose's x.
    struct Track {
        NetProperty* property;
        NetPose from = {};
        NetPose shown = {};
        NetPose to = {};
        float progress = 1;
        int firings = 0;
    };

    static NetPose Glide(Track& track, const NetPose& received, float seconds);
    void WatchTriggers(Animator& animator);
    void PlayParameter(Track& track, Animator& animator, float seconds);

    Ref<NetEntity> entity_;
    std::shared_ptr<NetState> state_;
    std::vector<Ref<NetBehaviour>> behaviours_;
    std::vector<Track> tracks_;  // the transforms and the animated properties
    Ref<Animator> watched_;
};

}  // namespace gloam
