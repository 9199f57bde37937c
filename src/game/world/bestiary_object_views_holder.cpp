/*
 * Draws one kind into a row that may still hold another. Fill takes the kind from the list's
 * sorted order, sets what both cases share, then hands over to DrawKnown or DrawUnknown by rank,
 * and adds the haunts last. The row keeps the list and its index for PressRow.
 */
#include "game/world/bestiary_object_views_holder.h"

#include "game/actors/mob.h"
#include "game/core/texts.h"
#include "game/ui/menu_tools.h"
#include "game/world/basic_list_adapter_bestiary.h"
#include "game/world/bestiary_details_manager.h"
#include "game/world/bestiary_records.h"
#include "game/world/creature_picture.h"
#include "game/world/location_preview.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(BestiaryObjectViewsHolder, Component) {
    FIELDS(selectButton, mainBackground, previewIconBG, rankImage, rankProgressBG, rankProgress, previewIcon, lvlText,
           titleText, scoreText, xpText, locationsContainer);
    METHODS(PressRow);
}

namespace {

constexpr Color kSelectedBackground{0, 0, 0, 0.6f};
constexpr Color kBackground{0, 0, 0, 0.35f};
constexpr Color kIdleButton{0.68f, 0.64f, 0.6f, 1};
constexpr Color kSelectedSocket{1, 0.55f, 0, 1};
constexpr Color kSocket = menu::Grey(0.54f);

}  // namespace

// Because rows are reused, whatever one branch changes the other must set again or hide; otherwise
// the last kind's colours or texts would remain. The index must lie within SortedMobs.
void BestiaryObjectViewsHolder::Fill(Ref<BasicListAdapterBestiary> list, int index) {
    list_ = list;
    index_ = index;
    const Mob& kind = *list->SortedMobs.at(index);
    const bool known = kind.Rank() >= bestiary::kRankForDetails;
    const bool selected = index == list->selectedIndex;
    Owner()->SetName(kind.creatureID);
    for (const Ref<Image>& part : {rankImage, rankProgressBG, rankProgress}) menu::Show(part, known);
    selectButton->SetEnabled(known);
    selectButton->GetComponent<Image>()->color = selected ? colors::kWhite : kIdleButton;
    mainBackground->color = selected ? kSelectedBackground : kBackground;
    previewIcon->Show(kind);
    titleText->SetText(kind.creatureLocalizedName.Text());
    known ? DrawKnown(kind, selected) : DrawUnknown();
    DrawHaunts(kind);
}

void BestiaryObjectViewsHolder::DrawKnown(const Mob& kind, bool selected) const {
    const int rank = kind.Rank();
    // The rank is used as the index of the next threshold, and the highest rank stays on the last
    // one. If the table were 10, 50, 200, a score of 20 at rank 1 would fill 20 / 50 = 0.4 of the
    // bar.
    const int nextMilestone = Mob::kKillsForRank[std::min(rank, Count(Mob::kKillsForRank) - 1)];
    previewIconBG->color = selected ? kSelectedSocket : kSocket;
    previewIcon->color = colors::kWhite;
    // Fill calls this only from rank 1 upwards, so rank - 1 is never negative.
    rankImage->sprite = list_->bestyDetails->ranksIcons.at(rank - 1);
    // The background has the colour of the rank before, and the progress covers it with the
    // current one: rank 3 uses entries 1 and 2. Rank 1 has no earlier colour and gets a clear
    // background.
    rankProgressBG->color = rank > 1 ? list_->rankColors.at(rank - 2) : colors::kClear;
    rankProgress->color = list_->rankColors.at(rank - 1);
    rankProgress->fillAmount = Clamp01(static_cast<float>(kind.Score()) / nextMilestone);
    titleText->color = list_->bestyDetails->TitleColor(kind, MobUppers::normal);
    lvlText->SetText(ToText(kind.normalLvl));
    scoreText->SetText(AmountText(kind.Score()));
    xpText->SetText(ToText(kind.XP_price));
}

// The black tint leaves a silhouette of the picture. The rank parts need no values, as Fill has
// hidden them.
void BestiaryObjectViewsHolder::DrawUnknown() const {
    previewIconBG->color = titleText->color = colors::kGrey;
    previewIcon->color = colors::kBlack;
    lvlText->SetText("-");
    scoreText->SetText("-");
    xpText->SetText("???");
}

void BestiaryObjectViewsHolder::DrawHaunts(const Mob& kind) const {
    const std::vector<LocationData> haunts = bestiary::KnownHaunts(kind.locations);
    const auto tiles = menu::FitRows(locationsContainer, list_->locationPreviewPrefab, Count(haunts));
    for (int i = 0; i < Count(haunts); ++i) {
        tiles[i]->Initialize(haunts[i].minFloor, haunts[i].maxFloor, list_->bestyDetails->IconOf(haunts[i].location));
    }
}

// Passes on a position, not a kind, so the row must be filled again after the list's order
// changes.
void BestiaryObjectViewsHolder::PressRow() {
    list_->CreatureSelect(index_);
}

}  // namespace gloam
