// The loading screen: shows a tip and a progress bar, and then loads the scene stored under "sceneName".
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Image;
class Label;

class LoadingManager : public Component {
public:
    Ref<Image> ProgressBar;
    Ref<Label> loadingText, loadingTextProgress, TipsArrayText;
    int maxTipIndex = 42;
    bool pause = false;  // Stays on this screen when the scene is ready.

    void LoadLevel(const std::string& scene);
    // Shows a tip that this visit has not shown yet.
    void NextTip();

    void OnCreate() override;
    void OnFrame() override;
    void OnAppQuit() override;

private:
    Routine Load(std::string scene);
    void ShowProgress(float progress);

    std::vector<int> shownTips_;
};

}  // namespace gloam
