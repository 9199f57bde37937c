/*
 * Starts a tip and a loading coroutine when the screen is created; the coroutine advances the bar
 * by random steps, stores the prefs and then loads the scene unless pause is set. Meanwhile
 * OnFrame fades in whatever tip NextTip has chosen and pulses the loading text. The bar's progress
 * is simulated: the scene load comes only after its last step.
 */
#include "game/core/loading_manager.h"

#include "game/core/file_based_prefs.h"
#include "game/core/run_keys.h"
#include "game/core/texts.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

constexpr int kMaxTipDraws = 40;

// The tips and the bar's pace go by real time, so they keep their own dice and leave the game's alone.
RandomSource dice;
constexpr float kTipFadeStep = 0.05f;
constexpr float kPulseFloor = 0.35f;
constexpr float kPulseHeight = 0.6f;

// Loading takes a single frame, so the bar is there to give the tip a moment.
constexpr float kSimulatedShare = 0.8f;
constexpr float kLeastAdvance = 0.01f;
constexpr float kMostAdvance = 0.05f;
constexpr float kAdvanceSeconds = 0.005f;
constexpr float kLoadingShare = 0.9f;
constexpr float kLoadingSpread = 0.09f;

std::string LoadableScene(const std::string& wanted) {
    if (Scene::Exists(wanted)) return wanted;
    Log::Error("ERRRORR: there is no scene \"{0}\"", wanted);
    // The scene stored as backup is tried next, and the menu is the last resort if that is missing
    // too.
    const std::string backup = FileBasedPrefs::GetString("locationStringBckp");
    return Scene::Exists(backup) ? backup : "mainMenu";
}

}  // namespace

REFLECT(LoadingManager, Component) {
    FIELDS(ProgressBar, loadingText, loadingTextProgress, TipsArrayText, maxTipIndex, pause);
    METHODS(NextTip);
}

void LoadingManager::OnCreate() {
    LoadLevel(FileBasedPrefs::GetString("sceneName"));
}

void LoadingManager::LoadLevel(const std::string& scene) {
    NextTip();
    Start(Load(scene));
}

void LoadingManager::NextTip() {
    // Draws that hit a shown tip are repeated, 40 at most; if all fail, the current tip stays.
    for (int draw = 0; draw < kMaxTipDraws; ++draw) {
        const int tip = dice.Range(0, maxTipIndex);
        if (Contains(shownTips_, tip)) continue;
        shownTips_.push_back(tip);
        TipsArrayText->SetTerm(Format("Tips/LoadingScreen_{0}", tip));
        TipsArrayText->Owner()->SetActive(true);
        // Starts transparent; OnFrame then raises the alpha to 0.05, 0.0975 and so on.
        TipsArrayText->color = colors::kWhite.WithAlpha(0);
        return;
    }
}

void LoadingManager::OnFrame() {
    TipsArrayText->color = Lerp(TipsArrayText->color, colors::kWhite, kTipFadeStep);
    loadingText->SetText(Localize("UI/Words/Loading") + "...");
    loadingText->color = colors::kWhite.WithAlpha(kPulseFloor + PingPong(Time::Now(), kPulseHeight));
}

// Takes the name by value: the coroutine outlives the string that OnCreate passes by reference.
Routine LoadingManager::Load(std::string scene) {
    for (float progress = 0; progress < kSimulatedShare;) {
        ShowProgress(progress);
        co_await RealSeconds(kAdvanceSeconds);
        progress += dice.Range(kLeastAdvance, kMostAdvance);
    }
    FileBasedPrefs::SaveOnExit();
    ShowProgress(kLoadingShare + dice.Range(0.f, kLoadingSpread));
    // Lets the last figure, 90% or a little more, be drawn before the load holds up the frame.
    co_await EndOfFrame();
    if (!pause) Scene::Load(LoadableScene(scene));
}

void LoadingManager::ShowProgress(float progress) {
    ProgressBar->fillAmount = progress;
    loadingTextProgress->SetText(Format("{0}%", TruncateToInt(progress * 100)));
}

void LoadingManager::OnAppQuit() {
    RunKeys::CountFinishedRaid();
}

}  // namespace gloam
