/*
 * Moves the save document between the game and one entry in the account's cloud data. An upload
 * first reads what is there and, if it finds a copy, parks the new data until the player confirms;
 * without a copy it writes at once. A download is parked in the same way and imported after a
 * confirmation. Both questions are shown by ShowWarning and answered through WarningConfirm, which
 * calls CloudSaveConfirm or ImportCloudCopy.
 */
#include "game/saving/backend_login.h"

#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/saving/saving_data.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

constexpr char kEntryKey[] = "Data";
// Older than any stamp in a document, so that the next import from the cloud replaces the chests.
constexpr int kChestsNeverSynced = -10;

// The question with the copy's date and guild level; nothing for a copy that cannot be read, or is refused, which
// `refusal` then tells of.
std::optional<std::string> Describe(const std::string& copy, std::string_view questionTerm,
                                    std::string* refusal = nullptr) {
    // Only a refusal fills `refusal`. For an unreadable copy it stays as the caller passed it,
    // which is how ShowGetSavingDataResults tells the two apart.
    try {
        return SavingDataClass::LoadFromCloud(copy).Describe(questionTerm);
    } catch (const DocumentRefused& refused) {
        Log::Warning("The cloud copy is refused: {0}", refused.what());
        if (refusal) *refusal = refused.what();
        return std::nullopt;
    } catch (const DataError& failure) {
        Log::Warning("The cloud copy cannot be read: {0}", failure.what());
        return std::nullopt;
    }
}

// The copy becomes the save asset's document without touching the progress, as a look at what a confirmation would
// replace or bring back. One that cannot be read leaves the asset as it was; Describe tells why.
void Preview(const std::string& copy) {
    const Shared<SavingData> save = SavingData::Load();
    // The flag decides whether reading the document also replaces the progress; ImportCloudCopy
    // sets it to true for the same call.
    save->loadMe = false;
    try {
        save->StringToGameData(copy);
    } catch (const DataError&) {
    }
}

std::string LoadingErrorText(std::string_view reasonTerm) {
    return Localize("Settings/Backend/LoadingError") + "\n\n" + Localize(reasonTerm);
}

}  // namespace

void BackendLogin::SetSavingData(const std::string& data) {
    savingSucces = false;
    // A newer request replaces one that is still waiting, so two uploads never poll the same flags
    // or ask two questions.
    upload_.Stop();
    upload_ = Start(Upload(data));
}

// Takes the data by value, since the routine lives on across frames after the caller's string may
// be gone. Its steps are to wait for a login, read the present copy, and then write or ask.
Routine BackendLogin::Upload(std::string data) {
    ShowDebug(Localize("Settings/Backend/SavingCloud"));
    Log::Info("Initialized: {0}, crash: {1}", initialized, crash);
    while (!initialized && !crash) co_await NextFrame();
    // A login that succeeded earlier is enough, even if a later one failed: the wait ends at once
    // and the upload goes on.
    if (!initialized) {
        Log::Warning("ERROR! (SetUserDataCoroutine)");
        ShowDebug("");
        ShowWarning(WarningTypes::Error, Localize("Settings/Backend/SavingError"));
        savingSucces = true;
        co_return;
    }

    GameData.clear();
    GetDataFromCloud_ToString();
    while (!complete) co_await NextFrame();
    // The read has already shown its error. Going on could overwrite a copy that exists but could
    // not be read, without asking the player.
    if (readFailed) co_return;
    if (GameData == kNoCloudCopy) co_return CloudSaveConfirm(data, true);

    // Puts the cloud's document into the save asset. The data to upload is already text of its
    // own, so this does not alter it.
    Preview(GameData);
    // Has to outlive this routine, which ends here; WarningConfirm hands it to CloudSaveConfirm.
    newSaveData_ = std::move(data);
    const std::optional<std::string> question = Describe(GameData, "Settings/Account/OverwrireSaveWarning");
    // A copy that cannot be read or is refused may still be overwritten, but the question then
    // calls it damaged instead of giving its date and level.
    ShowWarning(WarningTypes::Saving, question.value_or(Localize("Settings/Account/OverwriteDamaged")),
                LocalizeUpper("UI/Warning/Confirm"));
}

