/*
 * Keeps the coins and gems of the run and makes the shown amounts count up towards the real ones.
 * A change first lands in a pending amount, which later moves into the shown one in small steps,
 * so their sum is the true balance at any time. Each change restarts a short delay before the
 * counting.
 */
#include "game/core/game_manager.h"

#include "game/actors/character.h"
#include "game/coop/global_event_listener_dungeon.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/player/player_input_manager.h"
#include "game/player/ui_right_top_bar.h"
#include "platform/animation/animator.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

constexpr float kCountUpDelay = 0.5f;
// Above this many pending coins a tenth of them is counted in each frame, and one at a time below.
constexpr int kCountedSingly = 100;
constexpr int kCountedShare = 10;

void CountIn(int& shown, int& pending, int step) {
    // The clamp handles gains and losses alike and never overshoots: with 5 left to lose and a
    // step of 1, one coin goes from both sides. Step must not be negative.
    const int amount = std::clamp(pending, -step, step);
    shown += amount;
    pending -= amount;
}

std::string ChangeText(int pending) {
    return Format(pending > 0 ? "+{0}" : "{0}", pending);
}

void Nudge(Animator& pendingLabel) {
    if (pendingLabel.Owner()->ActiveInHierarchy()) pendingLabel.SetTrigger("Update");
}

}  // namespace

// A player who has left the keys alone gets no share of what the party finds.
bool GameManager::IsAsleepOnline() const {
    return isConnected() && PIM->isPlayerSleeped;
}

void GameManager::AddMoney(int count, bool useMod, bool fromCloud) {
    if (IsAsleepOnline()) return;
    // The raw amount is sent before the local bonuses are applied. Coins that came from a peer
    // carry fromCloud and are not sent on, which would echo them back.
    if (count > 0 && !fromCloud && isConnected()) GlobalEventListener_Dungeon::SendEvent_GetGold(count);
    if (count > 0 && useMod) {
        const Ref<Character> hero = Player_Mine();
        const float goldFind = hero ? hero->getGoldModEffect : 0;
        // Rounded down twice: 15 coins with 10 percent gold find give 16.5, so 16, and a tower
        // modifier of 1.5 makes it 24.
        count = TruncateToInt(TruncateToInt(count * (1 + goldFind / 100)) * towerModifier_);
    }
    moneyMod += count;
    nextMoney = Time::Now() + kCountUpDelay;
    Nudge(*moneyModAnim);
    // Spending leaves the counter alone, so it holds what was earned, bonuses included.
    if (count > 0) coinsCounter += count;
}

void GameManager::AddCrystall(int count, bool fromCloud) {
    if (IsAsleepOnline()) return;
    if (count > 0 && !fromCloud && isConnected()) GlobalEventListener_Dungeon::SendEvent_GetGems(count);
    GemsMod += count;
    nextMoney = Time::Now() + kCountUpDelay;
    Nudge(*gemsModAnim);
    // Gems enter their key at once, while coins wait for SavePrefs.
    FileBasedPrefs::AddInt("gems", count);
    if (count > 0) gemsCounter += count;
}

void GameManager::SaveCounters() const {
    FileBasedPrefs::SetInt("counter_coins", coinsCounter);
    FileBasedPrefs::SetInt("counter_gems", gemsCounter);
    FileBasedPrefs::SetInt("counter_skillPoints", skillPointsCounter);
}

void GameManager::CountUpPurse() {
    if (Time::Now() <= nextMoney) return;
    const int pending = std::abs(moneyMod);
    // With 250 pending, 25 move in the first frame and 22 in the next; from 100 down it is one per
    // frame.
    CountIn(curMoney, moneyMod, pending > kCountedSingly ? pending / kCountedShare : 1);
    CountIn(curGems, GemsMod, 1);
}

void GameManager::ShowPurse() {
    // Pending gems bring the gem display up even where it is normally hidden.
    const bool gemsVisible = showGems || GemsMod != 0;
    for (const auto& part : {gemsModText->Owner(), gemsIcon, curGemsText->Owner()}) part->SetActive(gemsVisible);
    moneyModAnim->SetBool("Up", moneyMod != 0);
    gemsModAnim->SetBool("Up", GemsMod != 0);
    curMoneyText->SetText(AmountText(curMoney));
    moneyModText->SetText(ChangeText(moneyMod));
    curGemsText->SetText(AmountText(curGems));
    gemsModText->SetText(ChangeText(GemsMod));
}

void GameManager::ForceUpdateGoldAndGems() {
    curMoney += std::exchange(moneyMod, 0);
    curGems += std::exchange(GemsMod, 0);
    ShowPurse();
}

void GameManager::ShowGoldAndGems(bool show) {
    showGems = show;
    if (!rightBar) return;
    // Remembers the open tab for the matching call with false. Showing twice in a row would
    // remember the disabled state instead.
    if (show) oldTab_ = static_cast<int>(rightBar->cur_state);
    rightBar->cur_state = show ? UI_RightTopBar::States::disabled : static_cast<UI_RightTopBar::States>(oldTab_);
    rightBar->UpdateTabs();
}

}  // namespace gloam
