/*
 * Keeps the bestiary's list: which kinds are in it, in what order, and which row is selected or
 * focused. Open loads the catalogue the first time, and later openings just sort and filter it
 * again. A reload runs through TakeStoredOrder, which reads the order from the preferences and has
 * UpdateLocationsList refill SortedMobs. Row numbers index SortedMobs and can change with a
 * rebuild, so the selected kind is remembered by its creatureID and looked up anew.
 */
#include "game/world/basic_list_adapter_bestiary.h"

#include "game/actors/mob.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/ui/menu_tools.h"
#include "game/world/bestiary_details_manager.h"
#include "game/world/bestiary_locations_selector.h"
#include "game/world/bestiary_object_views_holder.h"
#include "game/world/bestiary_records.h"
#include "game/world/location_preview.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(BestiaryCatalogue, Asset) {
    FIELDS(Mobs, _SecretMobs);
}

REFLECT(BasicListAdapterBestiary, Component) {
    // After the inventory's tabs, which would otherwise read the press that leads back to them.
    type.Order(5);
    FIELDS(list, bestyDetails, bestyLocs, bestyCounter, textNeedLibrary, defaultSelected, textNothingShown,
           locationPreviewPrefab, rankColors, topPanelButtons, topPanel_controllerContainer);
    METHODS(TopPanelButtonSelect);
}

namespace {

using SortTypes = BasicListAdapterBestiary::SortTypes;

// One more than the sort type, and negative when reversed.
constexpr char kOrderKey[] = "bestySortType";
constexpr int kLastSortType = static_cast<int>(SortTypes::xp);
constexpr float kScrollSeconds = 0.3f;

bool IsKnown(const Ref<Mob>& kind) {
    return kind->Rank() >= bestiary::kRankForDetails;
}

// The Ukrainian letters that Unicode keeps apart follow the letter before them in the alphabet.
std::string Collated(const std::string& name) {
    // Strings compare by their bytes, which would put these letters after я. Lowering comes first
    // because the table holds small letters only. No replacement contains a letter that is itself
    // replaced, so the order of the table is free.
    std::string key = text::ToLower(name);
    for (const auto& [letter, place] : {std::pair{"ґ", "гяя"}, {"ё", "е"}, {"є", "еяя"}, {"і", "ияя"}, {"ї", "ияяя"}}) {
        key = text::Replace(key, letter, place);
    }
    return key;
}

// Both rank and score sort by the score, while lvl and xp settle ties by each other. Unused places
// are equal for all kinds and decide nothing.
std::tuple<int, int, std::string> SortKey(const Mob& kind, SortTypes order) {
    switch (order) {
        case SortTypes::name: return {0, 0, Collated(kind.creatureLocalizedName.Text())};
        case SortTypes::rank:
        case SortTypes::score: return {kind.Score(), 0, ""};
        case SortTypes::xp: return {kind.XP_price, kind.normalLvl, ""};
        default: return {kind.normalLvl, kind.XP_price, ""};
    }
}

}  // namespace

void BasicListAdapterBestiary::OnCreate() {
    list->onFill.Listen(this, [this](Ref<SceneObject> row, int index) {
        row->GetComponent<BestiaryObjectViewsHolder>()->Fill(this, index);
    });
}

// The list is sounded only the first time it is filled in a scene.
void BasicListAdapterBestiary::Open() {
    const bool first = Mobs.empty();
    if (first) LoadCatalogue();
    textNeedLibrary->SetActive(bestiary::LibraryLevel() < bestiary::kLibraryForList);
    ResetSelectedIndex();
    first ? ReloadListFull() : TakeStoredOrder();
    RestoreFocus();
}

void BasicListAdapterBestiary::LoadCatalogue() {
    const Shared<BestiaryCatalogue> catalogue = Content::Load<BestiaryCatalogue>("bestiary_catalogue");
    Mobs = catalogue->Mobs;
    _SecretMobs = catalogue->_SecretMobs;
    // Migrated before the kinds without a location are dropped, so that those are passed on too.
    bestiary::MigrateCounters(Mobs);
    std::erase_if(Mobs, [](const Ref<Mob>& kind) { return kind->locations.empty(); });
    for (const Ref<Mob>& kind : Mobs) itemsDictionary[kind->creatureID] = kind;
}

void BasicListAdapterBestiary::TopPanelButtonSelect(int index) {
    const int chosen = Clamp(index, 0, kLastSortType);
    // A step past either end is clamped to the present order and so reverses it: from xp, 4 + 1
    // gives 4 again.
    if (chosen == static_cast<int>(sortType)) inverseSort = !inverseSort;
    // One is added so that lvl, which is 0, can carry a sign: rank, 2, is stored as 3, or as -3
    // when reversed. Below this library level nothing is stored, and the reload takes the change
    // back.
    if (bestiary::LibraryLevel() >= bestiary::kLibraryForList) {
        FileBasedPrefs::SetInt(kOrderKey, (inverseSort ? -1 : 1) * (chosen + 1));
    }
    ReloadListFull();
    focusedIndex_ = 0;
    list->ScrollTo(0);
    RestoreFocus();
}

void BasicListAdapterBestiary::ReloadListFull() {
    TakeStoredOrder();
    menu::Play(bestyDetails->sfx_changeSortMod);
}