// Writes without looking at what is there, so a caller that must not lose a copy goes through
// SetSavingData. Without windows, both outcomes show only in the log and in `savingSucces`, which
// turns true after a failure too.
void BackendLogin::CloudSaveConfirm(const std::string& data, bool showWindows) {
    savingSucces = false;
    if (showWindows) ShowDebug(Localize("Settings/Backend/Saving") + "...");
    const auto onWritten = [this, showWindows] {
        Log::Info("Successfully updated user data");
        savingSucces = true;
        FileBasedPrefs::SetInt("lastConnectChest_cloud", kChestsNeverSynced);
        if (!showWindows) return;
        ShowDebug("");
        ShowWarning(WarningTypes::Error, Localize("Settings/Backend/SavingCompleted"));
    };
    const auto onFailure = [this, showWindows](const ServiceError& error) {
        Log::Warning("Got error user data Data to data: {0}", error.Report());
        savingSucces = true;
        // A save is refused for a while only when the saves of the player's network have grown too much this hour.
        if (showWindows) ShowFailure("Settings/Backend/SavingError", error, "TooManySaves");
    };
    Backend::SetUserData(kEntryKey, data, WhileAlive(onWritten), WhileAlive(onFailure));
}

void BackendLogin::GetDataFromCloud_ToString() {
    // Reset before the request, because Upload polls `complete` and would otherwise take the
    // previous read's answer for this one.
    complete = readFailed = false;
    const auto onRead = [this](const std::optional<std::string>& copy) {
        Log::Info("--- Got user data ---");
        if (!copy) Log::Info("NO DATA");
        ShowDebug("");
        // An account without an entry gets the marker, which keeps "nothing there" apart from a
        // read that failed.
        GameData = copy.value_or(std::string(kNoCloudCopy));
        complete = true;
    };
    const auto onFailure = [this](const ServiceError& error) {
        Log::Warning("Got error retrieving user data: {0}", error.Report());
        ShowFailure("Settings/Backend/LoadingError", error);
        complete = readFailed = true;
    };
    Backend::GetUserData(kEntryKey, WhileAlive(onRead), WhileAlive(onFailure));
}

// Keeps the copy in `downloaded_` and, unless silent, goes straight on to the question. A silent
// read leaves the showing to a later ShowGetSavingDataResults.
void BackendLogin::GetSavingData(bool silent, bool retryOnNull) {
    if (!silent) ShowDebug(Localize("Settings/Backend/LoadingCloud"));
    const auto onRead = [this, silent, retryOnNull](const std::optional<std::string>& copy) {
        ShowDebug("");
        Log::Info("---- Got user data [silent : {0}] ----", silent);
        if (!copy) Log::Info("NO DATA");
        // The second call passes false, so a missing copy is asked for twice at most.
        if (!copy && retryOnNull) return GetSavingData(silent, false);
        downloaded_ = copy;
        if (!silent) ShowGetSavingDataResults();
    };
    const auto onFailure = [this, silent](const ServiceError& error) {
        Log::Warning("Got error retrieving user data: {0}", error.Report());
        if (!silent) ShowFailure("Settings/Backend/LoadingError", error);
    };
    Backend::GetUserData(kEntryKey, WhileAlive(onRead), WhileAlive(onFailure));
}

// Chooses between four outcomes: no copy, a refused one with its reason, a damaged one, and a
// readable one, which alone leads to the Loading question.
void BackendLogin::ShowGetSavingDataResults() {
    if (!downloaded_) return ShowWarning(WarningTypes::Error, LoadingErrorText("Settings/Backend/SavingNotFound"));
    GameData = *downloaded_;
    Preview(GameData);
    std::string refusal;
    const std::optional<std::string> question = Describe(GameData, "Settings/Account/LoadWarning", &refusal);
    if (!refusal.empty()) {
        return ShowWarning(WarningTypes::Error,
                           Localize("Settings/Backend/LoadingError") + "\n\n" +
                               FillSlot(Localize("Settings/Backend/SavingRefused"), "REASON", InertText(refusal)));
    }
    if (!question) return ShowWarning(WarningTypes::Error, LoadingErrorText("Settings/Backend/SavingDamaged"));
    ShowWarning(WarningTypes::Loading, *question, LocalizeUpper("UI/Warning/Confirm"));
}

// Runs once the Loading question is confirmed. Unlike Preview it lets the document replace the
// progress; a copy that cannot be read ends in a warning, ahead of the save and the reload.
void BackendLogin::ImportCloudCopy() {
    const Shared<SavingData> save = SavingData::Load();
    try {
        save->loadMe = true;
        save->StringToGameData(downloaded_.value_or(""));
    } catch (const DataError& failure) {
        Log::Warning("The cloud copy cannot be imported: {0}", failure.what());
        return ShowWarning(WarningTypes::Error, LoadingErrorText("Settings/Backend/SavingDamaged"));
    }
    FileBasedPrefs::ManualySave();
    ShowDebug(Localize("Settings/Backend/RestartingGame") + "...");
    ReloadWithFreshLogin();
}

}  // namespace gloam
