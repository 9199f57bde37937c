// The currency screen: gems are changed for gold and gold for gems, and packs of gems are bought from the store.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Button;
class Label;
class Scrollbar;

class PurchaseManagerData : public Component {
public:
    enum class WarnType { BuyGold1, BuyGold2, BuyGems1, BuyGems2 };

    static inline Ref<PurchaseManagerData> Instance;

    Ref<SceneObject> defaultSelection, BuyGoldWarning, BuyGoldLine, IAPsFirstLine;
    Ref<Label> warningText;
    Ref<Scrollbar> scrollBar;
    Shared<AudioClip> SfxGoldShop, sfx_warningShow, sfx_warningCancel, sfx_onHide;
    WarnType currentWarnType = WarnType::BuyGold1;
    std::vector<Ref<Button>> buyGoldAndGemsButtons;  // By offer; each has the labels Result and Price below it.
    int buyGold1_price = 100, buyGold1_result = 20000;
    int buyGold2_price = 400, buyGold2_result = 80000;
    int buyGems1_price = 20000, buyGems1_result = 100;
    int buyGems2_price = 80000, buyGems2_result = 400;

    void BuyGold_Button(int index);
    void BuyGold_Accept();
    void BuyGold_Cancel();
    void Hide();
    // Makes the offers follow the balance, and gives the pad its place back.
    void InvokeSelectPrevObject();

    void OnCreate() override;
    void OnEnable() override { InvokeSelectPrevObject(); }
    void OnFrame() override;

private:
    struct Offer {
        const char *paidIn, *gives;  // The keys of the currencies.
        int price, result;
        const char* question;

        bool IsAffordable() const;
    };

    Offer OfferOf(WarnType type) const;
    void FollowSelection();
    Routine ScrollToRow(int row, float itemSize);

    Ref<Button> prevSelected_;
    int scrollIndex_ = 0;
    RoutineHandle scrolling_;
    float warningDelay_ = 0;  // Input is ignored until this moment of real time.
};

}  // namespace gloam
