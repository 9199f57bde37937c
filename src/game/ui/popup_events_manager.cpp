/*
 * Fills the popup, hands its items to the own hero and stops time until it is closed. ShowPopup
 * sets the texts, clears the old rows, sizes the frame for the new ones and lets Grant add each
 * row and its items before the panel appears. The panel's DVUI_Controller does the showing and
 * hiding, and its flag tells IsOpen whether the popup is still up.
 */
#include "game/ui/popup_events_manager.h"

#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/items/item_short_data_ui.h"
#include "game/items/so_item.h"
#include "game/ui/dvui_controller.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

struct Heights {
    float frame;
    float list;
};

// By the number of items; the last entry serves all longer lists.
constexpr std::array<Heights, 4> kHeights{{{300, 0}, {400, 120}, {450, 180}, {500, 240}}};
// Must stay the last index of kHeights, because FitList uses it as the upper bound of its lookup.
constexpr int kItemsInSight = 3;

}  // namespace

REFLECT(PopupEventsManager, Component) {
    FIELDS(_popupAnimator, _uiRect, _headerText, _messageText, _getItemsScroll, _getItemRoot, _getItemTemplate,
           _defaultSelected);
    METHODS(ClosePopup);
}

void PopupEventsManager::OnFirstFrame() {
    _popupAnimator->Owner()->SetActive(false);
}

void PopupEventsManager::ShowPopup(const std::string& headerTextID, const std::string& localizedTextID,
                                   Shared<SO_Item> addItem) {
    // No item becomes an empty list, which hides the scroll area.
    ShowPopup(headerTextID, localizedTextID, addItem ? std::vector{addItem} : std::vector<Shared<SO_Item>>{});
}

void PopupEventsManager::ShowPopup(const std::string& headerTextID, const std::string& localizedTextID,
                                   const std::vector<Shared<SO_Item>>& addItems, const std::vector<int>& countArray) {
    _headerText->SetText(Localization::Has(headerTextID) ? LocalizeUpper(headerTextID) : headerTextID);
    _messageText->SetText(Localization::Has(localizedTextID) ? Localize(localizedTextID) : localizedTextID);
    // The rows of the previous popup must go before Grant adds new ones under the same root.
    _getItemRoot->Owner()->DestroyChildren();
    FitList(Count(addItems));
    for (int i = 0; i < Count(addItems); ++i) {
        // Two items with the counts {3} give three of the first and one of the second. An empty
        // entry gets no row, though FitList has counted it.
        if (addItems[i]) Grant(addItems[i], HasIndex(countArray, i) ? countArray[i] : 1);
    }
    Time::SetScale(0);
    _popupAnimator->Show();
    _defaultSelected->Select();
}

void PopupEventsManager::FitList(int itemCount) {
    // No items give a frame of 300, two give 450, and five use the last entry with 500.
    const Heights& heights = kHeights[std::min(itemCount, kItemsInSight)];
    const bool overflows = itemCount > kItemsInSight;
    _uiRect->height = heights.frame;
    _getItemsScroll->Owner()->SetActive(itemCount > 0);
    _getItemsScroll->Box()->height = heights.list;
    _getItemsScroll->vertical = itemCount > 1;
    _getItemsScroll->verticalBar->Owner()->SetActive(overflows);
    // A list that overflows hangs from the top edge, so that it starts with its first item; the
    // offset is reset because the root is reused.
    _getItemRoot->anchor = overflows ? Anchor::top_edge : Anchor::across;
    _getItemRoot->offset = {};
}

// Needs a game manager. The row appears even without an own hero, and a count below one still
// gives one item.
void PopupEventsManager::Grant(const Shared<SO_Item>& item, int count) {
    Instantiate(_getItemTemplate, _getItemRoot->Owner())->GetComponent<ItemShortDataUI>()->Initialize(item, count);
    const Ref<Character> hero = GameManager::Instance->Player_Mine();
    for (int given = 0; hero && given < std::max(count, 1); ++given) hero->AddItem(item, {}, true, false);
}

bool PopupEventsManager::IsOpen() const {
    // The object stays active during the hide animation, so the flag is needed to report the popup
    // closed from its start.
    return _popupAnimator->Owner()->ActiveSelf() && _popupAnimator->show;
}

void PopupEventsManager::ClosePopup() {
    _popupAnimator->Hide();
    // Time runs again at once, without waiting for the hide animation.
    Time::SetScale(1);
}

}  // namespace gloam