void BasicListAdapterBestiary::TakeStoredOrder() {
    const int stored = Clamp(FileBasedPrefs::GetInt(kOrderKey, 1), -kLastSortType - 1, kLastSortType + 1);
    inverseSort = stored < 0;
    // A stored 0 would give -1 and is raised to lvl; -3 gives rank, reversed.
    sortType = static_cast<SortTypes>(std::max(std::abs(stored) - 1, 0));
    DrawSortButtons();
    UpdateLocationsList();
}

void BasicListAdapterBestiary::DrawSortButtons() const {
    for (int i = 0; i < Count(topPanelButtons); ++i) {
        const SceneObject& button = *topPanelButtons[i];
        button.Child(0)->SetActive(i != static_cast<int>(sortType));
        button.Child(1)->SetActive(i == static_cast<int>(sortType));
        button.Child(1)->Child(1)->SetLocalScale({1, inverseSort ? 1.f : -1.f, 1});
    }
    topPanel_controllerContainer->SetParent(topPanelButtons.at(static_cast<int>(sortType)), Keep::LocalPose);
    topPanel_controllerContainer->SetActive(!bestyDetails->isShowed);
}

// The kinds that were killed come first, whichever way the order runs.
std::vector<Ref<Mob>> BasicListAdapterBestiary::Ordered() const {
    std::vector<Ref<Mob>> kinds = Mobs;
    std::erase_if(kinds, [this](const Ref<Mob>& kind) { return !IsKnown(kind) && Contains(_SecretMobs, kind); });
    std::ranges::stable_sort(kinds, {}, [this](const Ref<Mob>& kind) { return SortKey(*kind, sortType); });
    if (inverseSort) std::ranges::reverse(kinds);
    // This has to follow the reversal, or the known kinds would end up last. With B and D known, A
    // B C D reversed is D C B A, and the partition makes it D B C A.
    std::ranges::stable_partition(kinds, IsKnown);
    return kinds;
}

void BasicListAdapterBestiary::UpdateLocationsList() {
    const int library = bestiary::LibraryLevel();
    if (library < bestiary::kLibraryForList || Mobs.empty()) return;
    SortedMobs = Ordered();
    // Counted before the filter below, so the chosen location does not change the figures. Secret
    // kinds not yet known are already gone from the total.
    bestyCounter->SetText(Format("{0}/{1}", std::ranges::count_if(SortedMobs, IsKnown), Count(SortedMobs)));
    if (!bestyLocs->initialized) bestyLocs->Initialize();
    std::erase_if(SortedMobs, [&](const Ref<Mob>& kind) {
        return (!IsKnown(kind) && library < bestiary::kLibraryForUnknownKinds) || !bestyLocs->Admits(*kind);
    });
    // The rebuild may have moved the selected kind, so its index is found again by ID, and is
    // negative when the filter took it out. The contains check keeps the lookup from adding an
    // empty entry.
    selectedIndex =
        itemsDictionary.contains(prevSelectedID) ? IndexOf(SortedMobs, itemsDictionary[prevSelectedID]) : -1;
    list->SetCount(Count(SortedMobs));
    if (textNothingShown) textNothingShown->SetActive(SortedMobs.empty());
}

void BasicListAdapterBestiary::RestoreFocus() {
    if (bestyDetails->isShowed) return Selection::Clear();
    if (!HasIndex(SortedMobs, focusedIndex_) || !IsKnown(SortedMobs[focusedIndex_])) focusedIndex_ = 0;
    // Known kinds stand at the front, so an unknown first row means that there is none to focus.
    if (SortedMobs.empty() || !IsKnown(SortedMobs.front())) return Selection::Set(defaultSelected);
    if (!list->RowOf(focusedIndex_)) list->ScrollTo(focusedIndex_);
    Selection::Set(list->RowOf(focusedIndex_));
}

void BasicListAdapterBestiary::ResetSelectedIndex() {
    selectedIndex = -1;
    prevSelectedID.clear();
}

void BasicListAdapterBestiary::CreatureSelect(int index) {
    if (SortedMobs.empty()) return;
    const Ref<Mob> kind = SortedMobs[Clamp(index, 0, Count(SortedMobs) - 1)];
    if (!IsKnown(kind)) return;
    // Set before the details are shown, because choosing the shown kind again closes them and
    // clears prevSelectedID. Set afterwards, it would make the reload below mark the row as
    // selected again.
    prevSelectedID = kind->creatureID;
    focusedIndex_ = IndexOf(SortedMobs, kind);
    bestyDetails->ShowBestiaryDetails(kind);
    ReloadListFull();
}

void BasicListAdapterBestiary::CreatureSelectEvent(int index) {
    list->ScrollTo(Clamp(index, 0, Count(SortedMobs) - 1), kScrollSeconds, 0.5f);
}

void BasicListAdapterBestiary::ShowKind(Ref<Mob> kind) {
    const int index = IndexOf(SortedMobs, kind);
    // A kind that the filter keeps out still gets its details, but no row is selected for it.
    if (index < 0) return bestyDetails->ShowBestiaryDetails(kind);
    CreatureSelect(index);
    CreatureSelectEvent(index);
}

}  // namespace gloam
