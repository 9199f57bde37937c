/*
 * Runs the result screen from the end of a run to its buttons. ShowDeathScreen clears the previous
 * showing, settles the run into result_, fills in the header and the killer, and starts
 * PlaySequence. That routine slows the world, raises the header, plays the lines and then brings
 * up the buttons. Clicks and the pad set pressed_, which the waits of the sequence read to end
 * early. gameOverType has to be set first, since the header, the killer and the slowing depend on
 * it.
 */
#include "game/ui/death_screen_new.h"

#include "game/actors/character.h"
#include "game/combat/i_effect.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/player/camera_controller.h"
#include "game/player/key_binding.h"
#include "game/player/player_input_manager.h"
#include "game/ui/interface_sound.h"
#include "game/ui/music_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/common/calendar.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

// What the header and the sound need to know of one ending. The colour is a pointer to member
// because its value is set on each screen object, so the constant table can only say which one to
// read. ofRaid makes the title speak of the raid even when a single hero is shown.
struct Outcome {
    std::string_view verb;
    Color DeathScreenNew::*color;
    bool ofRaid;
    bool survived;
};

// In the order of GameOverType.
constexpr Outcome kOutcomes[] = {
    {"UI/ResultLines/isDied", &DeathScreenNew::titleColor_Death, false, false},
    {"UI/ResultLines/isAbandoned", &DeathScreenNew::titleColor_Finish, false, false},
    {"UI/ResultLines/isSurvived", &DeathScreenNew::titleColor_ReturnToTheFortress, false, true},
    {"UI/ResultLines/isDestroyed", &DeathScreenNew::titleColor_Death, true, false},
    {"UI/ResultLines/isCompleted", &DeathScreenNew::titleColor_ReturnToTheFortress, true, true},
};

constexpr float kJokeChance = 0.04f;
constexpr Color kPlainKillerColor{1, 1, 1, 0.5f};
constexpr Color kEffectKillerColor{0.72f, 0.22f, 0.52f, 0.5f};
constexpr float kKillerIconAlpha = 0.4f;
constexpr float kBossIconScale = 1.6f;

constexpr float kSlowTimeScale = 0.8f;
constexpr float kSlowestTimeScale = 0.1f;
constexpr float kSlowingRate = 1.5f;
constexpr float kLingerSeconds = 0.5f;
constexpr float kHeaderSeconds = 2.5f;
constexpr float kButtonsDelay = 1;
constexpr int kRaidsWithoutRestart = 3;

// The screen's jokes and sounds are its own: the run is over, but what it shows must not move the game's draws.
RandomSource jokes{0xA1};

// True for about 4 calls in 100 on 1 April and for none on other days. The title and the sound
// each roll for themselves, so either can joke without the other.
bool RollAprilJoke() {
    constexpr int kApril = 4;
    const DateTime today = Calendar::Now();
    return today.month == kApril && today.day == 1 && jokes.Value() < kJokeChance;
}

std::string PlaceName(const GameManager& game) {
    return game.BossArena ? game.GetCurrentFloorName() : Localize("Locations/Titles/" + EnumName(game.location));
}

std::string KillerText(const DeathCause& cause) {
    std::string name = Localize("UI/Words/Killer") + ": " + cause.name;
    // A level of zero or less leaves out the bracket; level 7 adds the short word for level and 7
    // in smaller type.
    if (cause.level <= 0) return name;
    return Format("{0} <size=28>({1} {2})</size>", name, text::ToLower(Localize("UI/Words/LvlShort")), cause.level);
}

}  // namespace

REFLECT_ENUM(DeathScreenNew::PopupTypes, killedMobs_upper, killedMobs_elite, killedMobs_champions, killedMobs_bosses);

REFLECT(DeathResultLineData) {
    FIELDS(baseString, icon);
}

REFLECT(DeathScreenNew, Component) {
    FIELDS(icon_headerClass, title_headerClass, text_locationNameDeath, text_killerName, image_killerPriorityBG,
           image_killerIcon_creature, image_killerIcon_effect, titleColor_Death, titleColor_Finish,
           titleColor_ReturnToTheFortress, icon_raidHeader, linePrefab, resultsRoot, scroll, emptyNote, LinesDatabase,
           PopupsDatabase);
    FIELDS(sfx_Death, sfx_ReturnToTheFortress, sfx_showButtons, sfx_ShowResults_Main, sfx_ShowResults_Killed,
           sfx_ShowResults_Coins, sfx_ShowResults_Score, sfx_Dead_1April);
}

