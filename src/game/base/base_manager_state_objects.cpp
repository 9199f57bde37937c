/*
 * Finds the screen that lies on top of the base and hides the base's screens together, keeping no
 * state beyond the references to their objects.
 */
#include "game/base/base_manager_state_objects.h"

#include "game/ui/menu_tools.h"

namespace gloam {

REFLECT(BaseManager_StateObjects) {
    FIELDS(go_HelpScreen, go_ChangelogScreen, go_SettingsScreen, go_StoreInvite, go_QuestsScreen, go_BestiaryScreen,
           go_CommunityScreen, go_BackendCloudWarning, go_BackendScreen, go_ExitWarning);
}

BaseScreen BaseManager_StateObjects::GetCurrentState() const {
    using enum BaseScreen;
    if (CheckObject(go_ExitWarning)) return exit;
    if (std::ranges::any_of(go_BackendCloudWarning, menu::IsShown)) return cloudWarning;
    // The order is the priority, since the first open screen wins: with both help and settings
    // open the answer is settings. The exit warning and the cloud warnings are tested before this
    // list and so outrank all of it.
    const std::pair<Ref<SceneObject>, BaseScreen> topFirst[] = {
        {go_BackendScreen, backend},     {go_CommunityScreen, comun}, {go_BestiaryScreen, bestiary},
        {go_QuestsScreen, quests},       {go_StoreInvite, invGP},     {go_SettingsScreen, settings},
        {go_ChangelogScreen, changelog}, {go_HelpScreen, help}};
    for (const auto& [screen, state] : topFirst) {
        if (CheckObject(screen)) return state;
    }
    return _default;
}

bool BaseManager_StateObjects::CheckObject(Ref<SceneObject> go) {
    return menu::IsOpen(go);
}

void BaseManager_StateObjects::CloseAll() const {
    // go_BackendScreen and go_BackendCloudWarning are left out on purpose, so a state of backend
    // or cloudWarning can outlast this call.
    for (const Ref<SceneObject>& screen : {go_HelpScreen, go_ChangelogScreen, go_SettingsScreen, go_StoreInvite,
                                           go_QuestsScreen, go_BestiaryScreen, go_CommunityScreen, go_ExitWarning}) {
        menu::Show(screen, false);
    }
}

}  // namespace gloam
