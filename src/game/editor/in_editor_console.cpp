/*
 * Fills one container with either log lines or history rows, and slides the panel that holds it
 * between fixed heights. The log is stored as text in both modes, so its labels can be rebuilt at
 * any switch, while the history rows are rebuilt from the manager's commands. A click on a row
 * goes back to the manager, which moves the history and then has the rows restyled here. Mode and
 * size are written to the preferences and read again on creation.
 */
#include "game/editor/in_editor_console.h"

#include "game/core/file_based_prefs.h"
#include "game/editor/editor_controls.h"
#include "game/editor/in_editor_manager.h"
#include "game/ui/menu_tools.h"
#include "platform/common/calendar.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using HistoryRow = InEditorConsole_HistoryButton;

struct RowLook {
    float plate, text;
};

// Indexed by ButtonState, so the order must match that enum.
constexpr RowLook kRowLooks[] = {{0.7f, 0.85f}, {1, 0.95f}, {0.35f, 0.6f}};
// Indexed by ConsoleStates and rising, so that one state up is one height up.
constexpr std::array kHeights{-70.f, 0.f, 320.f, 580.f};
constexpr float kSlidePerFrame = 40;
constexpr std::string_view kModeKey = "inEditor_consoleMod";
constexpr std::string_view kSizeKey = "inEditor_consoleSize";

}  // namespace

REFLECT(InEditorConsole_HistoryButton, Component) {
    FIELDS(_btn_selectStep, _txt_description);
    METHODS(ButtonAction_SelectThisStep);
}

REFLECT(InEditor_Console, Component) {
    FIELDS(maxConsoleLines, consoleRect, consoleView, consoleContainer, consoleLinePrefab, historyButtonPrefab,
           btn_changeState_up, btn_changeState_down, modeButtons);
    METHODS(ChangeConsoleMod);
    // The name is overloaded, so the cast picks the version that takes a direction.
    type.AddMethod<static_cast<void (Self::*)(bool)>(&Self::ChangeConsoleSize)>("ChangeConsoleSize");
}

void InEditorConsole_HistoryButton::Initialize(std::string description, int index) {
    description_ = std::move(description);
    index_ = index;
    _txt_description->SetText(description_);
}

void InEditorConsole_HistoryButton::UpdateState(ButtonState state) {
    const RowLook& look = kRowLooks[static_cast<int>(state)];
    _btn_selectStep->GetComponent<Image>()->color = menu::Grey(look.plate);
    _txt_description->color = menu::Grey(look.text);
    // Built from the stored description each time, so the marker goes away again when another step
    // becomes current.
    _txt_description->SetText((state == ButtonState::currentStep ? " >> " : "") + description_);
}

void InEditorConsole_HistoryButton::ButtonAction_SelectThisStep() const {
    if (InEditor_Manager::Instance) InEditor_Manager::Instance->Command_ForcedMoveTo(index_);
}

void InEditor_Console::OnCreate() {
    Instance = this;
    // The comparison yields 0 or 1, so a saved value other than 1 opens the log.
    ChangeConsoleMod(FileBasedPrefs::GetInt(kModeKey) == 1);
    // With nothing saved the panel opens at TwoLines. A saved number outside the table is pulled
    // in: 9 becomes 3, the last height.
    ChangeConsoleSize(static_cast<ConsoleStates>(Clamp(FileBasedPrefs::GetInt(kSizeKey, 1), 0, Count(kHeights) - 1)));
}

void InEditor_Console::ClearConsole() {
    InEditor_Manager::DestroyChildsAfter(consoleContainer, 0);
    historyList_.clear();
}

void InEditor_Console::ChangeConsoleMod(int index) {
    // Comes before the early return, because OnCreate may ask for the log, which is already the
    // initial mode, and its button must still be lit.
    editor_controls::HighlightOnly(modeButtons, index);
    if (std::exchange(mode_, static_cast<ConsoleMods>(index)) == static_cast<ConsoleMods>(index)) return;
    ClearConsole();
    if (mode_ == ConsoleMods::debugLog) {
        // Passing false keeps DebugLine from changing logsList_, which would invalidate this loop.
        // Each line is put on top of the one before, so going from oldest to newest leaves the
        // newest first.
        for (const std::string& line : logsList_) DebugLine(line, false);
    } else if (InEditor_Manager::Instance) {
        for (const auto& command : InEditor_Manager::Instance->HistoryCommands()) AddRow(*command);
        UpdateHistoryState();
    }
    consoleView->GetComponent<ScrollView>()->SetFraction({0, mode_ == ConsoleMods::debugLog ? 1.f : 0.f});
    FileBasedPrefs::SetInt(kModeKey, index);
}

