/*
 * Sends editor messages unchanged to the game's log and through InertText to the console.
 */
#include "game/editor/dv_editor.h"

#include "game/editor/in_editor_console.h"
#include "game/editor/in_editor_manager.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

bool IsListening() {
    // Without an editor this is false, so messages are dropped.
    return InEditor_Manager::Instance && InEditor_Manager::Instance->DebugMessages;
}

void ShowInConsole(const std::string& line) {
    if (InEditor_Console::Instance) InEditor_Console::Instance->DebugLine(line, true);
}

}  // namespace

void DV_Editor::Log(const std::string& message) {
    if (!IsListening()) return;
    // Qualified, since plain Log names the member function here.
    gloam::Log::Info("[EDITOR]: {0}", message);
    ShowInConsole(InertText(message));
}

void DV_Editor::LogWarning(const std::string& message) {
    if (!IsListening()) return;
    gloam::Log::Warning("[EDITOR WARNING]: {0}", message);
    // The tags are added after InertText, so they still work as markup.
    ShowInConsole("<Color=red>" + InertText(message) + "</Color>");
}

}  // namespace gloam
