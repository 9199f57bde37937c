/*
 * Carries the uses of an object, and one flag of it, between peers. SendEvent_UO sends a use as an
 * event; OnEvent then flips a torch's flag, turns stairs into a vote, or performs or merely shows
 * the use, as whoCanUse decides. CustomBool stands for needKey on a door, active on a torch and
 * the way back on a gate. OnAttached offers the object's own value to the state, and
 * UpdateCustomBool brings later changes back to the object.
 */
#include "game/coop/usable_object_network_controller.h"

#include "game/coop/dungeon_network_manager.h"
#include "game/coop/hand_over.h"
#include "game/core/game_manager.h"
#include "game/net_schema/net_events.h"
#include "game/world_objects/rearming_mechanism.h"
#include "game/world_objects/uo_door.h"
#include "game/world_objects/uo_move_to_location.h"
#include "game/world_objects/uo_stairs.h"
#include "game/world_objects/uo_torch.h"
#include "game/world_objects/usable_object.h"
#include "platform/replication/network.h"

namespace gloam {

REFLECT_ENUM(UsableObjectNetworkController::WhoCanUse, All, OnlyServer, OnlyClient, OnlyUser);

REFLECT(UsableObjectNetworkController, NetBehaviour) {
    FIELDS(customUO, instantiateOnAwake, whoCanUse);
    type.Order(kHandOverOrder);
}

// An object set in customUO takes precedence over the one on the same scene object.
Ref<UsableObject> UsableObjectNetworkController::Target() const {
    return customUO ? customUO : GetComponent<UsableObject>();
}

// Null when there is no usable object, which OnEvent checks before it does anything else.
Ref<IUO> UsableObjectNetworkController::Kind() const {
    return Target() ? Target()->_IUO : nullptr;
}

void UsableObjectNetworkController::OnFirstFrame() {
    if (!hand_over::IsDue(*this)) return;
    // A client destroys its scene copy here, where StaticNetworkObject only deactivates it.
    if (!Network::IsHost()) return Destroy(Owner());
    hand_over::Share(Owner(), instantiateOnAwake);
}

void UsableObjectNetworkController::OnAttached() {
    // Registered ahead of the early return, so it is in place for every kind; UpdateCustomBool
    // does nothing for kinds without a flag.
    State().AddCallback("CustomBool", [this] { UpdateCustomBool(); });
    const Ref<UO_Door> door = Kind().As<UO_Door>();
    const Ref<UO_Torch> torch = Kind().As<UO_Torch>();
    // For a gate the flag says that it leads back: a scene sets that on a copy of the gate into the camp.
    const Ref<UO_Move_to_Location> gate = Kind().As<UO_Move_to_Location>();
    if (!door && !torch && !gate) return;
    // A reference into the object itself, so assigning to it below changes the door or the torch.
    bool& flag = door ? door->needKey : torch ? torch->active : gate->_returnToDungeon;
    State().CustomBool = flag;
    // Takes over whatever the state holds after the assignment, which need not be the value just
    // offered. A gate is left out: its changes go through LeadsBack.
    if (!gate) flag = State().CustomBool();
}

void UsableObjectNetworkController::UpdateCustomBool() {
    if (const Ref<UO_Door> door = Kind().As<UO_Door>()) door->needKey = State().CustomBool();
    if (const Ref<UO_Torch> torch = Kind().As<UO_Torch>()) torch->Initialize(State().CustomBool());
    if (const Ref<UO_Move_to_Location> gate = Kind().As<UO_Move_to_Location>()) gate->LeadsBack(State().CustomBool());
}

void UsableObjectNetworkController::SendEvent_UO() {
    Log::Info("UsableObjectNetworkController ({0}): SendEvent_UO()", Owner()->Name());
    if (IsAttached()) Event_OnUseUO::Create(Entity())->Send();
}

void UsableObjectNetworkController::OnEvent(const Event_OnUseUO& event) {
    if (!Kind()) return;
    // Has to come before ShowUsed, which reads this flag to choose between Initialize(true) and
    // OnUseDisable.
    if (Kind().As<UO_Torch>()) State().CustomBool = !State().CustomBool();
    // Stairs leave here, so whoCanUse has no say over them.
    if (Kind().As<UO_Stairs>()) return CallVote(event.FromSelf());
    Performs(event.FromSelf()) ? Target()->OnUseRPC() : ShowUsed();
}

// The check for the fallen comes first, so a refused use neither spends the button nor reaches
// NextFloor. The button is used only on the peer that sent the event, while NextFloor is called
// wherever the event arrives and a manager exists.
void UsableObjectNetworkController::CallVote(bool usedHere) const {
    if (DungeonNetworkManager::WouldAbandonFallen()) return DungeonNetworkManager::ShowNeedCleared(Position2D());
    if (usedHere) GameManager::Instance->UseCustomButton();
    if (DungeonNetworkManager::Instance) DungeonNetworkManager::Instance->NextFloor();
}

bool UsableObjectNetworkController::Performs(bool usedHere) const {
    switch (whoCanUse) {
        case WhoCanUse::OnlyServer: return Network::IsHost();
        case WhoCanUse::OnlyClient: return Network::IsClient();
        case WhoCanUse::OnlyUser: return usedHere;
        default: return true;
    }
}

// Reached only from OnEvent, after Kind() was found to be set; the last branch relies on that. A
// torch is asked about first because it alone can be switched either way.
void UsableObjectNetworkController::ShowUsed() {
    if (const Ref<UO_Torch> torch = Kind().As<UO_Torch>()) {
        State().CustomBool() ? torch->Initialize(true) : torch->OnUseDisable();
    } else if (const Ref<RearmingMechanism> mechanism = Kind().As<RearmingMechanism>()) {
        mechanism->OnUseDisable();
    } else {
        Kind()->DisableIUO();
    }
}

}  // namespace gloam
