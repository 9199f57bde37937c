/*
 * Works out the gold that has gathered since the last collection and pays it out as flying coins.
 * UpdateGold turns the stored time into hours through needCount and multiplies them by the hourly
 * rate; GetCurGold splits the result into pieces, restarts the clock and hands the pieces to
 * Release, which shows them one after another. Gems take the same path through GemsSpawn. Money
 * travels with the pieces, so CreditPiecesInFlight must run before progress is saved or replaced.
 */
#include "game/base/base_coins_upper.h"
#include "game/base/base_manager.h"
#include "game/base/building.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/saving/achievements_manager.h"
#include "game/ui/menu_tools.h"
#include "platform/animation/animator.h"
#include "platform/common/calendar.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

// By the level of the keep, from 1.
constexpr std::array kGoldPerHour{50, 100, 200, 300, 400, 500, 600, 700, 800, 1000};
constexpr std::array kMonthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kUsualMonthLength = 30;
constexpr int kHoursPerDay = 24;
constexpr int kMostCountedHours = 11;
constexpr int kEveningHour = 19;
// Each coin therefore carries half an hour of yield.
constexpr int kCoinsPerHour = 2;
constexpr int kCoinSpread = 30;
constexpr int kGemSpread = 60;
constexpr float kReleaseInterval = 0.05f;
constexpr std::array kRichesAchievements{25'000, 50'000, 200'000, 1'000'000};

DateTime LastCollection() {
    // Only whole clock hours are kept, so gold taken at 10:59 counts as one hour old at 11:00. The
    // clamp keeps the hours left until midnight from going negative in needCount.
    return {Prefs::GetInt("year"), Prefs::GetInt("month"), Prefs::GetInt("day"),
            Clamp(Prefs::GetInt("hour"), 0, kHoursPerDay)};
}

void StoreCollection(const DateTime& now) {
    Prefs::SetInt("year", now.year);
    Prefs::SetInt("month", now.month);
    Prefs::SetInt("day", now.day);
    Prefs::SetInt("hour", now.hour);
}

std::optional<int> IfCounted(int hours) {
    // Empty means too long to count, which UpdateGold reads as the full maxGoldTime.
    return hours <= kMostCountedHours ? std::optional(hours) : std::nullopt;
}

}  // namespace

// Gives the hours since the collection, or nothing when the full amount is due. A date earlier in
// the same year gives 0, so setting the clock back earns nothing.
std::optional<int> BaseManager::needCount(const DateTime& collected, const DateTime& now) {
    if (now.year != collected.year) return {};
    const int months = now.month - collected.month;
    const int days = now.day - collected.day;
    // Hours up to midnight plus those after it: collected at 22 and seen at 7 gives 2 + 7 = 9.
    const int overnight = kHoursPerDay - collected.hour + now.hour;
    if (months < 0 || (months == 0 && days < 0)) return 0;
    // An earlier hour on the same day gives a negative count, which UpdateGold raises to 0.
    if (months == 0 && days == 0) return IfCounted(now.hour - collected.hour);
    if (months == 0 && days == 1 && collected.hour >= kEveningHour) return IfCounted(overnight);
    const int length =
        HasIndex(kMonthLengths, collected.month - 1) ? kMonthLengths[collected.month - 1] : kUsualMonthLength;
    // Holds from the last day of a month to the first of the next: 31 January to 1 February gives
    // 1 - 31 = -30.
    if (months == 1 && days == 1 - length) return IfCounted(overnight);
    return {};
}

void BaseManager::UpdateGold() {
    const int keep = buildingsDB.front()->lvl;
    // A level outside the table, such as 0, leaves perHGold as it was.
    if (HasIndex(kGoldPerHour, keep - 1)) perHGold = kGoldPerHour[keep - 1];
    // At keep level 3 the rate is 200, so 4 counted hours make 800.
    curGold = std::max(needCount(LastCollection(), Calendar::Now()).value_or(maxGoldTime), 0) * perHGold;
    DrawGoldButton();
}

