/*
 * Plays the result lines one after another for the screen's sequence. Each step asks GetResult for
 * its line, writes a value or starts a popup, and waits in short slices that watch pressed_. A
 * press ends the waiting and the loops of the step in progress, which then writes its total
 * directly. BeginLine clears the press, so it hurries one line and not those after it. The numbers
 * come from result_, which must be settled beforehand, and from the statistics of the current
 * raid.
 */
#include "game/ui/death_screen_new.h"

#include "game/core/character_statistic_database.h"
#include "game/core/texts.h"
#include "game/ui/interface_sound.h"
#include "game/world/tower_mod.h"
#include "platform/render/sprite.h"
#include "platform/widgets/slider.h"

namespace gloam {
namespace {

using enum DeathResultLine::ResultType;

// Real seconds.
constexpr float kWaitStep = 0.04f;
constexpr float kLineSeconds = 0.8f;
constexpr float kBeforeRanksSeconds = 0.7f;
constexpr float kAfterRanksSeconds = 0.2f;
constexpr float kBeforeSaleSeconds = 0.4f;
constexpr float kSoldItemSeconds = 0.2f;
constexpr float kBeforeModifiersSeconds = 0.6f;
constexpr float kScorePopupSeconds = 0.5f;

constexpr Vec2 kClosingNudge{0, 15};

int OfThisRaid(StatisticTypes type) {
    return CharacterStatisticDatabase::GetValue_CurrentRaid(type);
}

}  // namespace

// Keeps one line for each type. A line is created when its type is first asked for, so the order
// of those first calls is the order of resultsArray.
Ref<DeathResultLine> DeathScreenNew::GetResult(ResultType type) {
    for (const Ref<DeathResultLine>& line : resultsArray) {
        if (line->type == type) return line;
    }
    const DeathResultLineData& data = LinesDatabase[type];
    const Ref<DeathResultLine> line = resultsArray.emplace_back(Instantiate(linePrefab, resultsRoot));
    line->type = type;
    line->Init(data.baseString.Text(), data.icon, data.icon);
    return line;
}

void DeathScreenNew::ShowResult(ResultType type, std::string text) {
    GetResult(type)->Show(type, std::move(text));
}

// With a mainValue of 12, a popupValue of 3 and plus set, the popup reads "+3" after its localized
// name, and the line itself turns to 12 only when the popup's clip says so.
void DeathScreenNew::UpdateResultValue(ResultType type, PopupTypes popup, int mainValue, int popupValue, bool longPopup,
                                       bool plus) {
    const DeathResultLineData& data = PopupsDatabase[popup];
    GetResult(type)->UpdateValues(Format("{0}: {1}{2}", data.baseString.Text(), plus ? "+" : "", popupValue), data.icon,
                                  ToText(mainValue), longPopup);
}

Routine DeathScreenNew::WaitFor(float seconds) {
    const float end = Time::RealNow() + seconds;
    // The body runs before the test, so at least one step of 0.04 seconds passes even if pressed_
    // is already set. The press is read but not cleared, which lets the caller act on it.
    do {
        co_await RealSeconds(kWaitStep);
    } while (!pressed_ && Time::RealNow() < end);
}

// Ignores pressed_, so a popup that has started plays to its end. The fixed wait comes first
// because the popup may still stand where the last clip left it, and would then look finished
// before the new clip has begun.
Routine DeathScreenNew::WaitForPopup(Ref<DeathResultLine> line, float leastSeconds) {
    co_await RealSeconds(leastSeconds);
    while (line->IsPopupShowed()) co_await NextFrame();
}

void DeathScreenNew::BeginLine(ResultType type, std::string text) {
    pressed_ = false;
    ShowResult(type, std::move(text));
    PlayInterfaceSound(sfx_ShowResults_Main);
}

Routine DeathScreenNew::PlayLines() {
    co_await ShowStatistic(SkillPoints, OfThisRaid(StatisticTypes::skillPoints));
    if (result_.allKills > 0) co_await CountKills();
    scroll->SetValue(1);
    co_await ShowStatistic(CollectedCoins, OfThisRaid(StatisticTypes::coins));
    co_await ShowStatistic(CollectedGems, OfThisRaid(StatisticTypes::gems));
    scroll->SetValue(1);
    if (result_.hasSale) co_await CountSale();
    if (result_.floorsCleared > 0) co_await ShowFloors();

    Widget::Of(resultsRoot)->offset = kClosingNudge;
    PlayInterfaceSound(sfx_ShowResults_Main);
    // The score line starts with ShowResult instead of BeginLine, so a press left from the line
    // before has to be cleared here.
    pressed_ = false;
    if (result_.isScored) co_await CountScore();
    // A scored run has at least its score line by now, so the note can only appear for a run
    // without a score.
    if (resultsArray.empty() && emptyNote) emptyNote->SetActive(true);
}

Routine DeathScreenNew::ShowStatistic(ResultType type, int value) {
    // Leaves before a line is made, so a count of zero takes no place on the screen.
    if (value < 1) co_return;
    BeginLine(type, ToText(value));
    co_await WaitFor(kLineSeconds);
}

// Starts from the normal kills and adds each rank in a popup. With 20 normal kills and ranks of 3,
// 0 and 1 the line goes 20, 23, 24, and the empty rank is passed over.
Routine DeathScreenNew::CountKills() {
    int shown = result_.normalKills;
    BeginLine(KilledMonsters, ToText(shown));
    co_await WaitFor(kBeforeRanksSeconds);
    for (int rank = 0; rank < Count(result_.rankedKills) && !pressed_; ++rank) {
        const int kills = result_.rankedKills[rank];
        if (kills < 1) continue;
        shown += kills;
        // The index becomes the popup's type, so rankedKills must be in the order of PopupTypes.
        UpdateResultValue(KilledMonsters, static_cast<PopupTypes>(rank), shown, kills, true, true);
        PlayInterfaceSound(sfx_ShowResults_Killed);
        co_await WaitFor(kLineSeconds);
    }
    // Writes the full count whether the ranks played through or a press broke them off, and closes
    // the last popup.
    ShowResult(KilledMonsters, ToText(result_.allKills));
    co_await WaitFor(kAfterRanksSeconds);
}

Routine DeathScreenNew::CountSale() {
    BeginLine(ItemsSell, "0");
    const Ref<DeathResultLine> line = GetResult(ItemsSell);
    co_await WaitFor(kBeforeSaleSeconds);
    int total = 0;
    for (const RunResult::SoldItem& item : result_.sold) {
        total += item.price;
        // After a press the loop goes on only to add prices. For items at 30 and 50, a press
        // during the first popup skips the second, and the line jumps to 80.
        if (pressed_) continue;
        PlayInterfaceSound(sfx_ShowResults_Coins);
        line->UpdateValues(Format("{0}: <color=yellow>+{1}</color>", item.title, item.price), item.icon,
                           Format("+{0}", total), false);
        co_await WaitForPopup(line, kSoldItemSeconds);
    }
    if (pressed_) {
        PlayInterfaceSound(sfx_ShowResults_Coins);
        ShowResult(ItemsSell, ToText(total));
    } else {
        line->HidePopup();
    }
    co_await WaitFor(kLineSeconds);
}

Routine DeathScreenNew::ShowFloors() {
    // With 4 floors cleared, 2 earlier and 7 reached, the line reads "4 (+2)", the localized word,
    // then 7.
    const std::string earlier = result_.floorsClearedEarlier > 0 ? Format(" (+{0})", result_.floorsClearedEarlier) : "";
    BeginLine(FloorsCleared, Format("{0}{1} {2} {3}", result_.floorsCleared, earlier, Localize("UI/Words/ofCount"),
                                    result_.floorsReached));
    co_await WaitFor(kLineSeconds);
}

Routine DeathScreenNew::CountScore() {
    ShowResult(Score, ToText(result_.runScore));
    const Ref<DeathResultLine> line = GetResult(Score);
    if (!result_.modifiers.empty()) co_await CountModifiers();
    if (result_.carriedScore > 0) {
        line->UpdateValues(Format("<color=yellow>(+{0})</color>", result_.carriedScore), nullptr,
                           ToText(result_.FinalScore()), true);
        PlayInterfaceSound(sfx_ShowResults_Score);
        co_await WaitForPopup(line, kScorePopupSeconds);
    }
    // Sets the final score even when nothing was carried over, and closes any popup still open.
    ShowResult(Score, ToText(result_.FinalScore()));
    if (result_.isRecord) {
        line->ChangeTitle(Format("{0} [<color=yellow>- {1}! -</color>]", LinesDatabase[Score].baseString.Text(),
                                 Localize("UI/ResultPopups/NewRecord")));
    }
}

Routine DeathScreenNew::CountModifiers() {
    const Ref<DeathResultLine> line = GetResult(Score);
    co_await WaitFor(kBeforeModifiersSeconds);
    for (int i = 0; i < Count(result_.modifiers) && !pressed_; ++i) {
        const Shared<TowerMod> modifier = result_.modifiers[i];
        co_await RealSeconds(kWaitStep);
        const std::string title = Localize("Tower/Mods/mod_title_" + EnumName(modifier->modType));
        // ModifiedScore takes a count, not an index: the first popup passes 1, and the call after
        // the loop passes the full number.
        line->UpdateValues(Format("{0} <color=yellow>(+{1}%)</color>", title, modifier->modScoreValue),
                           modifier->modIcon, ToText(result_.ModifiedScore(i + 1)), true);
        PlayInterfaceSound(sfx_ShowResults_Score);
        if (!pressed_) co_await WaitForPopup(line, kScorePopupSeconds);
    }
    ShowResult(Score, ToText(result_.ModifiedScore(Count(result_.modifiers))));
    // A press spent on the modifiers would otherwise also cut short the delay before the buttons.
    pressed_ = false;
}

}  // namespace gloam
