/*
 * Fills one panel with either the achievements or one leaderboard at a time, from answers that may
 * come late. A view starts in Begin, which clears the rows and shows a loading note; the rows are
 * added once the services answer. Begin, AfterSignIn and Close raise request_, and WhileCurrent
 * compares it, so an answer to an earlier request changes nothing. OnFrame handles closing,
 * turning and scrolling while the panel is open.
 */
#include "game/ui/records_screen.h"

#include "game/core/texts.h"
#include "game/ui/menu_tools.h"
#include "platform/services/game_services.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(RecordsScreen::Entry) {
    FIELDS(id, title, amount);
}

REFLECT(RecordsScreen, Component) {
    FIELDS(achievements, leaderboards, panel, rows, pager, scoreRow, achievementRow, title, boardName, note);
    METHODS(TurnBoard, Close);
}

namespace {

constexpr float kUnearnedAlpha = 0.45f;
constexpr float kScrollPerSecond = 1.2f;

}  // namespace

// Takes the request number at the moment of wrapping, so request_ must be raised before this is
// called. The handlers hold a bare this, which is why self is tested before anything else is
// touched.
template <class Handler>
auto RecordsScreen::WhileCurrent(Handler handler) {
    return [self = Ref<RecordsScreen>(this), request = request_, handler](const auto& answer) {
        if (self && self->request_ == request) handler(answer);
    };
}

void RecordsScreen::AfterSignIn(std::function<void()> action) {
    if (GameServices::IsSignedIn()) return action();
    // Makes this the current request, so that if the player closes the screen or opens a view
    // meanwhile, the sign-in's answer is dropped.
    ++request_;
    GameServices::SignIn(WhileCurrent([this, action](bool success) {
        if (success) return action();
        Begin("UI/Words/Rating", false);
        note->SetTerm("UI/Records/Unreachable");
    }));
}

void RecordsScreen::Begin(std::string_view titleTerm, bool paged) {
    ++request_;
    // Turning from board to board comes through here with the panel already open.
    if (!IsOpen()) menu::Open(panel);
    title->SetTerm(std::string(titleTerm));
    pager->SetActive(paged);
    rows->DestroyChildren();
    note->SetTerm("UI/Words/Loading");
}

Ref<SceneObject> RecordsScreen::AddRow(Ref<SceneObject> pattern, const std::string& name) {
    const Ref<SceneObject> row = Instantiate(pattern, rows);
    row->Find("Name")->GetComponent<Label>()->SetText(name);
    // The first row replaces the loading or empty note.
    note->SetText("");
    return row;
}

void RecordsScreen::ShowAchievements() {
    Begin("UI/Records/Achievements", false);
    const auto fill = [this](const std::vector<std::string>& earned) {
        // Goes through the configured entries rather than the earned ids, so unearned achievements
        // are listed too, grey and faint.
        for (const Entry& entry : achievements) {
            const Ref<SceneObject> row = AddRow(achievementRow, Format(entry.title.Text(), AmountText(entry.amount)));
            row->Find("Mark")->GetComponent<Image>()->grey = !Contains(earned, entry.id);
            row->GetComponent<FadeGroup>()->alpha = Contains(earned, entry.id) ? 1 : kUnearnedAlpha;
        }
    };
    GameServices::LoadAchievements(WhileCurrent(fill),
                                   WhileCurrent([this](const auto&) { note->SetTerm("UI/Records/Unreachable"); }));
}

void RecordsScreen::ShowLeaderboard(const std::string& id) {
    const auto found = std::ranges::find(leaderboards, id, &Entry::id);
    board_ = found == leaderboards.end() ? 0 : static_cast<int>(found - leaderboards.begin());
    LoadBoard();
}

void RecordsScreen::TurnBoard(int step) {
    // The count is added because % keeps the sign in C++: with 3 boards, a step of -1 from board 0
    // gives (0 - 1 + 3) % 3 = 2, the last one.
    board_ = (board_ + step + Count(leaderboards)) % Count(leaderboards);
    LoadBoard();
}

void RecordsScreen::LoadBoard() {
    Begin("UI/Words/Rating", true);
    boardName->SetText(leaderboards.at(board_).title.Text());
    const auto fill = [this](const std::vector<LeaderboardRow>& best) {
        // Stands only if there are no scores, since AddRow clears it with the first row.
        note->SetTerm("UI/Records/Empty");
        for (int place = 0; place < Count(best); ++place) {
            const Ref<SceneObject> row = AddRow(scoreRow, Format("{0}. {1}", place + 1, InertText(best[place].player)));
            row->Find("Value")->GetComponent<Label>()->SetText(ToText(best[place].score, "N0"));
        }
    };
    GameServices::LoadLeaderboard(leaderboards[board_].id, WhileCurrent(fill),
                                  WhileCurrent([this](const auto&) { note->SetTerm("UI/Records/Unreachable"); }));
}

void RecordsScreen::Close() {
    // Without this, a sign-in that fails after closing would open the panel again through Begin.
    ++request_;
    menu::Close(panel);
}

void RecordsScreen::OnFrame() {
    if (!IsOpen()) return;
    const InputData& input = menu::Input();
    if (input.WasPressed.Btn_B.triggered) return Close();
    // Both pressed in the same frame cancel out to 0.
    const int turn = input.WasPressed.Btn_R2.triggered - input.WasPressed.Btn_L2.triggered;
    // The pager is active only for leaderboards, so the achievements can't be turned away from by
    // accident.
    if (turn != 0 && pager->ActiveSelf()) TurnBoard(turn);
    Scrollbar& bar = *rows->GetComponentInParent<ScrollView>()->verticalBar;
    // Both directions add up, and real time scales the step: a sum of 0.5 moves the bar by 0.6 in
    // a second.
    bar.SetValue(bar.Value() +
                 (input.movementDirection.y + input.rotateDirection.y) * kScrollPerSecond * Time::RealDelta());
}

}  // namespace gloam
