/*
 * Opens and closes the windows that lie over the base and keeps the gamepad selection in step with
 * them. Most methods here show or hide a window, then call UpdateDefGamepad, which waits a moment
 * and picks a control by the state that StateObjects reports. Settings and the bestiary also cut
 * off the base's own buttons while they are open. The community and rating invitations keep their
 * answers in the prefs "inviteNew" and "rate", and the community one pays its gems once.
 */
#include "game/base/base_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/core/invoker.h"
#include "game/economy/money_gems_panel.h"
#include "game/ui/menu_tools.h"
#include "game/ui/records_screen.h"
#include "game/ui/settings_manager.h"
#include "game/world/bestiary_ui.h"
#include "platform/input/hardware.h"
#include "platform/localization/localization.h"
#include "platform/services/deployment.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr float kReselectDelay = 0.2f;
constexpr int kCommunityGems = 25;
// The stored answer to an invitation; 0 until there is one.
constexpr int kDeclined = 1;
constexpr int kAccepted = -1;
constexpr std::array kCommunityLinks{"social_en", "social_ru", "forum_ru", "board_en", "chat_en", "chat_ru"};

Language StoredLanguage() {
    return static_cast<Language>(Prefs::GetInt("lang"));
}

void OpenLink(const std::string& name) {
    const auto& links = Deployment::Get().links;
    if (!links.contains(name)) return Log::Warning("This build has no address for {0}", name);
    Hardware::Get().OpenInBrowser(links.at(name));
}

}  // namespace

void BaseManager::UpdateDefGamepad() {
    warningDelay = true;
    // The state is read when the delay ends, not when the call is made, so a window opened or
    // closed in between decides what gets selected.
    Invoker::InvokeDelayed([this] { SelectDefaultControl(); }, kReselectDelay);
}

void BaseManager::SelectDefaultControl() {
    // While the gems panel, the records or a warning is open, the selection must not jump to a
    // control of the screen beneath.
    if (MoneyGemsPanel::isShowed() || records->IsOpen() || Warning->ActiveSelf()) return;
    switch (StateObjects.GetCurrentState()) {
        case ScreenStates::_default: return Selection::Set(def_building);
        case ScreenStates::quests: return Selection::Set(def_dailyQuestClose);
        case ScreenStates::settings: return Selection::Set(def_settings);
        case ScreenStates::comun:
            return Selection::Set((StoredLanguage() == Language::english ? Comunity_EN : Comunity_RU).front());
        case ScreenStates::bestiary:
        case ScreenStates::backend:
        case ScreenStates::cloudWarning: return;  // These select their own controls.
        default: return Selection::Clear();
    }
}

void BaseManager::SetBaseReachable(bool reachable) {
    for (const Ref<Button>& button : buildButtonsDB) menu::SetNavigable(button, reachable);
    for (const Ref<Button>& button : topPanelButtons) menu::SetNavigable(button, reachable);
    MoneyGemsPanel::Instance->GetComponent<Button>()->interactable = reachable;
}

void BaseManager::ShowSettings(bool show) {
    PlayOnceShown(UI_effect);
    SetBaseReachable(!show);
    menu::Show(SettingsGO->FindDescendant("SaveLoad"), show);
    if (show) {
        menu::Open(SettingsGO);
    } else if (initialized) {
        menu::Close(SettingsGO);
        UpdateTranslation();
    } else {
        SettingsGO->SetActive(false);
    }
    UpdateDefGamepad();
}

void BaseManager::ShowBestiary(bool show) {
    Log::Info("show bestiary : {0}", show);
    const Ref<BestiaryUI> bestiary = BestiaryUI::Instance;
    // Must come before SetBaseReachable: without an instance the hiding call returns here too, so
    // it could not give back buttons that the showing call had cut off.
    if (!bestiary) return;
    SetBaseReachable(!show);
    if (show) return bestiary->ShowBestiary();
    warningDelay = true;
    Selection::Set(bestiaryButton);
    bestiary->HideBestiary();
}

void BaseManager::ShowAchievements() {
    PlayOnceShown(UI_effect);
    records->AfterSignIn([this] { records->ShowAchievements(); });
}

void BaseManager::ShowLeadership() {
    PlayOnceShown(UI_effect);
    records->AfterSignIn([this] { records->ShowLeaderboard(""); });
}

void BaseManager::Comunity() {
    const Language language = StoredLanguage();
    for (const Ref<SceneObject>& link : Comunity_EN) link->SetActive(language == Language::english);
    for (const Ref<SceneObject>& link : Comunity_RU) link->SetActive(language != Language::english);
    // Has to follow the loops, which have just shown the whole list for a language other than
    // English.
    if (language == Language::ukrainian) Comunity_RU.at(1)->SetActive(false);
    menu::Open(SetComunityScreen);
    UpdateDefGamepad();
}

void BaseManager::ComunityConfirm(int index) {
    // A window on its way out no longer counts as open, so a second press while it closes neither
    // opens a link nor pays.
    if (!BaseManager_StateObjects::CheckObject(SetComunityScreen)) return;
    // For kLinkOfLanguage the comparison itself is the index: Russian gives 1, "social_ru", and
    // other languages give 0, "social_en". Any other index is used as it is, and at() throws
    // outside 0 to 5.
    OpenLink(kCommunityLinks.at(index == kLinkOfLanguage ? StoredLanguage() == Language::russian : index));
    // Compared with kAccepted and not with 0, so a player who declined before can still earn the
    // gems: a stored 1 becomes -1 and 25 gems are added, while the next visit finds -1 and adds
    // none.
    if (Prefs::GetInt("inviteNew") != kAccepted) {
        Prefs::AddInt("gems", kCommunityGems);
        Prefs::SetInt("inviteNew", kAccepted);
        UpdateMoneyText();
    }
    ComunityClose();
}

void BaseManager::ComunityClose() {
    menu::Close(SetComunityScreen);
    InviteCancel();
    PlayOnceShown(UI_effect);
}

void BaseManager::InviteCancel() {
    // Only an unanswered invitation turns into a refusal. ComunityConfirm stores kAccepted before
    // it closes the window, so that answer survives this call.
    if (CheckInvite()) Prefs::SetInt("inviteNew", kDeclined);
    UpdateDefGamepad();
}

void BaseManager::ShowInvite(bool value) {
    if (value) Comunity();
}

bool BaseManager::CheckInvite() {
    return Prefs::GetInt("inviteNew") == 0;
}

void BaseManager::SupportMessage() {
    // While the rating is unanswered the window asks first; after either answer the store link
    // opens at once.
    CheckRateInvite() ? ShowRateInvite(true) : SupportConfirm();
    PlayOnceShown(UI_effect);
}

void BaseManager::ShowRateInvite(bool value) {
    value ? menu::Open(InviteRateWindow) : menu::Close(InviteRateWindow);
    UpdateDefGamepad();
}

void BaseManager::SupportConfirm() {
    OpenLink("store");
    Prefs::SetInt("rate", kAccepted);
    ShowRateInvite(false);
}

void BaseManager::InviteRateCancel() {
    Prefs::SetInt("rate", kDeclined);
    ShowRateInvite(false);
}

bool BaseManager::CheckRateInvite() {
    return Prefs::GetInt("rate") == 0;
}

}  // namespace gloam
