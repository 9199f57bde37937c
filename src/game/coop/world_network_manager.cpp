/*
 * Drives the panels of a lobby: a progress line with running dots, a warning window and the list
 * of rooms. The useDebug switch governs the first two, while ShowRooms works regardless of it.
 */
#include "game/coop/world_network_manager.h"

#include "game/coop/progress_dots.h"
#include "game/ui/dvui_controller.h"
#include "platform/replication/network.h"
#include "platform/storage/nrbf.h"
#include "platform/widgets/label.h"

namespace gloam {

namespace {
constexpr float kDotSeconds = 0.35f;
}

REFLECT(WorldNetworkManager, Component) {
    FIELDS(background, roomsScreen, warningGo, warningGoCloseButton, warn_text, warn_closeText, text_progress,
           useDebug);
    METHODS(ShowProgressText, WarningConfirm, ShowRooms);
}

REFLECT(GenerateSync, Component) {
    FIELDS(playersCount);
}

REFLECT(MultiplayerManager, Component) {}
REFLECT(NetworkRoom, Component) {}
REFLECT(CustomLocationNetController, Component) {}

void WorldNetworkManager::ShowProgressText(const std::string& text) {
    // An empty text is the way to hide the progress line.
    const bool shown = useDebug && !text.empty();
    // The old routine is stopped first, so that two of them never write to the same label.
    progressDots_.Stop();
    text_progress->Owner()->Parent()->SetActive(shown);
    if (shown) progressDots_ = Start(RunProgressDots(text_progress, text, kDotSeconds));
}

void WorldNetworkManager::ShowWarning(const std::string& text, WarningTypes type) {
    // A warning that is still open is not replaced; the later one is dropped.
    if (!useDebug || warningGo->ActiveSelf() || text.empty()) return;
    // Any type but _none offers to leave and shows the close button.
    const bool left = type != WarningTypes::_none;
    warningGo->SetActive(true);
    warn_text->SetText(text);
    warn_closeText->SetText(left ? "ВЫЙТИ" : "ЗАКРЫТЬ");
    warningGoCloseButton->SetActive(left);
    currentWarnType = type;
}

void WorldNetworkManager::WarningConfirm() {
    Network::Shutdown();
    ShowProgressText("Отключение");
    warningGo->GetComponent<DVUI_Controller>()->Hide();
}

void WorldNetworkManager::ShowRooms(bool show) {
    background->SetActive(show);
    roomsScreen->SetActive(show);
    Log::Info("ShowRooms: {0}", show);
}

void GenerateSync::SendFloor(const BoolGrid& floor) const {
    std::string cells;
    for (int x = 0; x < floor.Width(); ++x) {
        // Each x makes a group ended by a colon, with y running inside it: a 2 by 2 floor with
        // only (0, 0) set gives "1,0,:0,0,:".
        for (int y = 0; y < floor.Height(); ++y) cells += floor.At(x, y) ? "1," : "0,";
        cells += ':';
    }
    Log::Info("SendFloor!");
    Log::Info("floor x: {0}", floor.Width());
    Log::Info("floor y: {0}", floor.Height());
    Log::Info("Floor: {0}", cells);
    Log::Info("Floor sended!");
}

}  // namespace gloam
