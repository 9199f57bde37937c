/*
 * Labels the base with its version and opens the notes when that version is new to the player.
 * OnCreate only compares the stored version with this one; OnFirstFrame acts on the result and
 * then stores the version, so the comparison has to come first. Okay closes the notes and releases
 * the daily quests held back for them.
 */
#include "game/ui/base_changelog.h"

#include "game/base/base_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/ui/dvui_controller.h"
#include "game/ui/interface_sound.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr int kNewcomerRaids = 4;
constexpr int kRaidsBeforeNotes = 8;

// The notes go by the stored language choice, whatever the interface shows: any choice past Russian is Ukrainian.
Language NotesLanguage() {
    switch (Prefs::GetInt("lang")) {
        case 0: return Language::english;
        case 1: return Language::russian;
        default: return Language::ukrainian;
    }
}

void PlayBaseSound() {
    if (BaseManager::Instance) PlayInterfaceSound(BaseManager::Instance->UI_effect);
}

}  // namespace

REFLECT(BaseChangelog, Component) {
    FIELDS(version, notes, title, versionText, contentText1, contentText2, contentText3, ChangelogOBJ);
    METHODS(ShowChangelog, Okay);
}

void BaseChangelog::OnCreate() {
    Instance = this;
    // Here the version text itself is the key, say `1.0`, whereas the key `version` holds the text
    // last seen. Okay sets the same mark.
    if (Prefs::GetInt("maxRaids") <= kNewcomerRaids) Prefs::SetInt(version, 1);
    versionText->SetText(Prefs::GetInt("BETAVERSION") == 1 ? version + " BETA" : version);
    // With 8 raids the notes stay closed; from 9 on they open.
    pending_ = Prefs::GetString("version") != version && Prefs::GetInt("maxRaids") > kRaidsBeforeNotes;
}

void BaseChangelog::OnFirstFrame() {
    ChangelogOBJ->SetActive(pending_);
    DisplayText();
    Prefs::SetString("version", version);
}

bool BaseChangelog::IsShown() const {
    return ChangelogOBJ->ActiveSelf() && ChangelogOBJ->GetComponent<DVUI_Controller>()->show;
}

void BaseChangelog::DisplayText() {
    // The split takes a single character, so this one stands in for the two-character mark.
    // Hyphens without a space after them stay in the text.
    constexpr char kBreak = '\x1f';
    const std::vector<std::string> pieces =
        text::Split(text::Replace(Localization::Get(notes.term, NotesLanguage()), "- ", {&kBreak, 1}), kBreak);
    const int third = Count(pieces) / 3;
    std::array<std::string, 3> columns;
    for (int i = 0; i < Count(pieces); ++i) {
        if (text::Trim(pieces[i]).empty()) continue;
        // The middle column takes the remainder: seven pieces make `third` 2, so pieces 0 and 1 go
        // left, 2 to 4 in the middle, 5 and 6 right.
        const int column = i < third ? 0 : i < Count(pieces) - third ? 1 : 2;
        columns[column] += (i == 0 && column == 0 ? " " : " - ") + pieces[i];
    }
    title->SetText(LocalizeUpper("UI/Words/Update") + " " + version);
    contentText1->SetText(columns[0]);
    contentText2->SetText(columns[1]);
    contentText3->SetText(columns[2]);
}

void BaseChangelog::ShowChangelog() {
    if (IsShown()) return;
    ChangelogOBJ->GetComponent<DVUI_Controller>()->Show();
    DisplayText();
    PlayBaseSound();
    if (BaseManager::Instance) BaseManager::Instance->UpdateDefGamepad();
}

void BaseChangelog::Okay() {
    if (!IsShown()) return;
    Log::Info("OKAY CHANGELOG {0}", !Prefs::HasKey(version));
    Prefs::SetInt(version, 1);
    PlayBaseSound();
    Log::Info("Close changelog");
    ChangelogOBJ->GetComponent<DVUI_Controller>()->Hide();
    pending_ = false;
    // The exchange clears the flag even without a base, so one wait opens the quests at most once.
    if (std::exchange(dailyQuestsWaiting, false) && BaseManager::Instance) BaseManager::Instance->ShowDailyQuests(true);
}

}  // namespace gloam
