/*
 * Saves the prefs at application events, hides objects by a stored counter, and tells the player
 * about storage trouble. StorageNotice polls the key-value store on each frame: a failure shows
 * the banner, a held quit opens the quit question, and a damaged store opens the choice between
 * its copy and a new start. Both questions share one popup, whose callbacks lead on to a second
 * confirmation, back to the first question, or to the store and the application.
 */
#include "game/core/store_components.h"

#include <chrono>
#include <ctime>

#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/ui/warning_popup.h"
#include "platform/common/math.h"
#include "platform/scene/app.h"
#include "platform/storage/key_value_store.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

// After the scene manager and everyone else who stores something at the same moments.
constexpr int kFlushOrder = 1000;

constexpr float kSecondsPerMinute = 60;

// The day and minute on the player's clock.
std::string FileTimeText(std::filesystem::file_time_type time) {
    const std::time_t moment = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(time));
    std::tm local{};
    localtime_r(&moment, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// A full disk has its own localized text; any other reason is the store's own wording, passed
// through InertText.
std::string WhyNotSaved() {
    const KeyValueStore& store = KeyValueStore::Main();
    return store.DiskIsFull() ? Localize("UI/Storage/DiskFull") : InertText(store.Failure());
}

// An empty result means no trouble, which is how OnFrame knows to hide the banner.
std::string StorageTrouble() {
    const KeyValueStore& store = KeyValueStore::Main();
    if (!store.Failure().empty()) {
        return FillSlot(Localize("UI/Storage/NotSaved"), "REASON", WhyNotSaved());
    }
    return {};
}

}  // namespace

REFLECT(FileBasedPrefsQuitListener, Component) {
    type.Order(kFlushOrder);
}

// A later listener destroys its whole object, along with whatever else sits on it. Only an object
// without a parent is asked to outlive the scene.
void FileBasedPrefsQuitListener::OnCreate() {
    if (Instance) {
        Destroy(Owner());
        return;
    }
    Instance = this;
    if (!Owner()->Parent()) Owner()->KeepAcrossScenes();
}

// Saves on gaining focus as well as on losing it, since the argument is ignored; the pause handler
// does the same.
void FileBasedPrefsQuitListener::OnAppFocus(bool /*focused*/) {
    FileBasedPrefs::ManualySave();
}

void FileBasedPrefsQuitListener::OnAppPause(bool /*paused*/) {
    FileBasedPrefs::ManualySave();
}

void FileBasedPrefsQuitListener::OnAppQuit() {
    FileBasedPrefs::ManualySave();
}

REFLECT(FileBasedPrefs_Tool, Component) {
    FIELDS(IntPrefs, IntValue);
}

// The counter is read only on enabling, so a later change does not show until the object is
// enabled again. Equality passes: with IntValue 3 a count of 3 shows the object and 2 hides it.
void FileBasedPrefs_Tool::OnEnable() {
    Owner()->SetActive(FileBasedPrefs::GetInt(IntPrefs) >= IntValue);
}

REFLECT(StorageNotice, Component) {
    FIELDS(banner, message, question);
}

void StorageNotice::AskBeforeQuitting(std::string_view lossTerm, std::function<void()> retry) {
    if (const Ref<StorageNotice> notice = Scene::FindComponent<StorageNotice>()) {
        notice->Ask(std::string(lossTerm), std::move(retry));
    } else {
        // Without a notice in the scene nobody can be asked, so `retry` is dropped and the reason
        // goes to the log.
        Log::Warning("Progress cannot be saved, and the game stays open: {0}", KeyValueStore::Main().Failure());
    }
}

void StorageNotice::OnFrame() {
    std::string trouble = StorageTrouble();
    banner->SetActive(!trouble.empty());
    message->SetText(std::move(trouble));
    // Trying again means quitting again.
    if (App::TakeHeldQuit()) Ask("UI/Storage/QuitLosesProgress", [] { App::Quit(); });
    if (KeyValueStore::Main().AwaitsChoice() && !askedAboutDamage_) {
        // Set before asking, so that the next frames do not open the question anew while the
        // player is still reading it.
        askedAboutDamage_ = true;
        AskAboutDamage();
    }
}

