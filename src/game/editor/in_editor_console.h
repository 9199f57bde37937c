// The sliding panel at the foot of the editor. It shows the log, newest line first, or the steps of the history.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Button;
class ICommand;
class Label;
class Widget;

class InEditorConsole_HistoryButton : public Component {
public:
    // The values index the table of row colours, so a new state needs an entry there.
    enum class ButtonState { activeStep, currentStep, undoStep };

    Ref<Button> _btn_selectStep;
    Ref<Label> _txt_description;

    void Initialize(std::string description, int index);
    void UpdateState(ButtonState state);
    void ButtonAction_SelectThisStep() const;

private:
    std::string description_;
    // Position of the step in the manager's command list, fixed when the row is made.
    int index_ = 0;
};

class InEditor_Console : public Component {
public:
    // The numbers are the indices of modeButtons and are also saved in the preferences, so
    // reordering them would change what a saved value means.
    enum class ConsoleMods { debugLog, undoHistory };
    // Ordered from lowest to highest, since the arrow buttons step through the numbers by one.
    enum class ConsoleStates { Hidded, TwoLines, ManyLines, FullScreen };

    static inline Ref<InEditor_Console> Instance;

    // Limits the stored log and its labels, but not the history rows.
    int maxConsoleLines = 50;
    Ref<Widget> consoleRect;
    Ref<Widget> consoleView;  // Holds the container, and ends where the screen does.
    Ref<SceneObject> consoleContainer;
    Ref<Label> consoleLinePrefab;
    Ref<InEditorConsole_HistoryButton> historyButtonPrefab;
    Ref<Button> btn_changeState_up, btn_changeState_down;
    std::vector<Ref<Button>> modeButtons;

    void OnCreate() override;
    ConsoleMods CurrentConsoleMod() const { return mode_; }
    void ChangeConsoleMod(int index);
    void ChangeConsoleSize(ConsoleStates state);
    void ChangeConsoleSize(bool up);
    void ClearConsole();
    void DebugLine(const std::string& line, bool addToConsole);
    void AddHistoryItem(const ICommand& command);
    void RemoveHistoryItem(int index);
    void UpdateHistoryState();

private:
    void AddRow(const ICommand& command);
    Routine SlideTo(float target);

    ConsoleMods mode_ = ConsoleMods::debugLog;
    ConsoleStates state_ = ConsoleStates::TwoLines;
    // Oldest first, the reverse of the order on screen, and filled in both modes.
    std::vector<std::string> logsList_;
    // Entry i shows command i of the manager. Empty while the log is shown.
    std::vector<Ref<InEditorConsole_HistoryButton>> historyList_;
    RoutineHandle slide_;
};

}  // namespace gloam
