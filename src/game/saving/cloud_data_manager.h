// The copy of the player's progress that the game services keep as a saved game.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class CloudDataManager : public Component {
public:
    static void CreateInstance();
    static Ref<CloudDataManager> Instance();
    static bool isAuthenticated();

    void Login();
    // While not signed in it only starts a sign-in, and the action is never called.
    void LoadFromCloud(std::function<void(const std::string&)> afterLoadAction);
    // TODO(saving): SaveToCloud, and refusing a read while another call is under way.

private:
    static inline Ref<CloudDataManager> instance_;
};

}  // namespace gloam
