// Shows what the game services hold: the player's achievements, and the leaderboards.
#pragma once

#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

class Label;

class RecordsScreen : public Component {
public:
    struct Entry {
        std::string id;
        LocalizedString title;
        int amount = 0;  // Fills {0} of the title.
    };

    std::vector<Entry> achievements, leaderboards;
    Ref<SceneObject> panel, rows, pager;
    Ref<SceneObject> scoreRow, achievementRow;  // Templates, with a child Name and a child Value or Mark.
    Ref<Label> title, boardName, note;

    bool IsOpen() const { return panel->ActiveInHierarchy(); }
    // Runs the action once the player is signed in, or says that the sign-in failed.
    void AfterSignIn(std::function<void()> action);
    void ShowAchievements();
    // The first board for an unknown id.
    void ShowLeaderboard(const std::string& id);
    void TurnBoard(int step);
    void Close();

    void OnFrame() override;

private:
    void Begin(std::string_view titleTerm, bool paged);
    void LoadBoard();
    Ref<SceneObject> AddRow(Ref<SceneObject> pattern, const std::string& name);
    // Wraps the handler of an answer, which is dropped if the screen has gone or shows something else by then.
    template <class Handler>
    auto WhileCurrent(Handler handler);

    int board_ = 0;
    int request_ = 0;
};

}  // namespace gloam
