/*
 * Fills the scrolling area of a kind's details with the rows of one tab. SelectTab stores the tab,
 * empties the shared container tabsContantRoot and lets FillTab either put a refusal there or
 * build rows for tempCreature. The drop tab has a second level: InitializeItems sorts the loot
 * into drops_, then SelectItemTab shows one group of it in the same container. tempCreature must
 * be set before a tab is filled, and the variant and behaviour rows also depend on tempUpper.
 */
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/core/texts.h"
#include "game/items/item_short_data_ui.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
#include "game/ui/menu_tools.h"
#include "game/world/ai_behavior_data.h"
#include "game/world/basic_list_adapter_bestiary.h"
#include "game/world/bestiary_details_manager.h"
#include "game/world/bestiary_records.h"
#include "game/world/location_data_ui.h"
#include "game/world/mob_upgrades_data.h"
#include "game/world/upgrade_data_ui.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

// Lists what a variant adds to its kind. The result may name a behaviour that the kind has
// already, so AddBehaviours filters it against the brain.
std::vector<AIBehavior> BehavioursGained(MobUppers upper, const Mob& kind, const AIController& brain) {
    using enum AIBehavior;
    const bool splits = kind.mobClass == MobClassess::animal || kind.mobClass == MobClassess::mutant;
    switch (upper) {
        case MobUppers::ghostly: return {NO_BODY};
        case MobUppers::big:
        case MobUppers::strong:
            if (brain.Has(COMBAT_DISTANCE)) return {STRENGTH_ATTACK, STRENGTH_DISTANCE};
            return {STRENGTH_ATTACK};
        case MobUppers::poison_2:
            // An animal or mutant gets both behaviours here; a kind of another class falls through
            // and gets POISON_ATTACK alone, like poison_1.
            if (splits) return {POISON_ATTACK, SPAWN_SELF_ON_DIE};
            [[fallthrough]];
        case MobUppers::poison_1: return {POISON_ATTACK};
        case MobUppers::vampire: return {VAMPIRE};
        case MobUppers::cursed: return {MELEE_ATTACK_DEBUFF, USE_MAGIC_DEBUFF};
        case MobUppers::explosion: return {EXPLORATION_ON_DIE};
        default: return {};
    }
}

// -1 for what is not listed: shields and jewellery.
int ItemTabOf(const Shared<SO_Item>& item) {
    // The position of the match becomes the tab number, so this order must stay that of ItemTabs:
    // an item that is only usable matches at 3, which is ItemTabs::usables.
    const bool fits[] = {static_cast<bool>(item.As<SO_ItemWeapon>()), static_cast<bool>(item.As<SO_ItemBody>()),
                         static_cast<bool>(item.As<SO_ItemHead>()), static_cast<bool>(item.As<SO_ItemUsable>()),
                         static_cast<bool>(item.As<SO_ItemTrash>())};
    return IndexOf(fits, true);
}

}  // namespace

// The comparison relies on skills and drop being the last two values of DescrTabs. A tab added
// after them would need their rank too. Rank 0 lets the description and the locations pass for a
// kind that was never killed.
int BestiaryDetailsManager::RankFor(DescrTabs tab) {
    if (tab >= DescrTabs::skills) return bestiary::kRankForBehavioursAndDrops;
    return tab == DescrTabs::upgrades ? bestiary::kRankForLevelsAndVariants : 0;
}

void BestiaryDetailsManager::SelectTab(int index) {
    if (creatureForManualSelect) tempCreature = creatureForManualSelect;
    index = Clamp(index, 0, Count(tabsButtons) - 1);
    tab = static_cast<DescrTabs>(index);
    for (int i = 0; i < Count(tabsButtons); ++i) tabsButtons[i]->color = i == index ? colors::kWhite : colors::kGrey;
    tabTitle->SetText(LocalizeUpper("Bestiary/TabsTitles/" + EnumName(tab)));
    // Both belong to a single tab, so they are reset here; AddVariants and FillTab bring them back
    // when their tab is shown.
    upperCountText->SetText("");
    itemTabsPanel->SetActive(false);
    ClearRows();
    FillTab();
    menu::Play(sfx_changeTabsMain);
}

