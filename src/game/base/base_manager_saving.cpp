#include "game/base/base_manager.h"
#include "game/ui/menu_tools.h"

namespace gloam {

// TODO(saving): the save and load buttons, their three windows and the autosaves.
void BaseManager::Autosave_Local() {}

void BaseManager::Autosave_Cloud() {}

void BaseManager::SavePlatformCloud() {}

void BaseManager::LoadComplete() {}

void BaseManager::CloseLoadWarning() {
    for (const Ref<SceneObject>& window : {LoadGameWarning, LoadGameNotFoundWarning, SaveGameCompleteWarning}) {
        menu::Show(window, false);
    }
}

}  // namespace gloam
