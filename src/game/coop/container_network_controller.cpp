/*
 * Keeps a container's health the same on all peers and passes hits and lid openings between them.
 * The owner writes the health to the replicated state, and a proxy waits for it before copying it
 * into its containers. Hits travel as events that name a container by its index in conts. A
 * scene's own copy is first handed over to a shared object, or removed.
 */
#include "game/coop/container_network_controller.h"

#include "game/coop/arrow_network_controller.h"
#include "game/coop/hand_over.h"
#include "game/net_schema/net_events.h"
#include "game/world_objects/container.h"
#include "game/world_objects/uo_open_container.h"
#include "platform/animation/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/network.h"
#include "platform/scene/scene_ending.h"

namespace gloam {

namespace {

// As many as a hit's index can tell apart.
constexpr int kLargestGroup = 4;

// Both lists are appended, so the heir keeps entries it already holds; the other values are
// overwritten. The look is copied only where both sides have a sprite renderer.
void CopyContents(const Container& from, Container& to) {
    to.hp = from.hp;
    to.price = from.price;
    to.itemsList.insert(to.itemsList.end(), from.itemsList.begin(), from.itemsList.end());
    to.coinsDrop.insert(to.coinsDrop.end(), from.coinsDrop.begin(), from.coinsDrop.end());
    to.maxCoins = from.maxCoins;
    to.maxTrashDrop = from.maxTrashDrop;
    to.maxOtherDrop = from.maxOtherDrop;
    to.Master = from.Master;

    const Ref<SpriteRenderer> oldLook = from.GetComponentInChildren<SpriteRenderer>();
    const Ref<SpriteRenderer> newLook = to.GetComponentInChildren<SpriteRenderer>();
    if (!oldLook || !newLook) return;
    newLook->sprite = oldLook->sprite;
    newLook->color = oldLook->color;
}

}  // namespace

REFLECT(ContainerNetworkController, NetBehaviour) {
    FIELDS(getContsFromChild, instantiateOnAwake, disableAnimations);
    type.Order(kHandOverOrder);
}

void ContainerNetworkController::Validate() const {
    if (getContsFromChild && Count(GetComponentsInChildren<Container>(Inactive::Include)) > kLargestGroup) {
        throw DataError(Format("a networked group holds at most {0} containers", kLargestGroup));
    }
}

// Called from both OnFirstFrame and OnAttached, whichever comes first; a filled list is left
// alone. In a group childIndex equals the position in conts, which is how OnEvent looks up the
// container that was hit, so the order must match between peers.
void ContainerNetworkController::FindContainers() {
    if (!conts.empty()) return;
    conts = getContsFromChild ? GetComponentsInChildren<Container>() : GetComponents<Container>();
    for (int index = 0; getContsFromChild && index < Count(conts); ++index) conts[index]->childIndex = index;
}

void ContainerNetworkController::OnFirstFrame() {
    FindContainers();
    if (!hand_over::IsDue(*this)) return;
    // Off the host shared stays null, so the scene's copy is just removed. On the host Share may
    // return this very object, which then stays.
    const Ref<SceneObject> shared = Network::IsHost() ? hand_over::Share(Owner(), instantiateOnAwake) : nullptr;
    if (shared == Owner()) return;

    const Ref<ContainerNetworkController> heir = shared ? shared->GetComponent<ContainerNetworkController>() : nullptr;
    if (heir && !conts.empty()) {
        // Only the first container's contents are passed on, and at(0) throws if the heir has
        // found none. Its health is published again afterwards, as it may have attached with the
        // template's.
        CopyContents(*conts.front(), *heir->conts.at(0));
        heir->UpdateStateHP();
    }
    // Made inert, so that the copy neither rolls loot nor is seen to break.
    for (const Ref<Container>& container : conts) container->EDITOR_OBJECT = true;
    Destroy(Owner());
}

void ContainerNetworkController::OnAttached() {
    FindContainers();
    State().ContainerTransform.Bind(Owner());
    if (IsOwner()) return UpdateStateHP();
    if (const Ref<ClipPlayer> player = GetComponent<ClipPlayer>(); player && disableAnimations)
        player->SetEnabled(false);
    Start(AwaitHealth());
}

// A health of 0 is read as not yet arrived; taking it at once would set the proxy's containers to
// 0.
Routine ContainerNetworkController::AwaitHealth() {
    while (State().HP() == 0) co_await NextFrame();
    UpdateStateHP();
}

void ContainerNetworkController::UpdateStateHP() {
    if (!IsAttached() || conts.empty()) return;
    if (IsOwner()) {
        // The fraction is cut off: 7.9 is published as 7. The first container speaks for the whole
        // group, and 0 is sent once it is gone.
        State().HP = conts.front() ? TruncateToInt(conts.front()->hp) : 0;
        return;
    }
    for (const Ref<Container>& container : conts) {
        if (container) container->hp = static_cast<float>(State().HP());
    }
}

void ContainerNetworkController::SendEvent_Attack(float damage, Ref<NetEntity> arrowSource, int index) {
    if (IsAttached()) Event_ContainerDamage::Create(Entity())->Post(damage, index, arrowSource);
}

void ContainerNetworkController::OnEvent(const Event_ContainerDamage& event) {
    if (event.FromSelf()) return;
    if (const auto lid = GetComponentInChildren<UO_OpenContainer>(); lid && event.Damage() == 0) return lid->Open();
    const Ref<ArrowNetworkController> arrow = ArrowNetworkController::Of(event.ArrowSource());
    // The arrow sticks only in what survives the hit: at 10 health a damage of 4 lodges it, a
    // damage of 10 does not.
    if (arrow && event.Damage() < State().HP()) arrow->StickIn(Owner());

    const int index = getContsFromChild ? event.index() : 0;
    if (HasIndex(conts, index) && conts[index]) conts[index]->SetDamagePrivat(event.Damage(), true, false);
}

void ContainerNetworkController::OnDetached() {
    if (!Network::IsConnected() || IsSceneEnding()) return;
    // Networked objects still attached beneath this one, such as stuck arrows, are unparented
    // first and then destroyed through the network, each as an object of its own.
    for (const Ref<NetEntity>& stuck : GetComponentsInChildren<NetEntity>()) {
        if (stuck == Entity() || !stuck->IsAttached()) continue;
        stuck->Owner()->SetParent({});
        Network::Destroy(stuck->Owner());
    }
}

}  // namespace gloam