void BestiaryDetailsManager::ClearRows() {
    // The rows must be gone before this returns, because AddVariants soon counts the children and
    // ChangeActiveUpper uses their position among siblings.
    for (const Ref<SceneObject>& row : tabsContantRoot->Children()) DestroyNow(row);
    scrollRootRect->Stop();
    scrollRootRect->content->offset = {};
}

void BestiaryDetailsManager::FillTab() {
    // This comes before the switch, so a refused drop tab leaves the item buttons hidden and
    // drops_ untouched.
    if (tempCreature->Rank() < RankFor(tab)) return AddRankRefusal(tab);
    switch (tab) {
        case DescrTabs::description:
            return AddText(Localize("Bestiary/MobsDescriptions/dscr_" + tempCreature->creatureID));
        case DescrTabs::locations: return AddHaunts();
        case DescrTabs::upgrades: return AddVariants();
        case DescrTabs::skills: return AddBehaviours();
        case DescrTabs::drop:
            itemTabsPanel->SetActive(true);
            InitializeItems();
            return SelectItemTab(itemsFirstIndex);
    }
}

void BestiaryDetailsManager::AddText(const std::string& text) {
    Instantiate(tabsPrefab_descr, tabsContantRoot)->SetText(text);
}

void BestiaryDetailsManager::AddRankRefusal(DescrTabs shown) {
    AddRefusal(Format("{0} {1}{2}", Localize("UI/Words/Requires"), RankFor(shown), Localize("UI/Words/rdRank")));
}

void BestiaryDetailsManager::AddRefusal(const std::string& reason) {
    AddText(Format("<Color=red>{0}</color>", reason));
}

void BestiaryDetailsManager::AddHaunts() {
    // KnownHaunts would return nothing at this level anyway; checking first gives the player the
    // reason instead of an empty tab.
    if (bestiary::LibraryLevel() < bestiary::kLibraryForLocations) {
        const std::string reason =
            FillSlot(Localize("UI/Other/RequiresBuilding"), "LVL", bestiary::kLibraryForLocations);
        return AddRefusal(FillSlot(reason, "BUILDING", Localize("Fortress/Buildings/bestiary")));
    }
    for (const LocationData& haunt : bestiary::KnownHaunts(tempCreature->locations)) {
        Instantiate(tabsPrefab_location, tabsContantRoot)->Initialize(haunt, IconOf(haunt.location));
    }
}

// Shows the normal form and the variants killed at least once, but counts all that are possible.
// With five possible, normal among them, and kills of two others, there are three rows and the
// text gives 3 and 5.
void BestiaryDetailsManager::AddVariants() {
    if (tempCreature->mobPriority == MobPriority::elite) return AddRefusal(Localize("Bestiary/Other/eliteUpgrades"));
    if (tempCreature->mobPriority == MobPriority::upper) return AddRefusal(Localize("Bestiary/Other/upperedUpgrades"));
    if (tempCreature->mobPriority != MobPriority::normal) return;
    int possible = 0;
    for (const MobUppers upper : EnumValues<MobUppers>()) {
        if (!MobUpgradesData::Instance->IsPossible(upper, *tempCreature)) continue;
        ++possible;
        if (upper != MobUppers::normal && bestiary::VariantKills(*tempCreature, upper) < 1) continue;
        const Ref<UpgradeDataUI> row = Instantiate(tabsPrefab_upgrades, tabsContantRoot);
        row->Initialize(tempCreature, upper);
        row->SetActive(upper == tempUpper);
    }
    upperCountText->SetText(Format("{0} {1} {2}", Count(VariantRows()), Localize("UI/Words/ofCount"), possible));
}

// Inactive rows are included because AddVariants calls SetActive(false) on the row of each variant
// that is not chosen, and the count needs those too.
std::vector<Ref<UpgradeDataUI>> BestiaryDetailsManager::VariantRows() const {
    return tabsContantRoot->GetComponentsInChildren<UpgradeDataUI>(Inactive::Include);
}

void BestiaryDetailsManager::ChangeActiveUpper(Ref<SceneObject> active) {
    for (const Ref<UpgradeDataUI>& row : VariantRows()) row->SetActive(row->Owner() == active);
    // This is the row's position, not the value of its MobUppers. Variants without kills have no
    // row, so the second row may stand for a much later variant.
    list->upperIndex = active->SiblingIndex();
    scrollRootRect->Reveal(Widget::Of(active));
    menu::Play(sfx_changeTabItems);
}

