// Experience is announced at once, and then flows into the bar over half a second.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/combat/buff.h"
#include "game/coop/global_event_listener_dungeon.h"
#include "game/coop/network_connect_manager.h"
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"
#include "game/player/player_input_manager.h"
#include "game/ui/settings_manager.h"
#include "platform/animation/clip_player.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

constexpr float kTransferFrames = 30;
// With an xp_max of 1000, one award from another player's event brings at most 200 before
// modifiers.
constexpr float kMostFromOthers = 0.2f;  // of a level
constexpr Color kLossColor{1, 0.606f, 0, 1};

// A band covers the levels up to and including upTo that the band before it did not reach, so the
// table must stay in rising order.
struct LevelBand {
    int upTo;
    int step;
};
constexpr std::array<LevelBand, 8> kLevelBands{
    {{10, 50}, {15, 80}, {20, 105}, {30, 120}, {40, 140}, {50, 160}, {60, 175}, {70, 200}}};
// Used for levels above 70.
constexpr int kLastStep = 250;

void ShowExperience(Vec2 position, const std::string& text, Color color) {
    static RandomSource drift;
    const Vec2 direction = drift.InsideUnitCircle();
    feedback::Popup(position, text, color, 1, direction * drift.Range(-0.3f, 0.3f));
}

}  // namespace

// The band's step multiplies the whole level, not just the levels inside the band: level 10 needs
// 10 * 50 = 500 and level 11 needs 11 * 80 = 880, each plus xp_max_normal.
int Character::GetXPmax(int level) {
    const auto band = std::ranges::find_if(kLevelBands, [level](const LevelBand& each) { return level <= each.upTo; });
    return TruncateToInt(static_cast<float>(band == kLevelBands.end() ? kLastStep : band->step) * level +
                         xp_max_normal);
}

// Empties the bar as well as resizing it, and reads lvl, so the level must be changed first.
void Character::UpdateXPmax() {
    xp_cur = 0;
    xp_max = GetXPmax(lvl);
}

// 2, 3, 4 and 5 give 120, 150, 170 and 200; any other number gives 100.
int Character::XP_Bonus(int i) {
    constexpr std::array kFromTwo{120, 150, 170, 200};
    return HasIndex(kFromTwo, i - 2) ? kFromTwo[i - 2] : 100;
}

int Character::GetKilledMobsSum() const {
    return killedMobs_normal + killedMobs_upper + killedMobs_elite + killedMobs_champions + killedMobs_bosses;
}

// Losses count only while connected; offline a negative value does nothing. Gains are shared or
// capped, then modified, then queued in xp_mod for TransferXP.
void Character::AddXP(int value, bool fromCloud, Ref<NetEntity> xpSource, bool ignoreModifiers) {
    const bool online = Network::IsConnected();
    if (value < 0 && online) LoseXP(value);
    if (value <= 0) return;

    if (online && !fromCloud) {
        const int players = NetworkConnectManager::PlayersCount();
        // Whole-number division drops the rest: 100 among three players is 33 each.
        value = players > 0 ? value / players : 0;
        // The share is sent before ModifiedXP, so this hero's own bonuses are not passed on to the
        // others.
        GlobalEventListener_Dungeon::SendEvent_GetXP(value);
    } else if (online && (!xpSource || xpSource != Entity())) {
        // The cap applies to an award from the network unless its source is this hero's own
        // entity.
        value = std::min(value, TruncateToInt(xp_max * kMostFromOthers));
    }
    // Stands after the sending, so a dead or sleeping hero gains nothing but the others still get
    // their share.
    if (!alive || (online && PIM() && PIM()->isPlayerSleeped)) return;

    if (!ignoreModifiers) value = ModifiedXP(value);
    ShowExperience(Position2D(), Format("+{0}XP", value), colors::kYellow);
    // Experience still on its way is kept: with 30 left and 60 new, the restarted transfer moves
    // 90, at 3 a frame.
    xp_mod += value;
    xpTransfer_.Stop();
    xpTransfer_ = Start(TransferXP());
}

// Takes a negative value. The bar stops at 0 and no level is lost, but experience that had not yet
// reached the bar is dropped.
void Character::LoseXP(int value) {
    xp_cur = std::max(xp_cur + value, 0.f);
    xp_mod = 0;
    xpTransfer_.Stop();
    const std::string text = Format("{0}XP", value);
    ShowExperience(Position2D(), text, kLossColor);
    feedback::PeerPopup(Position2D(), text, kLossColor);
}

// Each stage cuts to a whole number before the next, so 111 under a tower modifier of 1.5 goes on
// as 166.
int Character::ModifiedXP(int value) const {
    value = TruncateToInt(PlusPercent(xpMod + ring_xpPercentMod) * value);
    if (GameManager::Instance) value = TruncateToInt(GameManager::Instance->TowerModifier() * value);
    return TruncateToInt((1 + GetPassiveParam(PerkKind::params_xpMod) * 0.01f) * value);
}

Routine Character::TransferXP() {
    // Fixed at the start for the whole run, which is why AddXP starts a new transfer when more
    // arrives.
    const float step = xp_mod / kTransferFrames;
    while (xp_mod > 0) {
        // Thirty float steps may leave a crumb in xp_mod; the last frame moves only that crumb, or the bar would
        // gain a whole step that was never earned.
        xp_cur += std::min(step, xp_mod);
        xp_mod = std::max(xp_mod - step, 0.f);
        // A bar that is exactly full does not raise the level, and one frame raises it once at
        // most.
        if (xp_cur > xp_max) GainLevel();
        co_await NextFrame();
    }
}

// What overflowed the bar in this frame is not carried over.
void Character::GainLevel() {
    feedback::PlayNearby(LevelUpSFX);
    ++lvl;
    // Must follow the increment, as the new size is worked out from lvl. What is left in xp_mod
    // goes on into the new bar.
    UpdateXPmax();
    FileBasedPrefs::SetInt(Format("curPoints{0}", charClass), lvl);
    FileBasedPrefs::AddInt("LvlUp", 1);
    if (PIM() && PIM()->gameUI_anim) PIM()->gameUI_anim->Play();
    if (GameManager::Instance) GameManager::Instance->AddLvl();
    if (charLvlUpParticles && SettingsManager::IsOn(&SettingsManager::vid_otherEffects))
        Instantiate(charLvlUpParticles, Position());
    CharacterStatisticDatabase::AddValue_All(StatisticTypes::skillPoints, 1);

    if (const int percent = GetPassiveParam(PerkKind::special_healOnGetLvl)) AddHP(HP_max() * percent * 0.01f);
    const int seconds = GetPassiveParam(PerkKind::special_buffOnGetLvl_def);
    if (seconds != 0 && Registry().eff_b_altarDefence) {
        // The registry's buff is shared, so the perk's seconds are set on a copy.
        const Shared<Buff> ward = Registry().eff_b_altarDefence->Copy();
        ward->time = seconds;
        AddEffect(ward, true, true);
    }
}

}  // namespace gloam
