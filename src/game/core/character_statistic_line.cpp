/*
 * Fills one row of statistics, and on a click builds or destroys the rows beneath it. Initialize
 * and SetCurrent have to come before a click, since AddChildRow reads what they leave behind:
 * allCharacters, and whether the current-value label is empty. Child rows are made from
 * childPrefab and filled by the same two methods.
 */
#include "game/core/character_statistic_line.h"

#include "game/core/texts.h"
#include "game/economy/items_shop_manager.h"
#include "game/ui/sfx_controller.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

using Statistics = CharacterStatisticDatabase;

constexpr float kTitleWidth = 185;
constexpr float kWideTitleWidth = 285;
constexpr float kRowHeight = 56;
constexpr float kChildRowHeight = 45;

}  // namespace

REFLECT(CharacterStatisticLine, Component) {
    FIELDS(text_title, text_value_all, text_value_current, childsRoot, childPrefab);
}

Ref<CharacterStatisticLine> CharacterStatisticLine::Initialize(const std::string& title, int valueAll,
                                                               bool ofAllClasses) {
    text_title->SetText(title + ":");
    text_value_all->SetText(AmountText(valueAll));
    allCharacters = ofAllClasses;
    return this;
}

Ref<CharacterStatisticLine> CharacterStatisticLine::SetCurrent(int valueCurrent) {
    // Only -1 hides the value; a zero is shown. The title then takes the wider width, as the
    // column beside it is empty.
    const bool hidden = valueCurrent == kHidden;
    text_value_current->SetText(hidden ? "" : AmountText(valueCurrent));
    text_title->Box()->width = hidden ? kWideTitleWidth : kTitleWidth;
    return this;
}

void CharacterStatisticLine::SetChildData(std::vector<StatisticTypesChilds> children) {
    childsData = std::move(children);
    // Decides only the colour of the mark; OnClick goes by childsData instead.
    hasChilds = std::ranges::any_of(childsData, [](auto child) { return Statistics::GetValue_Main(child) > 0; });
    // Relies on the row's first child holding an Image, which may be inactive.
    const Ref<Image> expandMark = Owner()->Child(0)->GetComponentInChildren<Image>(Inactive::Include);
    expandMark->color = hasChilds ? colors::kWhite : colors::kGrey;
}

void CharacterStatisticLine::OnClick(const PointerEvent& event) {
    // A row without children leaves the click to others.
    if (childsData.empty()) return event.PassOn();
    if (ItemsShopManager::Instance && SFXController::Instance) {
        SFXController::Instance->PlaySFX(ItemsShopManager::Instance->sfx_changeTabMain);
    }
    if (childRows_.empty()) {
        for (const StatisticTypesChilds child : childsData) AddChildRow(child);
    } else {
        // The exchange empties childRows_ before the rows are destroyed, so the height below is
        // that of a closed row and the next click opens it again.
        for (const Ref<SceneObject>& row : std::exchange(childRows_, {})) Destroy(row);
    }
    // Counts the rows really made: three of them give 56 + 3 * 45 = 191, none gives 56.
    Widget::Of(Owner())->height = kRowHeight + kChildRowHeight * Count(childRows_);
}

void CharacterStatisticLine::AddChildRow(const Statistic& child) {
    const int ownTotal = Statistics::GetValue_Main(child);
    const int total = allCharacters ? Statistics::GetValue_AllClasses(child) : ownTotal;
    // A child with nothing recorded gets no row.
    if (total <= 0) return;

    // An empty label means that this row hides its current value, and its children follow suit.
    const int ofThisRun = text_value_current->Text().empty() ? kHidden : Statistics::GetValue_CurrentRaid(child);
    const Ref<CharacterStatisticLine> row = Instantiate(childPrefab, childsRoot);
    row->Initialize("- " + Localize("Characters/Statistics/" + child.name), total, allCharacters);
    // In a list of all classes the second column is the played class's all-time value, not that of
    // the run.
    row->SetCurrent(allCharacters ? ownTotal : ofThisRun);
    childRows_.push_back(row->Owner());
}

}  // namespace gloam
