#include "game/world_objects/uo_door.h"

#include "game/actors/feedback.h"
#include "game/net_schema/net_states.h"
#include "game/world_objects/container.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/usable_object.h"
#include "platform/replication/net_entity.h"

namespace gloam {
namespace {

constexpr int kOpenedDoorsLayer = 10;

}  // namespace

REFLECT(UO_Door, IUO) {
    FIELDS(opened, needKey, changeLayerAfterUse, Opened, Closed, contForSecretTiles);
    METHODS(OnUseRPC, ChangeNeedKeyState);
}

void UO_Door::OnStay() {
    if (UO && !Condition({})) UO->WithdrawButton();
}

void UO_Door::OnUseRPC() {
    if (needKey) return;
    opened = !opened;
    UpdateDoor();
}

void UO_Door::UpdateDoor() {
    feedback::Show(Opened, opened);
    feedback::Show(Closed, !opened);
    if (Closed && std::exchange(changeLayerAfterUse, false)) Closed->SetLayer(kOpenedDoorsLayer);
    if (opened && contForSecretTiles) contForSecretTiles->ShowSecretTiles(false);
}

void UO_Door::ChangeNeedKeyState(bool locked) {
    needKey = locked;
    if (const Ref<NetEntity> entity = AttachedEntity(); entity && entity->IsOwner()) {
        entity->GetState<IUsableObjectState>().CustomBool = locked;
    }
}

}  // namespace gloam
