/*
 * Makes lifeless copies of game objects for the editor and prepares them for selecting and
 * tinting. MakeEditorCopy has MakeInert strip the behaviour during instantiation; MakeSelectable
 * is a separate step, which Command_PlaceObject runs when the copy is placed.
 */
#include "game/editor/editor_copy.h"

#include "game/actors/mob.h"
#include "game/editor/in_editor_system.h"
#include "game/editor/scene_markers.h"
#include "game/saving/saving_object.h"
#include "game/world_objects/container.h"
#include "game/world_objects/usable_object.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/sorting.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

template <class... Kinds>
bool IsAnyOf(const Component& component) {
    // The cast also accepts derived types, so naming a base class keeps all its kinds.
    return (dynamic_cast<const Kinds*>(&component) || ...);
}

bool BelongsInEditor(const Component& component) {
    // A monster's senses are no part of its shape.
    if (IsAnyOf<Collider>(component)) return component.Owner()->Layer() != Layers::ByName("Sensor");
    return IsAnyOf<Renderer, SortingGroup, Light, ShadowCaster, Body, Mob, Container, UsableObject, InEditor_Object>(
        component);
}

// Switching a trap or a brain off would not do: a disabled component is still created, and still hears its triggers.
void MakeInert(SceneObject& copy) {
    for (const Ref<Component>& component : copy.GetComponentsInChildren<Component>(Inactive::Include)) {
        if (!BelongsInEditor(*component)) DestroyNow(component);
        // A kinematic body is not moved by gravity or forces, so the copy stays where it is put.
        if (const Ref<Body> body = component.As<Body>()) body->SetKinematic(true);
        if (const Ref<Container> container = component.As<Container>()) container->EDITOR_OBJECT = true;
        if (const Ref<UsableObject> usable = component.As<UsableObject>()) usable->EDITOR_OBJECT = true;
        // The Mob is disabled but kept, because MakeEditorCopy still needs it to set the shadows.
        if (const Ref<Mob> monster = component.As<Mob>()) monster->SetEnabled(false);
    }
}

}  // namespace

Ref<SceneObject> MakeEditorCopy(Ref<SceneObject> source, Ref<SceneObject> parent) {
    // MakeInert is passed in, not called on the result: by then the unwanted components would
    // already have been created.
    const Ref<SceneObject> copy = InstantiateWith(source, parent, MakeInert);
    // Records the template's path for saving, unless the copy carries an InEditor_Object.
    if (!copy->GetComponent<InEditor_Object>()) copy->AddComponent<SavingObject>()->path = source->TemplatePath();
    if (const Ref<Mob> monster = copy->GetComponent<Mob>()) {
        monster->EnableShadows(InEditor_System::Instance->autoupdateShadows);
    }
    return copy;
}

void MakeSelectable(SceneObject& copy) {
    for (const Ref<Collider>& collider : copy.GetComponentsInChildren<Collider>()) {
        // Each collider leads back to the root, so hitting any part finds the whole object.
        collider->Owner()->AddComponent<InEditor_SelectableObject>()->rootObject = &copy;
    }
    // Only the root is tested: with colliders on its children alone, it still gets a box and moves
    // to the Mobs layer.
    if (copy.GetComponent<Collider>()) return;
    copy.AddComponent<BoxCollider>();
    copy.SetLayer(Layers::ByName("Mobs"));
}

std::vector<Ref<SpriteRenderer>> TintableSprites(const SceneObject& object) {
    std::vector<Ref<SpriteRenderer>> sprites = object.GetComponentsInChildren<SpriteRenderer>();
    // Command_PlaceObject pairs this list with its colours by index, so a change to the filter or
    // order would shift them.
    std::erase_if(sprites, [](const Ref<SpriteRenderer>& sprite) { return sprite->Owner()->HasTag("OtherLight"); });
    return sprites;
}

}  // namespace gloam