void InEditor_Console::DebugLine(const std::string& line, bool addToConsole) {
    if (mode_ == ConsoleMods::debugLog) {
        const Ref<Label> label = Instantiate(consoleLinePrefab, consoleContainer);
        label->SetText(line);
        label->Owner()->SetAsFirstSibling();
        // New lines enter at the top, so the children cut off at the end are the oldest.
        InEditor_Manager::DestroyChildsAfter(consoleContainer, maxConsoleLines);
    }
    if (!addToConsole) return;
    if (Count(logsList_) >= maxConsoleLines) logsList_.erase(logsList_.begin());
    logsList_.push_back(line);
}

void InEditor_Console::AddHistoryItem(const ICommand& command) {
    if (mode_ != ConsoleMods::undoHistory) return;
    AddRow(command);
    UpdateHistoryState();
    consoleView->GetComponent<ScrollView>()->SetFraction({0, 0});
}

void InEditor_Console::AddRow(const ICommand& command) {
    const DateTime now = Calendar::Now();
    const Ref<HistoryRow> row = Instantiate(historyButtonPrefab, consoleContainer);
    // The count is taken before the row is added, so the first row gets index 0 and each row
    // carries the index of its command.
    row->Initialize(Format("[{0}:{1}:{2}] {3}", now.hour, now.minute, now.second, command.Description()),
                    Count(historyList_));
    historyList_.push_back(row);
}

void InEditor_Console::RemoveHistoryItem(int index) {
    // In log mode the list is empty, so the manager can report every removed command without
    // asking for the mode.
    if (!HasIndex(historyList_, index)) return;
    DestroyNow(historyList_[index]->Owner());
    // Later rows would keep their old index_, so rows have to be removed from the end, as the
    // manager does.
    historyList_.erase(historyList_.begin() + index);
}

void InEditor_Console::UpdateHistoryState() {
    using enum HistoryRow::ButtonState;
    const int current = InEditor_Manager::Instance->HistoryIndex();
    for (int i = 0; i < Count(historyList_); ++i) {
        // With three rows and a current index of 1, row 0 is active, row 1 current and row 2
        // undone. An index of -1 marks them all as undone.
        historyList_[i]->UpdateState(i < current ? activeStep : i == current ? currentStep : undoStep);
    }
}

void InEditor_Console::ChangeConsoleSize(bool up) {
    ChangeConsoleSize(
        static_cast<ConsoleStates>(Clamp(static_cast<int>(state_) + (up ? 1 : -1), 0, Count(kHeights) - 1)));
}

void InEditor_Console::ChangeConsoleSize(ConsoleStates state) {
    state_ = state;
    btn_changeState_down->Owner()->SetActive(state != ConsoleStates::Hidded);
    btn_changeState_up->Owner()->SetActive(state != ConsoleStates::FullScreen);
    // A slide still under way would pull the panel towards its old target, so it ends before the
    // new one starts from wherever the panel is.
    slide_.Stop();
    slide_ = Start(SlideTo(kHeights[static_cast<int>(state)]));
    FileBasedPrefs::SetInt(kSizeKey, static_cast<int>(state));
}

Routine InEditor_Console::SlideTo(float target) {
    // The exact comparison ends because MoveTowards does not overshoot: from -70 to 0 the offsets
    // are -30 and then 0.
    while (consoleRect->offset.y != target) {
        consoleRect->offset = {0, MoveTowards(consoleRect->offset.y, target, kSlidePerFrame)};
        // Measured from the hidden position: an offset of 320 gives a height of 390, and -70 gives
        // 0.
        consoleView->height = consoleRect->offset.y - kHeights.front();
        co_await NextFrame();
    }
}

}  // namespace gloam