void DeathScreenNew::OnCreate() {
    Instance = this;
    HideKiller();
}

void DeathScreenNew::OnFrame() {
    if (!isShowed_) return;
    const Ref<KeyBinding> input = KeyBinding::Instance;
    const bool padAccepts = input && input->isGamepad() && input->InputData().WasPressed.Btn_A.triggered;
    // The press stays set until a step of the sequence clears it, so one that lands between two
    // waits is not lost.
    if (padAccepts || Input::WentUp(MouseButton::left)) pressed_ = true;
}

void DeathScreenNew::ShowDeathScreen(std::vector<Ref<Character>> heroes, GameOverType type) {
    GameManager& game = *GameManager::Instance;
    gameOverType = type;
    isShowed_ = true;
    isFinished_ = false;
    game.CoopActivatePlayer(true, false);
    // A sequence still running from an earlier showing would go on using lines that are destroyed
    // just below.
    StopAllRoutines();
    GetComponent<Animator>()->Rebind();
    resultsRoot->DestroyChildren();
    // The array must be emptied along with the objects, or GetResult would find a destroyed line
    // of the same type and return it instead of making a new one.
    resultsArray.clear();
    if (emptyNote) emptyNote->SetActive(false);

    // Everything below dereferences the heroes and reads the front one, so null entries go first
    // and an empty list leaves the screen at once.
    std::erase_if(heroes, [](Ref<Character> hero) { return !hero; });
    if (heroes.empty()) return game.ButtonLeave();

    // The first hero's kills, killer and score are shown, and online a partner's may have been listed first.
    std::ranges::stable_partition(heroes, [](Ref<Character> hero) { return hero->NetConfirm(); });
    // Only ReturnToTheFortress passes true here; RaidEnd has the survivor's sound in kOutcomes but
    // settles with false.
    result_ = RunResult::Settle(heroes, type == GameOverType::ReturnToTheFortress);
    ShowHeader(heroes);
    game.PauseGO->SetActive(false);
    CameraController::Instance->Stop();
    text_locationNameDeath->SetText(PlaceName(game));
    // Done for every outcome, so an ending without a killer does not keep the one from an earlier
    // showing.
    HideKiller();
    const auto showKiller = [&] {
        if (const DeathCause cause = heroes.front()->Cause()) ShowKiller(cause);
    };
    if (IsDeath()) Guarded(showKiller);
    Start(PlaySequence());
}

void DeathScreenNew::ShowHeader(const std::vector<Ref<Character>>& heroes) {
    const Outcome& outcome = kOutcomes[static_cast<int>(gameOverType)];
    const CharacterClasses heroClass = heroes.front()->charClass;
    const bool several = heroes.size() > 1;
    const std::string subject = several || outcome.ofRaid ? Localize("UI/ResultLines/Raid")
                                                          : GameManager::charClass(static_cast<int>(heroClass));
    title_headerClass->SetText(subject + " " + Localize(outcome.verb));
    title_headerClass->color = this->*outcome.color;
    // The icon goes by the number of heroes alone: one hero at a RaidEnd reads as a raid in the
    // title but keeps the class icon. The class icon also stands in when no raid icon is set.
    icon_headerClass->sprite =
        several && icon_raidHeader ? icon_raidHeader : GameManager::Instance->PIM->GetCharacterIcon(heroClass);

    if (MusicController::Instance) {
        MusicController::Instance->AS->Stop();
        MusicController::Instance->AS->clip = {};
    }
    PlayOutcomeSound(outcome.survived);
    // Comes last because it replaces the finished title; the colour of the real outcome stays.
    if (RollAprilJoke()) title_headerClass->SetText(LocalizeUpper("UI/ResultLines/Wasted"));
}

void DeathScreenNew::PlayOutcomeSound(bool survived) const {
    if (survived) return PlayInterfaceSound(sfx_ReturnToTheFortress);
    // With no joke clips set, a successful roll still plays sfx_Death.
    PlayInterfaceSound(RollAprilJoke() && !sfx_Dead_1April.empty() ? jokes.Pick(sfx_Dead_1April) : sfx_Death);
}

