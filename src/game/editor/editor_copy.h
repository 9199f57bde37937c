// The inert copies that stand for objects and creatures while a map is edited.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SpriteRenderer;

// It has the template's looks and shapes, but does not move, think, shoot or hurt.
Ref<SceneObject> MakeEditorCopy(Ref<SceneObject> source, Ref<SceneObject> parent);
// Makes sure that the mouse finds the object, and that a click on any of its parts picks the whole.
void MakeSelectable(SceneObject& copy);
// The sprites that take the tint of a preview.
std::vector<Ref<SpriteRenderer>> TintableSprites(const SceneObject& object);

}  // namespace gloam
