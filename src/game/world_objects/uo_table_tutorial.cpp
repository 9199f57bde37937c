/*
 * Shows a help text when used. Initialize gives a notice without one a random tip, and the first
 * use may swap it for one picked with the help of tutIndx, the saved count of tips read; later
 * uses repeat the same text.
 */
#include "game/world_objects/uo_table_tutorial.h"

#include "game/actors/actor_rules.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/world_objects/iuo.h"

namespace gloam {
namespace {

constexpr float kLoadingTipChance = 0.85f;
constexpr std::string_view kLoadingTips = "LoadingScreen_";
constexpr std::string_view kTableTips = "HelpTable_";

}  // namespace

REFLECT(UO_TableTutorial, IUO) {
    FIELDS(tutorialID, textLocalized, useRandomText, maxTipIndex, maxHelpTableIndex);
}

void UO_TableTutorial::SetTip(std::string_view family, int index) {
    tutorialID = Format("{0}{1}", family, index);
    textLocalized = "Tips/" + tutorialID;
}

void UO_TableTutorial::Initialize() {
    if (!textLocalized.Text().empty()) return;
    const bool loadingTip = Chance(kLoadingTipChance);
    SetTip(loadingTip ? kLoadingTips : kTableTips, Random::Range(0, loadingTip ? maxTipIndex : maxHelpTableIndex));
    useRandomText = true;
}

void UO_TableTutorial::OnUse() {
    const int tipsRead = FileBasedPrefs::GetInt("tutIndx");
    // Once the count reaches maxTipIndex, the tip drawn in Initialize stays.
    if (useRandomText && tipsRead < maxTipIndex) {
        if (Chance(kLoadingTipChance)) {
            // At tutIndx 7 this picks Tips/LoadingScreen_7 and saves 8; the other branch leaves
            // the count alone.
            SetTip(kLoadingTips, tipsRead);
            FileBasedPrefs::SetInt("tutIndx", tipsRead + 1);
        } else {
            SetTip(kTableTips, Random::Range(0, maxHelpTableIndex));
        }
        useRandomText = false;
    }
    GameManager::Instance->HelpShow(textLocalized.Text());
}

}  // namespace gloam
