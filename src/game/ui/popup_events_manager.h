// The event popup of a run: a header, a message, and the items that it gives to the own hero. Time stands still while
// it is open.
#pragma once

#include "game/core/singleton_gm.h"

namespace gloam {

class Button;
class DVUI_Controller;
class Label;
class SO_Item;
class ScrollView;
class Widget;

class PopupEventsManager : public Component, public SingletonGM<PopupEventsManager> {
public:
    using SingletonGM::Instance;

    Ref<DVUI_Controller> _popupAnimator;
    Ref<Widget> _uiRect;
    Ref<Label> _headerText, _messageText;
    Ref<ScrollView> _getItemsScroll;
    Ref<Widget> _getItemRoot;
    Ref<SceneObject> _getItemTemplate;
    Ref<Button> _defaultSelected;

    // Header and message are terms, or else shown as they stand. An item without a count is given once.
    void ShowPopup(const std::string& headerTextID, const std::string& localizedTextID, Shared<SO_Item> addItem);
    void ShowPopup(const std::string& headerTextID, const std::string& localizedTextID,
                   const std::vector<Shared<SO_Item>>& addItems, const std::vector<int>& countArray = {});
    void ClosePopup();
    bool IsOpen() const;

    void OnFirstFrame() override;

private:
    void FitList(int itemCount);
    void Grant(const Shared<SO_Item>& item, int count);
};

}  // namespace gloam
