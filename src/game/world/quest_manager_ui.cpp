/*
 * Fills the quest log from QL, remembers the selected quest and draws the lines of the followed
 * ones. Followed quests live in the slots of questItems, and each slot has its own stored key
 * holding a quest ID, so a quest returns to the same line when the game is loaded. Selecting and
 * following both end in UpdateFollowedQuests, which redraws the lines and then the details. The
 * list must be found and loaded before the stored IDs can be matched against it.
 */
#include "game/world/quest_manager_ui.h"

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/items/inventory_tabs.h"
#include "game/ui/menu_tools.h"
#include "game/world/bestiary_ui.h"
#include "game/world/quest.h"
#include "game/world/quest_button.h"
#include "game/world/quest_list.h"
#include "platform/audio/audio_clip.h"
#include "platform/common/calendar.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(QuestManagerUI, Component) {
    FIELDS(MainQuestsContainer, RadiantQuestsContainer, QuestButton_Prefab, QuestTitle, QuestGoal, QuestReward,
           QuestDescription, FollowButton, BestyButton, questTexts, noQuestsNote, noSelectionNote, noFollowedNote,
           sfx_selectQuest, sfx_followQuest, QL);
    METHODS(ButtonFollowThisQuest, ShowBesty);
}

namespace {

constexpr int kHoursPerDay = 24;

std::string Captioned(std::string_view term, const std::string& body) {
    return Format("<color=#FFB900FF>{0}: </color>{1}", Localize(term), body);
}

// Counts whole hours to midnight and ignores the minutes: at 21:40 it shows 24 - 21 = 3, and
// during hour 0 it shows 24.
std::string TimeLeftText() {
    return Format("{0} {1} {2})", Localize("Quests/UI/Details/DailyLeftTime"), kHoursPerDay - Calendar::Now().hour,
                  Localize("UI/Words/hours_short"));
}

}  // namespace

void QuestManagerUI::OnFirstFrame() {
    if (!QL) QL = Scene::FindComponent<QuestList>();
    LoadQuestsUI();
    LoadFollowedQuests();
    // An empty quest means no selection. The call is still needed here, because it draws the lines
    // that LoadFollowedQuests has just restored.
    SelectQuest({});
}

void QuestManagerUI::LoadQuestsUI() {
    QL->LoadRadiantQuests();
    FillSection(MainQuestsContainer, QL->questsMain);
    FillSection(RadiantQuestsContainer, QL->questsRadiant);
    menu::Show(noQuestsNote, QL->All().empty());
}

// Rows are matched to quests by index, so FitRows must return at least as many entries as there
// are quests.
void QuestManagerUI::FillSection(Ref<SceneObject> container, const std::vector<Shared<Quest>>& quests) const {
    container->Parent()->SetActive(!quests.empty());
    const auto entries = menu::FitRows(container, QuestButton_Prefab, Count(quests));
    for (int i = 0; i < Count(quests); ++i) entries[i]->SetQuest(quests[i]);
}

void QuestManagerUI::LoadFollowedQuests() {
    for (const Shared<Quest>& quest : QL->All()) {
        // The FollowedContains test ends the search as soon as the quest has a slot, so a quest
        // takes one slot even if two keys hold its ID. A stored ID that matches no quest leaves
        // its slot untouched.
        for (int slot = 0; slot < Count(questItems) && !FollowedContains(quest); ++slot) {
            if (FileBasedPrefs::GetString(daily_quests::FollowedKey(slot)) == quest->questID) questItems[slot] = quest;
        }
    }
}

void QuestManagerUI::SelectQuest(Shared<Quest> q) {
    selected = std::move(q);
    menu::Play(sfx_selectQuest);
    UpdateFollowedQuests();
}

void QuestManagerUI::DrawDetails() {
    FollowButton->SetActive(static_cast<bool>(selected));
    BestyButton->SetActive(selected && selected->HasBestiaryEntry());
    // Asks for a selection only when there is something to select; for an empty log LoadQuestsUI
    // shows noQuestsNote instead.
    menu::Show(noSelectionNote, !selected && !QL->All().empty());
    if (!selected) {
        for (const Ref<Label>& label : {QuestTitle, QuestGoal, QuestReward, QuestDescription}) label->SetText("");
        return;
    }
    QuestTitle->SetText(selected->TypeTitle());
    QuestGoal->SetText(Captioned("Quests/UI/Details/Goal", selected->DescriptionID(false)));
    QuestReward->SetText(
        Captioned("Quests/UI/Details/Reward", Format("+{0} {1}", selected->rewardValue, Localize("UI/Words/forGems"))));
    // A daily quest shows its remaining hours in place of a story.
    QuestDescription->SetText(Captioned("UI/Words/Description", selected->daily ? TimeLeftText() : selected->Story()));
    FollowButton->GetComponentInChildren<Label>(Inactive::Include)
        ->SetText(
            LocalizeUpper(FollowedContains(selected) ? "Quests/UI/Details/FollowOff" : "Quests/UI/Details/FollowOn"));
}

// Compares IDs, not pointers, so another Quest object with the same questID counts as followed. A
// null quest fails the loop condition at once and gives -1, which lets FollowedContains be asked
// without a selection.
int QuestManagerUI::SlotOf(const Shared<Quest>& quest) const {
    for (int slot = 0; quest && slot < Count(questItems); ++slot) {
        if (questItems[slot] && questItems[slot]->questID == quest->questID) return slot;
    }
    return -1;
}

void QuestManagerUI::ButtonFollowThisQuest() {
    const bool follows = !FollowedContains(selected);
    // To follow, take the first empty slot; to stop following, take the slot the quest is in.
    const int slot = follows ? IndexOf(questItems, Shared<Quest>()) : SlotOf(selected);
    // Without a selection FollowedContains is false and a free slot may still be found, so
    // selected needs its own test before it is dereferenced. When no slot is found nothing is
    // stored, and only the redraw and the sound follow.
    if (selected && slot >= 0) {
        // The link to a line is dropped in both cases. UpdateFollowedQuests sets it again for
        // quests that hold a slot, so it stays null for one just unfollowed.
        selected->followedListItem = nullptr;
        questItems[slot] = follows ? selected : nullptr;
        FileBasedPrefs::SetString(daily_quests::FollowedKey(slot), follows ? selected->questID : "");
    }
    UpdateFollowedQuests();
    menu::Play(sfx_followQuest);
}

void QuestManagerUI::UpdateFollowedQuests() {
    // DrawDetails dereferences QL, so nothing can be drawn before the list is set.
    if (!QL) return;
    // Shown first, then hidden again by any slot that holds a quest.
    menu::Show(noFollowedNote, true);
    for (int slot = 0; slot < Count(questItems); ++slot) {
        const Shared<Quest>& quest = questItems[slot];
        // The whole frame is switched, not just the label. There must be a text for each slot, as
        // at() throws when questTexts is shorter than questItems.
        questTexts.at(slot)->Owner()->Parent()->SetActive(static_cast<bool>(quest));
        if (!quest) continue;
        quest->followedListItem = questTexts[slot];
        quest->ShowOnFollowedLine(true);
        menu::Show(noFollowedNote, false);
    }
    DrawDetails();
}

void QuestManagerUI::ShowBesty() {
    if (!selected) return;
    GameManager::Instance->InvTabs->ChangeTab(InventoryTabs::BESTIARY);
    BestiaryUI::Instance->ShowBestiary(selected->conditionString);
}

}  // namespace gloam
