// The save and load buttons, and the autosaves, which never replace a copy that is further advanced.
#include "game/base/base_manager.h"
#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/saving/backend_login.h"
#include "game/saving/cloud_data_manager.h"
#include "game/saving/saving_data.h"
#include "game/ui/menu_tools.h"
#include "game/ui/settings_manager.h"
#include "platform/common/calendar.h"
#include "platform/common/files.h"
#include "platform/common/text.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

// Level 9 itself is enough for a cloud autosave.
constexpr int kLeastGuildLevelForCloud = 9;
constexpr float kPollSeconds = 0.05f;
constexpr float kSignInPatience = 10;

// The window needs a descendant called Message that holds a Label. Its buttons are enabled again,
// whatever state they were left in.
void Tell(Ref<SceneObject> window, const std::string& text) {
    window->SetActive(true);
    window->FindDescendant("Message")->GetComponent<Label>()->SetText(text);
    for (const Ref<Button>& button : window->GetComponentsInChildren<Button>()) button->interactable = true;
}

// Ends both when the condition holds and when the time is up, without saying which, so callers
// test the condition again. The clock is real time, and an infinite patience leaves only the
// condition.
Routine PollUntil(std::function<bool()> done, float patience) {
    const float deadline = Time::RealNow() + patience;
    while (!done() && Time::RealNow() < deadline) co_await RealSeconds(kPollSeconds);
}

// Callers must treat an empty result as a copy to keep, not as a missing one, or damaged data
// would be overwritten. Only DataError is handled here; other exceptions pass through.
std::optional<SavingDataClass> ReadCloudCopy(const std::string& text) {
    try {
        return SavingDataClass::LoadFromCloud(text);
    } catch (const DataError& damage) {
        Log::Warning("The cloud copy cannot be read, and is left alone: {0}", damage.what());
        return std::nullopt;
    }
}

}  // namespace

Routine BaseManager::LocalSaveCoroutine() {
    // Waiting coins are credited before the preferences are written, and both come before the save
    // file is made, so the file includes them.
    CreditPiecesInFlight();
    Prefs::ManualySave();
    co_await NextFrame();
    std::string outcome =
        Format("{0}\n({1})", Localize("Settings/Account/SaveComplete"), InertText(SavingData::FilePath()));
    try {
        SavingData::Load()->CreateSave();
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        outcome = Format("{0}\n({1})", Localize("Settings/Account/SaveFailed"), InertText(failure.what()));
    }
    co_await NextFrame();
    // The message is shown after the try block because a coroutine cannot await inside a catch
    // handler.
    Tell(SaveGameCompleteWarning, outcome);
}

// Only asks the question: nothing is replaced until LoadComplete runs. A missing document and an
// unexpected failure share the last message, while a refused one shows its reason.
Routine BaseManager::LocalLoadCoroutine() {
    cloud = false;
    co_await NextFrame();
    try {
        if (const auto document = SavingData::GetDATA()) {
            co_return Tell(LoadGameWarning, document->Describe("Settings/Account/LoadWarning"));
        }
    } catch (const DocumentRefused& refused) {
        Log::Warning("The save file is refused: {0}", refused.what());
        co_return Tell(LoadGameNotFoundWarning,
                       FillSlot(Localize("Settings/Account/LoadRefused"), "REASON", InertText(refused.what())));
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
    }
    Tell(LoadGameNotFoundWarning, Localize("Settings/Account/LoadNotFound"));
}

void BaseManager::LoadComplete() {
    // Coins still in the air belong to the progress that is being replaced.
    CreditPiecesInFlight();
    try {
        // If this throws, the method returns before the preferences are written or the scene
        // changes, and the question gives way to the failure message.
        SavingData::Load()->LoadData();
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        LoadGameWarning->SetActive(false);
        return Tell(LoadGameNotFoundWarning, Localize("Settings/Account/LoadNotFound"));
    }
    Prefs::ManualySave();
    Fading::LoadScene("mainMenu", true, false, true);
}

void BaseManager::CloseLoadWarning() {
    for (const Ref<SceneObject>& window : {LoadGameWarning, LoadGameNotFoundWarning, SaveGameCompleteWarning}) {
        menu::Show(window, false);
    }
}

void BaseManager::CloudSave() {
    CreditPiecesInFlight();
    Prefs::ManualySave();
    // Without a backend the local preferences have still been written.
    if (BackendLogin::Instance) BackendLogin::Instance->SetSavingData(SavingData::Load()->GameDataToString());
}

void BaseManager::CloudLoad() {
    CreditPiecesInFlight();
    // LocalLoadCoroutine sets the same flag to false, so it tells which source the last load
    // request was for.
    cloud = true;
    if (BackendLogin::Instance) BackendLogin::Instance->GetSavingData(false, true);
}