void BaseManager::DrawGoldButton() {
    const bool ready = curGold > 0;
    txtGold->SetText(Format(ready ? "+{0}" : "{0}", curGold));
    imgGold->fillAmount = Clamp01(static_cast<float>(curGold) / (perHGold * maxGoldTime));
    btnGold->interactable = ready;
    btnGold->GetComponent<Animator>()->SetBool("Ready", ready);
    menu::Show(coinsGamepadIcon, ready);
}

void BaseManager::GetCurGold() {
    const int coinValue = perHGold / kCoinsPerHour;
    // With 200 an hour a coin is worth 100, so 800 gold makes 8 coins. The rates in the table are
    // even and curGold is a multiple of them, so the divisions lose nothing.
    std::vector<Ref<BaseCoinsUpper>> coins(coinValue > 0 ? curGold / coinValue : 0);
    for (Ref<BaseCoinsUpper>& coin : coins) {
        coin = PreparePiece(goldGo, btnGold->Box()->ScreenRect().Center(), kCoinSpread);
        coin->value = coinValue;
    }
    Start(Release(std::move(coins)));
    curGold = 0;
    DrawGoldButton();
    StoreCollection(Calendar::Now());
    needSaving = true;
}

void BaseManager::GemsSpawn(Ref<SceneObject> go, Vec2 position, int times) {
    std::vector<Ref<BaseCoinsUpper>> gems(std::max(times, 0));
    for (Ref<BaseCoinsUpper>& gem : gems) gem = PreparePiece(go, position, kGemSpread);
    Start(Release(std::move(gems)));
    // RenewQuests switches this off while it pays out old quests, because the check would lead
    // straight back into it.
    if (CheckQuestsOnGemsSpawn) CheckTodayQuestsToList();
}

// A piece is the player's from here on, so one that is still waiting when the scene ends is credited too.
Ref<BaseCoinsUpper> BaseManager::PreparePiece(Ref<SceneObject> pattern, Vec2 position, int spread) {
    const Ref<BaseCoinsUpper> piece = Instantiate(pattern, canvasGO)->GetComponent<BaseCoinsUpper>();
    const Ref<Widget> canvas = Widget::Of(canvasGO);
    static RandomSource scatter;
    const float shift = static_cast<float>(scatter.Range(-spread, spread));
    // One shift serves both axes, so the pieces spread along a diagonal through the position.
    piece->GetComponent<Widget>()->offset =
        canvas->FromScreen(position) - canvas->LocalRect().Center() + Vec2(shift, shift);
    piece->active = true;
    // The object stays hidden until its turn in Release, which is why CreditPiecesInFlight has to
    // include inactive ones.
    piece->Owner()->SetActive(false);
    return piece;
}

Routine BaseManager::Release(std::vector<Ref<BaseCoinsUpper>> pieces) {
    for (const Ref<BaseCoinsUpper>& piece : pieces) {
        piece->Owner()->SetActive(true);
        piece->GetComponent<Widget>()->UpdateLayout();
        piece->Initialize();
        co_await RealSeconds(kReleaseInterval);
    }
    while (!pieces.empty() && pieces.back()) co_await NextFrame();
    // Reached once the last piece is gone, or at once for an empty list, so that the buy control
    // is drawn with the new money.
    InvokeUpdatebuildings();
}

void BaseManager::CreditPiecesInFlight() {
    for (const auto& piece : canvasGO->GetComponentsInChildren<BaseCoinsUpper>(Inactive::Include)) piece->Credit();
}

void BaseManager::UpdateMoneyText() {
    if (!txt_coins || !txt_gems) return;
    const int gold = Prefs::GetInt("money");
    txt_coins->SetText(AmountText(gold));
    txt_gems->SetText(AmountText(Prefs::GetInt("gems")));
    for (const int riches : kRichesAchievements) {
        // The limit itself is not enough. At 60,000 gold the first two are sent, and sent again on
        // later calls.
        if (gold > riches) AchievementsManager::SendAchievement(Format("ach_gold{0}", riches));
    }
}

}  // namespace gloam
