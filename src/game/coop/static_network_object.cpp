/*
 * Settles at the first frame who keeps a scene object, and copies the moving parts of one from its
 * owner to the other peers. On the owner, OnSimulateOwner writes the parts' activity and local
 * transforms into a replicated array; elsewhere a callback on that array applies them to the local
 * parts. A part and its slot are matched by index alone, so customObjectsArray must list the same
 * parts in the same order on every peer.
 */
#include "game/coop/static_network_object.h"

#include "game/coop/hand_over.h"
#include "game/saving/saving_object.h"
#include "game/world_objects/trap_enable_disable.h"
#include "platform/animation/clip_player.h"
#include "platform/replication/network.h"

namespace gloam {

namespace {
// Each index into customObjectsArray is also used on the replicated array, so the list's length
// has to be bounded.
constexpr int kMostParts = 8;
}

REFLECT(StaticNetworkObject, NetBehaviour) {
    FIELDS(instantiateOnAwake);
    type.Order(kHandOverOrder);
}

REFLECT(StaticObjectCustomController, StaticNetworkObject) {
    FIELDS(disableAnimations, disableEnabledTrap, customObjectsArray);
    type.Order(kHandOverOrder);
}

REFLECT(NetPrefabReplacer, NetListener) {}

void StaticNetworkObject::OnFirstFrame() {
    if (!hand_over::IsDue(*this)) return;
    // Only the host goes on to share the object; a client merely switches its own copy off.
    if (!Network::IsHost()) return Owner()->SetActive(false);
    try {
        // Having a parent counts the same as having instantiateOnAwake set.
        hand_over::Share(Owner(), instantiateOnAwake || Owner()->Parent());
    } catch (const std::exception& failure) {
        Log::Error("CAN'T INST STATIC OBJ [{0}]\n{1}", Owner()->TemplatePath(), failure.what());
    }
}

void StaticObjectCustomController::Validate() const {
    if (Count(customObjectsArray) > kMostParts) throw DataError(Format("at most {0} parts can move", kMostParts));
}

void StaticObjectCustomController::OnAttached() {
    // The parts of a copy are moved by the received state, so local animation and trap timers,
    // which could move them too, are stopped only past this point.
    if (IsOwner()) return;
    if (const Ref<ClipPlayer> player = GetComponent<ClipPlayer>(); player && disableAnimations)
        player->SetEnabled(false);
    if (disableEnabledTrap) {
        for (const auto& timer : GetComponentsInChildren<TrapEnableDisable>()) timer->SetEnabled(false);
    }
    Entity()->GetState<IStaticObjectCustomArray>().AddCallback("ObjectsArray[]", [this] { OnObjectsUpdated(); });
}

void StaticObjectCustomController::OnSimulateOwner() {
    for (int index = 0; index < Count(customObjectsArray); ++index) {
        const Ref<SceneObject> part = customObjectsArray[index];
        if (!part) continue;
        CustomObject& sent = Parts()[index];
        sent.ObjectEnabled = part->ActiveInHierarchy();
        // An inactive part sends nothing but its flag; the slot keeps the transform written last.
        if (!sent.ObjectEnabled()) continue;
        sent.ObjectPosition = part->LocalPosition();
        // Brings the angle into a single turn: -90 is sent as 270, and 450 as 90.
        sent.ObjectRotation = Repeat(part->LocalAngle(), 360);
        sent.ObjectScale = part->LocalScale();
    }
}

void StaticObjectCustomController::OnObjectsUpdated() const {
    for (int index = 0; index < Count(customObjectsArray); ++index) {
        const Ref<SceneObject> part = customObjectsArray[index];
        if (!part) continue;
        const CustomObject& received = Parts()[index];
        part->SetActive(received.ObjectEnabled());
        // Asked of the part after SetActive, since an inactive parent still keeps it hidden here,
        // and then its transform is left alone.
        if (!part->ActiveInHierarchy()) continue;
        part->SetLocalPosition(received.ObjectPosition());
        part->SetLocalAngle(received.ObjectRotation());
        part->SetLocalScale({received.ObjectScale().XY(), 1});
    }
}

void NetPrefabReplacer::OnLocalSceneLoaded(const std::string& /*scene*/) {
    Owner()->SetActive(false);
    if (!Network::IsHost() || !GetComponent<SavingObject>()) return;
    const Ref<SceneObject> source = hand_over::SavedTemplate(*Owner());
    if (!source) return Log::Error("{0} names no networked template", Owner()->Path());
    Network::Instantiate(source, Position(), Owner()->Angle());
}

}  // namespace gloam