// Without a readable file it switches itself off: the first one comes from the save button.
void BaseManager::Autosave_Local() {
    // A setting that was never stored counts as on.
    if (Prefs::GetInt("set_autosaveLocal", 1) != 1) return;
    Prefs::ManualySave();
    try {
        const long long savedLevel = SavingDataClass::Load(SavingData::FilePath()).guildLvl();
        Log::Info("Current lvl: {0}, old lvl: {1}", GuildLevel(), savedLevel);
        // An equal level is saved too, since money or quests may have moved on. With 12 in the
        // file and 11 here, the file stays.
        if (GuildLevel() >= savedLevel) SavingData::Load()->CreateSave();
    } catch (const std::exception& failure) {
        // Until the player first saves there is no file, and that is no fault.
        if (files::Exists(SavingData::FilePath())) {
            Log::Warning(failure.what());
        } else {
            Log::Info(failure.what());
        }
        // A failure in CreateSave lands here as well as one in reading, so either turns the
        // autosave off until the setting is changed.
        Prefs::SetInt("set_autosaveLocal", 0);
        needSaving = false;
    }
}

void BaseManager::Autosave_Cloud() {
    // The two cloud autosaves are independent, and switching this one off does not stop the one
    // below.
    if (Prefs::GetInt("set_autosaveCloud", 1) == 1) Start(AutoSaveCloud_Coroutine());
    if (!SettingsManager::IsOn(&SettingsManager::login_autosaveGameServices)) return;
    const DateTime now = Calendar::Now();
    // At most one request per clock hour: after one at 10:05, 10:50 is skipped and 11:00 goes
    // through.
    if (Prefs::GetInt("autosaveGameServices_day", -1) == now.DayOfYear() &&
        Prefs::GetInt("autosaveGameServices_hours", -1) == now.hour) {
        return;
    }
    SavePlatformCloud();
    // The hour is marked once the request is made, without waiting for its outcome.
    Prefs::SetInt("autosaveGameServices_day", now.DayOfYear());
    Prefs::SetInt("autosaveGameServices_hours", now.hour);
}

// Signs in, fetches the cloud copy, compares it with the current progress and uploads only if that
// is no loss. The account may vanish during a wait, so it is tested again after each one.
Routine BaseManager::AutoSaveCloud_Coroutine() {
    const Ref<BackendLogin> account = BackendLogin::Instance;
    Log::Info("try get data from cloud");
    if (GuildLevel() < kLeastGuildLevelForCloud) co_return;

    co_await PollUntil([account] { return !account || account->login_success || account->crash; }, kSignInPatience);
    // Covers a crash and a timeout alike, as neither leaves login_success set.
    if (!account || !account->login_success) co_return Log::Warning("try get data from cloud : CRASH");
    account->GetDataFromCloud_ToString();
    // Every call is answered once, with the copy or with a failure, so this wait ends however long it takes.
    co_await PollUntil([account] { return !account || account->complete; }, std::numeric_limits<float>::infinity());
    if (!account || !account->complete || account->readFailed) co_return;

    // The answer may have taken a while, in which the player has built on, loaded another copy or reset everything.
    if (Prefs::GetInt("set_autosaveCloud", 1) != 1) co_return;
    // Taken only after the waits, so the level and the document describe the progress as it is
    // now.
    const Shared<SavingData> save = SavingData::Load();
    const std::string document = save->GameDataToString();
    const long long level = save->DATA().guildLvl();
    // With no copy in the cloud there is nothing to compare, and the upload goes ahead.
    if (!text::Trim(account->GameData).empty() && account->GameData != BackendLogin::kNoCloudCopy) {
        const std::optional<SavingDataClass> copy = ReadCloudCopy(account->GameData);
        if (!copy) co_return;
        Log::Info("Data getted successfull - sd.lvl: {0}, curLvl: {1}", copy->guildLvl(), level);
        const bool sameProgress = copy->guildLvl() == level && copy->gold == Prefs::GetInt("money");
        // The copy stays if it was edited by hand, is further on, or matches in both level and
        // gold. At level 12 on both sides, 500 gold there and 700 here still uploads.
        if (copy->manualEdited || copy->guildLvl() > level || sameProgress) {
            needSaving = false;
            co_return;
        }
    }
    account->SetSavingData_Silent(document);
}

void BaseManager::SavePlatformCloud() {
    // Saving starts with a load, because the callback has to see the existing copy before it may
    // replace it.
    CloudDataManager::Instance()->LoadFromCloud(ActionOnLoadFromCloud);
}

void BaseManager::ActionOnLoadFromCloud(const std::string& cloudString) {
    if (!cloudString.empty()) {
        const std::optional<SavingDataClass> copy = ReadCloudCopy(cloudString);
        // The callback is static and has no buildings to add up, so it reads the level stored by
        // CalculateGuildLvl. An equal level is overwritten; with 12 stored, a copy at 13 is kept.
        if (!copy || copy->guildLvl() > Prefs::GetInt("guildLvl")) return;
    }
    CloudDataManager::Instance()->SaveToCloud(SavingData::Load()->GameDataToString());
}

}  // namespace gloam