// Adds the kind's own behaviours, then its additional ones, then those of the chosen variant. A
// flag without an entry in the database is passed over. The kind must have an AIController, as it
// is dereferenced unchecked.
void BestiaryDetailsManager::AddBehaviours() {
    const AIController& brain = *tempCreature->GetComponent<AIController>();
    const auto add = [this](const auto& table, auto flag) {
        if (const AIBehaviorData* data = table.Find(flag))
            Instantiate(tabsPrefab_skills, tabsContantRoot)->Init(*data, flag);
    };
    std::vector<AIBehavior> own = brain.behaviorsList;
    // false sorts before true, so WALKABLE leads and the rest follow in enum order. Only the copy
    // is sorted; the kind keeps its own order.
    std::ranges::sort(own, {}, [](AIBehavior flag) { return std::pair(flag != AIBehavior::WALKABLE, flag); });
    for (const AIBehavior flag : own) add(behDatabase->behaviors, flag);
    for (const AIExtraBehavior flag : brain.additional_behaviorsList) add(behDatabase->behaviorsAdditional, flag);
    for (const AIBehavior flag : BehavioursGained(tempUpper, *tempCreature, brain)) {
        if (!brain.Has(flag)) add(behDatabase->behaviors, flag);
    }
    // Handled apart because STUN_CHANCE is an AIExtraBehavior, which BehavioursGained cannot
    // return.
    if (tempUpper == MobUppers::strong && !brain.Has(AIExtraBehavior::STUN_CHANCE)) {
        add(behDatabase->behaviorsAdditional, AIExtraBehavior::STUN_CHANCE);
    }
}

void BestiaryDetailsManager::InitializeItems() {
    drops_ = {};
    for (const auto& table : {tempCreature->dropItems, tempCreature->dropTrash}) {
        for (const Shared<SO_Item>& item : table) {
            const int place = ItemTabOf(item);
            // An item found in both tables, or twice in one, is listed once.
            if (place >= 0 && !Contains(drops_[place], item)) drops_[place].push_back(item);
        }
    }
    itemsFirstIndex = 0;
    // Runs backwards so that the lowest filled group is written last: with groups 1 and 3 filled,
    // itemsFirstIndex becomes 3, then 1. It stays 0 when nothing drops.
    for (int place = kItemTabs - 1; place >= 0; --place) {
        std::ranges::stable_sort(drops_[place], {}, [](const Shared<SO_Item>& item) { return item->Price(); });
        itemTabsButtons.at(place)->SetActive(!drops_[place].empty());
        if (!drops_[place].empty()) itemsFirstIndex = place;
    }
}

// Shows one group of drops_, which InitializeItems must have filled for the current kind. An index
// outside the groups falls back to the first.
void BestiaryDetailsManager::SelectItemTab(int index) {
    if (!HasIndex(drops_, index)) index = 0;
    itemTab = static_cast<ItemTabs>(index);
    for (int place = 0; place < kItemTabs; ++place) {
        itemTabsButtons.at(place)->Child(0)->GetComponent<Image>()->color =
            place == index ? colors::kWhite : colors::kGrey;
    }
    ClearRows();
    // Checked again because SelectItemTab_Next comes here without passing through FillTab.
    if (tempCreature->Rank() < RankFor(DescrTabs::drop)) {
        AddRankRefusal(DescrTabs::drop);
    } else {
        for (const Shared<SO_Item>& item : drops_[index])
            Instantiate(tabsPrefab_drop, tabsContantRoot)->Initialize(item, 1);
    }
    menu::Play(sfx_changeTabItems);
}

void BestiaryDetailsManager::SelectItemTab_Next() {
    const int current = static_cast<int>(itemTab);
    // Steps on past empty groups and wraps round: with only 1 and 4 filled, 1 leads to 4, and 4
    // leads through 0 back to 1. Stopping at the current group ends the loop when no other has
    // items.
    int next = (current + 1) % kItemTabs;
    while (next != current && drops_[next].empty()) next = (next + 1) % kItemTabs;
    SelectItemTab(next);
}

}  // namespace gloam
