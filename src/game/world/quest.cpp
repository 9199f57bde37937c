/*
 * Builds daily quests, reads and writes their stored state, and words them for the screen. The id
 * is the key to everything stored: the bare id holds a daily quest's target, "_value" the progress
 * and "_reward" the gems. Progress is read from the store at each query, so records with the same
 * id agree. The target must be set before InitBaseDescr, which writes it into the text, and
 * DescriptionID needs that text.
 */
#include "game/world/quest.h"

#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/world/bestiary_records.h"
#include "platform/render/sprite.h"
#include "platform/widgets/label.h"

namespace gloam {

REFLECT_ENUM(QuestTypes, KILLING_MONSTERS, KILLING_MONSTERS_CLASS, FIND_ITEM, MOVE_TO_FLOOR, TELL_WITH_NPC);

REFLECT(Quest, Asset) {
    FIELDS(questID, icon, QType, conditionString, conditionValue, daily, instantReward, rewardStr, rewardValue);
}

namespace {

using Prefs = FileBasedPrefs;

// By type: the terms that name what a quest is about.
constexpr std::array kSubjectTerms{"Bestiary/Mobs/", "Bestiary/MobsClasses/", "Items/Titles/", "Locations/Titles/"};

}  // namespace

Shared<Quest> Quest::MakeDaily(QuestTypes type, std::string condition) {
    Shared<Quest> quest = MakeAsset<Quest>();
    // The same type and condition give the same id, and so share one stored state. The id is made
    // before the condition is moved away.
    quest->questID = Format("{0}~{1}", type, condition);
    quest->QType = type;
    quest->conditionString = std::move(condition);
    quest->daily = true;
    return quest;
}

Shared<Quest> Quest::LoadDaily(const std::string& id) {
    const std::vector<std::string> parts = text::Split(id, '~');
    const int type = ParseInt(parts.front()).value_or(-1);
    // A condition that itself contains '~' splits into more than two parts and is refused.
    if (Count(parts) != 2 || !HasIndex(EnumValues<QuestTypes>(), type)) return {};
    Shared<Quest> quest = MakeDaily(static_cast<QuestTypes>(type), parts.back());
    // The id must survive a round trip: "03~x", even if it parses as 3, is rebuilt as "3~x" and
    // refused.
    if (quest->questID != id) return {};
    quest->conditionValue = Prefs::GetInt(id);
    quest->rewardValue = Prefs::GetInt(id + "_reward");
    // A target of 0 means that nothing is stored under this id.
    if (quest->conditionValue <= 0) return {};
    quest->InitBaseDescr();
    return quest;
}

void Quest::StoreAsNew() const {
    Prefs::SetInt(questID, conditionValue);
    Prefs::SetInt(questID + "_value", 0);
    Prefs::SetInt(questID + "_reward", rewardValue);
}

int Quest::CurrentValue() const {
    return Prefs::GetInt(questID + "_value");
}

void Quest::SetValue(int value) {
    // Stored first, because the followed line reads the progress back from the store.
    Prefs::SetInt(questID + "_value", value);
    UpdateFollowed();
}

void Quest::CheckQuest() const {
    // Nothing here records the payment, so a second call on a ready quest would pay again.
    if (instantReward && IsReady()) Prefs::AddInt(rewardStr, rewardValue);
}

void Quest::InitBaseDescr() {
    baseDescr = Format(Localize(Format("Quests/UI/Details/Type_{0}_descr", EnumName(QType))), conditionValue) + " ";
    // The terms are indexed by the type's number. TELL_WITH_NPC lies past their end and keeps the
    // plain sentence.
    if (!HasIndex(kSubjectTerms, static_cast<int>(QType))) return;
    const std::string subject = Localize(kSubjectTerms[static_cast<int>(QType)] + conditionString);
    clearDescr = Format("{0}\"{1}\"", baseDescr, subject);
    baseDescr = HasBestiaryEntry() ? Format("{0}'<color=orange>{1}</color>'", baseDescr, subject) : clearDescr;
}

std::string Quest::DescriptionID(bool getClear) const {
    const std::string& task = getClear ? clearDescr : baseDescr;
    if (QType == QuestTypes::MOVE_TO_FLOOR || QType == QuestTypes::TELL_WITH_NPC) return task;
    // With a target of 20 and 3 done, the task is followed by "(3/20)".
    return Format("{0} ({1}/{2})", task, CurrentValue(), conditionValue);
}

std::string Quest::TypeTitle() const {
    return Localize("Quests/UI/Details/Type_" + EnumName(QType));
}

std::string Quest::Title() const {
    return daily ? TypeTitle() : Localize(questID);
}

std::string Quest::Story() const {
    return daily ? "" : Localize(questID + "_descr");
}

std::string Quest::ToString() const {
    return Format("QUEST {0} (type: {1}, condString: {2}, condValue: {3})", questID, EnumName(QType), conditionString,
                  conditionValue);
}

bool Quest::HasBestiaryEntry() const {
    return QType == QuestTypes::KILLING_MONSTERS && bestiary::LibraryLevel() >= bestiary::kLibraryForLocations &&
           Prefs::GetInt("besty_count_" + conditionString) > 0;
}

void Quest::ShowOnFollowedLine(bool getClear) const {
    if (!followedListItem) return;
    followedListItem->SetText(DescriptionID(getClear));
    // The mark of a finished quest is reached by position: the first child of the first child of
    // the label's parent. Rearranging that part of the scene breaks this line.
    followedListItem->Owner()->Parent()->Child(0)->Child(0)->SetActive(IsReady());
}

}  // namespace gloam
