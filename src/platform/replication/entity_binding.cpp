/*
 * Moves values between an entity's object and its replicated state, in one direction per peer. On
 * the owner, Capture reads transforms and animator parameters into the properties, while triggers
 * are recorded by a listener as they fire. On other peers, Play writes the properties back,
 * gliding transforms and floats from what is shown towards what was received. Both work through
 * tracks_, whose property pointers belong to the state that the binding shares.
 */
#include "platform/replication/entity_binding.h"

#include "platform/animation/animator.h"
#include "platform/replication/net_codec.h"

namespace gloam {
namespace {

// 2.5 * 0.04 = 0.1 seconds, two and a half send intervals.
constexpr float kGlideSeconds = 2.5f * kNetSendSeconds;

NetPose PoseOf(const NetProperty& property) {
    // A float travels as the x of a pose, so that Glide serves both; a value that is neither float
    // nor pose gives a default pose.
    if (const float* number = std::get_if<float>(&property.Value())) return {{*number, 0}};
    const NetPose* pose = std::get_if<NetPose>(&property.Value());
    return pose ? *pose : NetPose();
}

// Floats are stored as they will arrive, so a change too small to be seen sends nothing.
void CaptureParameter(NetProperty& property, const Animator& animator) {
    // A trigger matches none of these kinds and is left to WatchTriggers.
    const NetRow& row = property.Row();
    if (row.kind == NetKind::boolean) property.Write(animator.GetBool(row.name));
    if (row.kind == NetKind::integer) property.Write(animator.GetInteger(row.name));
    if (row.kind == NetKind::real) property.Write(wire::AsReceived(animator.GetFloat(row.name), row.packing));
}

}  // namespace

EntityBinding::EntityBinding(Ref<NetEntity> entity, std::shared_ptr<NetState> state)
    : entity_(entity), state_(std::move(state)) {
    for (const Ref<NetBehaviour>& behaviour : entity->GetComponentsInChildren<NetBehaviour>(Inactive::Include)) {
        // The search also reaches entities nested below this one, whose behaviours belong to their
        // own bindings.
        if (behaviour->Entity() == entity) behaviours_.push_back(behaviour);
    }
    for (NetProperty* property : state_->Properties()) {
        const NetRow& row = property->Row();
        if (!row.animated && row.kind != NetKind::transform) continue;
        const NetPose pose = PoseOf(*property);
        // All three poses begin at the present value, so nothing glides in from zero. Likewise a
        // trigger that had fired 3 times before the binding was made does not fire again for
        // those.
        Track& track = tracks_.emplace_back(Track{property, pose, pose, pose});
        if (row.kind == NetKind::trigger) track.firings = std::get<int>(property->Value());
    }
}

EntityBinding::~EntityBinding() {
    if (watched_) watched_->triggered.StopListening(entity_);
}

void EntityBinding::TellAll(const std::function<void(NetBehaviour&)>& call) const {
    for (const Ref<NetBehaviour>& behaviour : behaviours_) {
        if (behaviour) behaviour->Guarded([&] { call(*behaviour); });
    }
}

void EntityBinding::TellRunning(const std::function<void(NetBehaviour&)>& call) const {
    TellAll([&](NetBehaviour& behaviour) {
        // Asked just before each call, so a behaviour that an earlier call disabled is passed
        // over.
        if (behaviour.IsActiveAndEnabled()) call(behaviour);
    });
}

void EntityBinding::Capture() {
    const Ref<Animator> animator = state_->GetAnimator();
    // The animator may appear or be replaced after the binding is made, so the listener follows
    // it.
    if (animator && animator != watched_) WatchTriggers(*animator);
    for (const Track& track : tracks_) {
        if (track.property->Row().kind == NetKind::transform) {
            static_cast<NetTransform*>(track.property)->Capture();
        } else if (animator) {
            CaptureParameter(*track.property, *animator);
        }
    }
}

// A trigger may be set and consumed between two steps, so it cannot be polled like the other parameters.
void EntityBinding::WatchTriggers(Animator& animator) {
    if (watched_) watched_->triggered.StopListening(entity_);
    watched_ = &animator;
    // The listener holds the state rather than the binding, and is registered under the entity,
    // which is how the destructor removes it.
    animator.triggered.Listen(entity_, [state = state_](std::string_view name) {
        NetProperty* property = state->FindProperty(name);
        if (!property || property->Row().kind != NetKind::trigger || !property->Row().animated) return;
        static_cast<NetAnimatedTrigger*>(property)->RecordFiring();
    });
}

void EntityBinding::Play(float seconds) {
    const Ref<Animator> animator = state_->GetAnimator();
    for (Track& track : tracks_) {
        // A property that was never written leaves the object as it stands on this peer.
        if (!track.property->WasWritten()) continue;
        if (track.property->Row().kind == NetKind::transform) {
            static_cast<NetTransform*>(track.property)->Show(Glide(track, PoseOf(*track.property), seconds));
        } else if (animator) {
            PlayParameter(track, *animator, seconds);
        }
    }
}

void EntityBinding::PlayParameter(Track& track, Animator& animator, float seconds) {
    const NetRow& row = track.property->Row();
    const NetValue& value = track.property->Value();
    switch (row.kind) {
        case NetKind::boolean: return animator.SetBool(row.name, std::get<bool>(value));
        case NetKind::integer: return animator.SetInteger(row.name, std::get<int>(value));
        case NetKind::real:
            return animator.SetFloat(row.name, Glide(track, PoseOf(*track.property), seconds).position.x);
        default:
            // A trigger's value counts its firings. A step from 3 to 5 between two calls sets the
            // trigger once.
            if (std::exchange(track.firings, std::get<int>(value)) != std::get<int>(value))
                animator.SetTrigger(row.name);
    }
}

NetPose EntityBinding::Glide(Track& track, const NetPose& received, float seconds) {
    if (received != track.to) {
        const float snap = track.property->Row().snap;
        // A changed jump mark or a distance beyond the row's snap goes to the target at once. Only
        // position is measured, so a turn alone glides.
        const bool jumps = received.jumps != track.to.jumps || Distance(received.position, track.shown.position) > snap;
        // Starts from what is shown, not from the old target, so a value arriving in mid-glide
        // causes no hop. From 0 to 10 within the snap, 0.04 seconds bring the progress to 0.4 and
        // the value to 4.
        track.from = track.shown;
        track.to = received;
        track.progress = jumps ? 1 : 0;
    }
    track.progress += seconds / kGlideSeconds;
    // Returns the target itself, free of rounding from the interpolation.
    if (track.progress >= 1) return track.shown = track.to;
    track.shown.position = Lerp(track.from.position, track.to.position, track.progress);
    track.shown.angle = LerpAngle(track.from.angle, track.to.angle, track.progress);
    return track.shown;
}

}  // namespace gloam
