/*
 * Leads into the map editor by having its scene loaded through the fade.
 */
#include "game/editor/editor_entrance.h"

#include "game/core/fading.h"

namespace gloam {

REFLECT(EditorEntrance, Component) {
    METHODS(OpenEditor);
}

void EditorEntrance::OpenEditor() const {
    Fading::LoadScene("EDITOR_Scene", true, false, false);
}

}  // namespace gloam
