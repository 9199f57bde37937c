/*
 * Keeps the edits as a list of commands with an index to the last one applied, and walks that
 * index back and forth for undo and redo. Commands after the index are undone ones, kept until
 * Record adds a new edit. The console's rows mirror the list, so removals and moves are reported
 * to it.
 */
#include "game/editor/in_editor_console.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/in_editor_system.h"

namespace gloam {

void InEditor_Manager::Record(std::unique_ptr<ICommand> command) {
    // The undone tail must go first, so that the new command lands right after the current one.
    Command_CleanHistoryAfterIndex();
    commands_.push_back(std::move(command));
    ++commandIndex_;
}

void InEditor_Manager::Command_CleanHistoryAfterIndex() {
    // With five commands and index 2 this removes 4 and then 3, so the console loses its rows from
    // the end too.
    for (int last = Count(commands_) - 1; last > commandIndex_; --last) {
        commands_.back()->OnRemove();
        commands_.pop_back();
        InEditor_Console::Instance->RemoveHistoryItem(last);
    }
}

void InEditor_Manager::ClearHistory() {
    // At -1 every command counts as undone, so the cleaning empties the list without calling Undo.
    commandIndex_ = -1;
    Command_CleanHistoryAfterIndex();
}

void InEditor_Manager::Command_Execute() {
    if (commands_.empty()) return;
    commandIndex_ = Clamp(commandIndex_, 0, Count(commands_) - 1);
    commands_[commandIndex_]->Execute();
}

void InEditor_Manager::Command_ExecuteLast() {
    commandIndex_ = Count(commands_) - 1;
    Command_Execute();
}

void InEditor_Manager::ListLastCommand() const {
    InEditor_Console::Instance->AddHistoryItem(*commands_.back());
}

void InEditor_Manager::Command_Undo() {
    if (IsRecording() || commandIndex_ < 0) return;
    commands_[commandIndex_--]->Undo();
    ShowHistoryStep();
}

void InEditor_Manager::Command_Redo() {
    Command_ForcedMoveTo(commandIndex_ + 1);
}

void InEditor_Manager::Command_ForcedMoveTo(int index) {
    // Moving from 5 to 2 undoes 5, 4 and 3 and leaves 2 applied. An index of -1 is refused, so
    // only Command_Undo takes back the first step; a redo past the end is refused here too.
    if (IsRecording() || !HasIndex(commands_, index)) return;
    while (commandIndex_ > index) commands_[commandIndex_--]->Undo();
    while (commandIndex_ < index) commands_[++commandIndex_]->Redo();
    ShowHistoryStep();
}

void InEditor_Manager::ShowHistoryStep() {
    UpdateSelectedObjects();
    InEditor_System::Instance->UpdateLight();
    InEditor_Console::Instance->UpdateHistoryState();
}

void InEditor_Manager::DragStart() {
    std::vector<Ref<SceneObject>> objects;
    objects.reserve(SelectedObjects.size());
    for (const Selected& selected : SelectedObjects) objects.push_back(selected.object);
    // Recorded at the start, while the objects are still where they were. DragFinish executes the
    // command and only then lists it.
    Record(std::make_unique<Command_UpdateTransform>(std::move(objects)));
}

void InEditor_Manager::DragFinish() {
    Command_ExecuteLast();
    ListLastCommand();
}

}  // namespace gloam