// Nothing of the damaged store is changed before the player has read this and chosen.
void StorageNotice::AskAboutDamage() {
    // Without a good copy the popup has a single real option, starting anew, and its other button
    // has neither caption nor action. With one, the player chooses between the dated copy and a
    // new start.
    KeyValueStore& store = KeyValueStore::Main();
    const std::string kept = InertText(store.DamagedCopy().filename().string());
    if (!store.HasGoodCopy()) {
        question->ShowWarning(FillSlot(Localize("UI/Storage/DamagedNoCopy"), "FILE", kept), "",
                              LocalizeUpper("UI/Storage/StartAnew"), nullptr, [this] {
                                  KeyValueStore::Main().StartAnew();
                                  Chosen();
                              });
        return;
    }
    const std::string text = FillSlot(
        FillSlot(Localize("UI/Storage/DamagedChoice"), "WHEN", FileTimeText(store.GoodCopyTime())), "FILE", kept);
    // Starting anew over a usable copy needs a second yes; cancelling builds the first question
    // again.
    const auto startAnew = [this] {
        question->ShowWarning(
            Localize("UI/Storage/StartAnewSure"), LocalizeUpper("UI/Warning/Cancel"),
            LocalizeUpper("UI/Storage/StartAnew"), [this] { AskAboutDamage(); },
            [this] {
                KeyValueStore::Main().StartAnew();
                Chosen();
            },
            true, true);
    };
    question->ShowWarning(text, LocalizeUpper("UI/Storage/StartAnew"), LocalizeUpper("UI/Storage/UseCopy"), startAnew,
                          [this] {
                              KeyValueStore::Main().UseGoodCopy();
                              Chosen();
                          });
}

// A choice whose files could not be moved or written is asked for again, under the banner that says why; so is one
// after which the store is found damaged once more.
void StorageNotice::Chosen() {
    // Clearing the flag lets the next OnFrame ask again.
    if (KeyValueStore::Main().AwaitsChoice()) askedAboutDamage_ = false;
}

void StorageNotice::Ask(std::string lossTerm, std::function<void()> retry) {
    const float unsaved = Time::RealNow() - KeyValueStore::Main().SavedAt();
    // Rounded up and never below one: 61 seconds read as 2 minutes, and a save made just now still
    // reads as 1.
    const int minutes = std::max(1, CeilToInt(unsaved / kSecondsPerMinute));
    // Room on the disk is the player's to make; any other reason is only told.
    const char* term = KeyValueStore::Main().DiskIsFull() ? "UI/Storage/QuitQuestion" : "UI/Storage/QuitQuestionOther";
    const std::string text = FillSlot(Localize(term), "REASON", WhyNotSaved()) + " " +
                             FillSlot(Localize(lossTerm), "MINUTES", ToText(minutes));
    // Holds its own copies of `lossTerm` and `retry`, because the popup calls it after Ask has
    // returned and the last statement moves the original `retry` away. Cancelling the second
    // question asks the first one again with the same values.
    const auto quitUnsaved = [this, lossTerm, retry] {
        question->ShowWarning(
            Localize("UI/Storage/QuitUnsavedSure"), LocalizeUpper("UI/Warning/Cancel"),
            LocalizeUpper("UI/Storage/QuitUnsaved"), [this, lossTerm, retry] { Ask(lossTerm, retry); },
            [] { App::QuitAnyway(); }, true, true);
    };
    question->ShowWarning(text, LocalizeUpper("UI/Storage/QuitUnsaved"), LocalizeUpper("UI/Storage/TryAgain"),
                          quitUnsaved, std::move(retry));
}

}  // namespace gloam
