// The copy of the player's progress that the game services keep as a saved game.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class CloudDataManager : public Component {
public:
    bool isProcessing = false;
    std::string loadedData;  // what was last read, or handed over for writing

    static void CreateInstance();
    static Ref<CloudDataManager> Instance();
    static bool isAuthenticated();

    void Login();
    // While not signed in these only start a sign-in, as does a read while another call is under way. The action gets
    // the empty text when nothing was ever saved, and is not called when the copy cannot be read.
    void LoadFromCloud(std::function<void(const std::string&)> afterLoadAction);
    void SaveToCloud(const std::string& dataToSave);

private:
    static inline Ref<CloudDataManager> instance_;
};

}  // namespace gloam
