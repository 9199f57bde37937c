/*
 * Shows a popup until its id is stored as seen. ShowTutorial stops the clock and draws page 0; a
 * tap then starts the Update clip, whose event turns the page, or on the last page restarts the
 * clock and stores the id. The two indices carry the place between calls, so taps belong after
 * ShowTutorial.
 */
#include "game/world/tutorial/tutorial_manager.h"

#include "game/core/file_based_prefs.h"
#include "platform/animation/animator.h"
#include "platform/localization/localization.h"
#include "platform/widgets/label.h"

namespace gloam {

REFLECT(Tutorial) {
    FIELDS(tutID, tutTexts);
}

REFLECT(TutorialManager, Component) {
    FIELDS(tutorialTextObj, tuts, show);
    METHODS(ShowTutorial, TutorialTap, ChangeText, UpdateRaycast);
}

void TutorialManager::OnCreate() {
    anim = GetComponent<Animator>();
    inEnglish_ = FileBasedPrefs::GetInt("lang") == 0;
}

bool TutorialManager::GetTutorial(const std::string& tutID) {
    const auto found = std::ranges::find(tuts, tutID, &Tutorial::tutID);
    if (found == tuts.end()) return false;
    curTutIndex = static_cast<int>(found - tuts.begin());
    return true;
}

void TutorialManager::ShowTutorial(const std::string& tutID) {
    // GetTutorial comes last because it moves curTutIndex; a popup refused earlier leaves the
    // current one in place.
    if (!show || FileBasedPrefs::GetInt(tutID) != 0 || !GetTutorial(tutID)) return;
    Time::SetScale(0);
    anim->SetTrigger("Show");
    ShowPage(0);
}

void TutorialManager::ShowPage(int page) {
    const Tutorial& current = tuts.at(curTutIndex);
    if (!HasIndex(current.tutTexts, page)) return;
    curStringIndex = page;
    tutorialTextObj->SetText(inEnglish_
                                 ? Localization::Get(Format("tuts_{0}{1}", current.tutID, page), Language::english)
                                 : current.tutTexts[page]);
}

void TutorialManager::TutorialTap() {
    const Tutorial& current = tuts.at(curTutIndex);
    // With three pages, taps at index 0 and 1 turn the page and the tap at 2 closes the popup.
    if (curStringIndex < Count(current.tutTexts) - 1) return anim->SetTrigger("Update");
    Time::SetScale(1);
    anim->SetTrigger("Hide");
    FileBasedPrefs::SetInt(current.tutID, 1);
}

void TutorialManager::UpdateRaycast(int canRaycast) {
    tutorialTextObj->SetHitTarget(canRaycast == 1);
}

}  // namespace gloam