void DeathScreenNew::HideKiller() {
    text_killerName->SetText("");
    // The parent is switched off rather than the icon itself, and ShowKiller switches that same
    // parent on again as its last step.
    image_killerIcon_creature->Owner()->Parent()->SetActive(false);
    image_killerPriorityBG->Owner()->SetActive(false);
}

void DeathScreenNew::ShowKiller(const DeathCause& cause) {
    text_killerName->SetText(KillerText(cause));
    image_killerPriorityBG->Owner()->SetActive(true);
    image_killerPriorityBG->color = cause.effect ? kEffectKillerColor : kPlainKillerColor;
    image_killerIcon_creature->Owner()->SetActive(!cause.effect);
    image_killerIcon_creature->Owner()->SetLocalScale(cause.boss ? kBossIconScale : 1);
    image_killerIcon_effect->Owner()->SetActive(static_cast<bool>(cause.effect));
    if (cause.effect) image_killerIcon_effect->sprite = cause.effect->icon;
    // Has to follow the default background colour above, which it may replace with the colour of
    // the killer's rank.
    if (cause.creature) ShowKillerCreature(cause);
    if (cause.trap) image_killerIcon_creature->Show(cause.portrait);
    image_killerIcon_creature->Owner()->Parent()->SetActive(true);
}

void DeathScreenNew::ShowKillerCreature(const DeathCause& killer) {
    // A monster without an icon of its own is shown whole, as the bestiary shows it, rather than by the one part
    // that stands for it in lists: for a beetle or a bull that part is a fragment of the body.
    if (killer.kind && !killer.kind->icon) {
        image_killerIcon_creature->Show(*killer.kind);
    } else {
        image_killerIcon_creature->Show(killer.portrait);
    }
    // The tint's own alpha is replaced, so each creature is equally faint whatever its colour.
    image_killerIcon_creature->color = killer.tint.WithAlpha(kKillerIconAlpha);
    const std::vector<Color>& rankColors = GameManager::Instance->PIM->mobNameColor;
    // A rank without an entry in the list keeps the plain or effect colour that ShowKiller has
    // set.
    if (HasIndex(rankColors, killer.rank)) image_killerPriorityBG->color = rankColors[killer.rank];
}

Routine DeathScreenNew::PlaySequence() {
    if (!GameManager::isConnected()) co_await SlowTheWorld();
    co_await RealSeconds(kLingerSeconds);

    const Ref<GameManager> game = GameManager::Instance;
    const Ref<Animator> animator = GetComponent<Animator>();
    game->ChangeState(ScreenStates::DEATHSCREEN);
    animator->SetBool("ShowHeader", true);
    // A press made while the world was slowing must not cut the header short.
    pressed_ = false;
    co_await WaitFor(kHeaderSeconds);
    // From here the world stands still. The waits that follow count real seconds or frames, so the
    // lines go on playing at a scale of 0. Online the scale is left alone.
    if (!GameManager::isConnected()) Time::SetScale(0);

    co_await PlayLines();
    // Set before the buttons appear, so IsFinished turns true up to a second ahead of them.
    isFinished_ = true;
    co_await WaitFor(kButtonsDelay);

    PlayInterfaceSound(sfx_showButtons);
    animator->SetBool("ShowButtons", true);
    // With "maxRaids" at 3 the button stays off; at 4 it works, except after a return to the
    // fortress.
    game->ButRes->interactable =
        gameOverType != GameOverType::ReturnToTheFortress && FileBasedPrefs::GetInt("maxRaids") > kRaidsWithoutRestart;
}

// Lowers the time scale frame by frame until it is at 0.1 or less. An ending that is not a death
// gets the single step to 0.8 and goes straight on.
Routine DeathScreenNew::SlowTheWorld() {
    Time::SetScale(kSlowTimeScale);
    while (IsDeath() && Time::Scale() > kSlowestTimeScale) {
        co_await NextFrame();
        // A long frame could take the scale below zero: from 0.15, a delta of 0.2 subtracts 0.3,
        // and the clamp makes that 0.
        Time::SetScale(std::max(Time::Scale() - kSlowingRate * Time::Delta(), 0.f));
    }
}

}  // namespace gloam
