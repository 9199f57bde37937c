// The screens that can lie over the base. Which one is on top is read off the objects, so anyone may open them.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

enum class BaseScreen {
    _default,
    quests = 2,
    invGP,
    changelog,
    settings,
    comun,
    help,
    exit,
    bestiary,
    backend,
    cloudWarning,
    none
};

struct BaseManager_StateObjects {
    Ref<SceneObject> go_HelpScreen, go_ChangelogScreen, go_SettingsScreen, go_StoreInvite, go_QuestsScreen;
    Ref<SceneObject> go_BestiaryScreen, go_CommunityScreen;
    std::vector<Ref<SceneObject>> go_BackendCloudWarning;
    Ref<SceneObject> go_BackendScreen, go_ExitWarning;

    BaseScreen GetCurrentState() const;
    // Shown, and not on its way out.
    static bool CheckObject(Ref<SceneObject> go);
    // All but the account's windows.
    void CloseAll() const;
};

}  // namespace gloam
