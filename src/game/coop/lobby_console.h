// A developer's view of the network: its flags, the last log lines, and a switch that stops it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Label;

class LobbyConsole : public Component {
public:
    Ref<SceneObject> debugBtn_shutdown, debugScrollGo;
    Ref<Label> networkStateTxt, networkStateLogs;
    std::vector<std::string> logs;  // newest first

    void AddLog(const std::string& text);
    void UpdateNetworkStateText();
    void DebugBtn_Shutdown();
    void DebugBtn_ClearLogs() { logs.clear(); }
    void DebugBtn_DisableLogs() { debugScrollGo->SetActive(!debugScrollGo->ActiveSelf()); }

    void OnCreate() override { debugBtn_shutdown->SetActive(false); }
};

}  // namespace gloam
