// Every peer loads the same scene, but in a session what stands in it must exist once. So at its first frame the host's
// copy of such an object becomes an entity, and the clients give up theirs.
#pragma once

#include "game/net_schema/event_listeners.h"

namespace gloam {

// Before the object's own components, which ask at their first frame who decides for it.
inline constexpr int kHandOverOrder = -50;

namespace hand_over {

// False offline and for an object that is an entity already. One that the other peers could not make stops being
// networked here, and stays a local object on each of them.
bool IsDue(NetBehaviour& controller);
// Whether this is a template that peers can name, or a copy of one.
bool IsShareable(Ref<SceneObject> object);
// On the host: makes the copy an entity. With `recreate` a new one from its saved template takes its place, and is
// returned; the copy is destroyed then.
Ref<SceneObject> Share(Ref<SceneObject> copy, bool recreate);
// Puts a new entity where the copy stands, and destroys the copy.
Ref<SceneObject> Replace(Ref<SceneObject> copy, Ref<SceneObject> source);
// The networked template that the object's SavingObject names, if any.
Ref<SceneObject> SavedTemplate(const SceneObject& object);

}  // namespace hand_over

}  // namespace gloam
