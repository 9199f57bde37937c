/*
 * Turns scene objects into network entities, or swaps them for fresh ones. IsDue filters first,
 * then Share either attaches the copy or lets Replace build a new entity from the saved template.
 */
#include "game/coop/hand_over.h"

#include "game/net_schema/net_templates.h"
#include "game/saving/saving_object.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/replication/network.h"

namespace gloam::hand_over {

bool IsShareable(Ref<SceneObject> object) {
    if (!object || !object->GetComponent<NetEntity>()) return false;
    const std::string_view path = object->TemplatePath();
    // Only the last part of the path counts: "Props/Barrel" gives "Barrel". Without a slash, rfind
    // returns npos, and npos + 1 wraps to 0, which keeps the whole path.
    return !NetTemplates().NameOf(NetTemplates().IdOf(path.substr(path.rfind('/') + 1))).empty();
}

Ref<SceneObject> SavedTemplate(const SceneObject& object) {
    const Ref<SavingObject> saved = object.GetComponent<SavingObject>();
    const Ref<SceneObject> source = saved ? Content::Template(saved->GetClearPath()) : nullptr;
    return IsShareable(source) ? source : nullptr;
}

bool IsDue(NetBehaviour& controller) {
    const Ref<NetEntity> entity = controller.GetComponent<NetEntity>();
    if (!Network::IsConnected() || !entity || entity->IsAttached()) return false;
    if (IsShareable(controller.Owner()) || SavedTemplate(*controller.Owner())) return true;
    DestroyNow(entity);
    // The controller is gone after this, so a caller that gets false must not touch it again.
    DestroyNow(&controller);
    return false;
}

Ref<SceneObject> Share(Ref<SceneObject> copy, bool recreate) {
    // Poses travel as local ones.
    for (const Ref<NetEntity>& entity : copy->GetComponentsInChildren<NetEntity>()) entity->Owner()->SetParent({});
    const Ref<SceneObject> source = recreate || !IsShareable(copy) ? SavedTemplate(*copy) : nullptr;
    if (source) return Replace(copy, source);
    Network::Attach(copy);
    return copy;
}

Ref<SceneObject> Replace(Ref<SceneObject> copy, Ref<SceneObject> source) {
    // Destroy leaves the copy readable for the pose below, so it is first kept from moving or
    // colliding with its replacement.
    if (const Ref<Body> body = copy->GetComponent<Body>()) body->SetKinematic(true);
    if (const Ref<Collider> collider = copy->GetComponent<Collider>()) collider->SetEnabled(false);
    Destroy(copy);
    return Network::Instantiate(source, copy->Position(), copy->Angle());
}

}  // namespace gloam::hand_over
