/*
 * Exchanges gold and gems in the saved balances, with a dialog between choosing an offer and
 * paying. BuyGold_Button records the offer and opens the dialog; BuyGold_Accept or BuyGold_Cancel
 * closes it, and OnFrame sends the pad's buttons to them. These steps share warningDelay_, which
 * holds input back after each of them, and prevSelected_, the button that gets the focus back.
 * Button positions, the values of WarnType and the table in OfferOf must keep the same order.
 */
#include "game/economy/purchase_manager_data.h"

#include "game/base/base_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/economy/money_gems_panel.h"
#include "game/player/key_binding.h"
#include "game/ui/menu_tools.h"
#include "platform/audio/audio_clip.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(PurchaseManagerData, Component) {
    FIELDS(defaultSelection, BuyGoldWarning, BuyGoldLine, IAPsFirstLine, warningText, scrollBar, SfxGoldShop,
           sfx_warningShow, sfx_warningCancel, sfx_onHide, buyGoldAndGemsButtons);
    FIELDS(buyGold1_price, buyGold1_result, buyGold2_price, buyGold2_result, buyGems1_price, buyGems1_result,
           buyGems2_price, buyGems2_result);
    // InvokeSelectPrevObject has to keep this exact name, since BuyGold_Accept schedules it by a
    // string.
    METHODS(BuyGold_Button, BuyGold_Accept, BuyGold_Cancel, Hide, InvokeSelectPrevObject);
}

namespace {

constexpr float kPauseAfterDialog = 0.1f;
// Longer than kPauseAfterDialog, which is also the delay of the refresh after an exchange, so
// input stays blocked for a while beyond that delay.
constexpr float kPauseAfterExchange = 0.25f;
constexpr int kLinkedColumns = 2;
constexpr int kRowsAtBottom = 3;
constexpr float kScrollTolerance = 0.05f;
constexpr float kScrollSpeed = 800;

}  // namespace

// Reads the saved balance anew on each call; a balance equal to the price is enough.
bool PurchaseManagerData::Offer::IsAffordable() const {
    return FileBasedPrefs::GetInt(paidIn) >= price;
}

// The table is built per call from the current price fields and indexed by the enum's value. With
// the default fields BuyGold1 is entry 0: 100 gems paid, 20000 money received. An index outside 0
// to 3 makes at() throw.
PurchaseManagerData::Offer PurchaseManagerData::OfferOf(WarnType type) const {
    const std::array<Offer, 4> offers{{
        {"gems", "money", buyGold1_price, buyGold1_result, "UI/Shop/BuyCoinsWarning"},
        {"gems", "money", buyGold2_price, buyGold2_result, "UI/Shop/BuyCoinsWarning"},
        {"money", "gems", buyGems1_price, buyGems1_result, "UI/Shop/BuyGemsWarning"},
        {"money", "gems", buyGems2_price, buyGems2_result, "UI/Shop/BuyGemsWarning"},
    }};
    return offers.at(static_cast<int>(type));
}

void PurchaseManagerData::OnCreate() {
    Instance = this;
    BuyGoldWarning->SetActive(false);
    const std::vector<Ref<Button>> exchanges = BuyGoldLine->GetComponentsInChildren<Button>();
    const std::vector<Ref<Button>> packs = IAPsFirstLine->GetComponentsInChildren<Button>();
    // Links the first two buttons of both lines vertically, column by column, so the pad can cross
    // between them. Either line having fewer than two buttons makes at() throw.
    for (int column = 0; column < kLinkedColumns; ++column) {
        exchanges.at(column)->down = packs.at(column);
        packs.at(column)->up = exchanges.at(column);
    }
}

void PurchaseManagerData::InvokeSelectPrevObject() {
    for (int i = 0; i < Count(buyGoldAndGemsButtons); ++i) {
        const Offer offer = OfferOf(static_cast<WarnType>(i));
        const Ref<SceneObject> card = buyGoldAndGemsButtons[i]->Owner();
        buyGoldAndGemsButtons[i]->interactable = offer.IsAffordable();
        card->FindDescendant("Result")->GetComponentInChildren<Label>()->SetText(AmountText(offer.result));
        card->FindDescendant("Price")->GetComponentInChildren<Label>()->SetText(AmountText(offer.price));
    }
    // Prices and results are refreshed for everyone, but focus moves only for a gamepad. An open
    // dialog must not lose it, and the screen may have been hidden before a scheduled call
    // arrives.
    if (!KeyBinding::UsesGamepad() || BuyGoldWarning->ActiveSelf() || !Owner()->ActiveInHierarchy()) return;
    Selection::Set(prevSelected_ && menu::IsShown(prevSelected_->Owner()) ? prevSelected_->Owner() : defaultSelection);
}

void PurchaseManagerData::BuyGold_Button(int index) {
    if (Time::RealNow() < warningDelay_) return;
    BuyGoldWarning->SetActive(true);
    currentWarnType = static_cast<WarnType>(index);
    warningDelay_ = Time::RealNow() + kPauseAfterDialog;
    prevSelected_ = buyGoldAndGemsButtons.at(index);
    Selection::Clear();
    const Offer offer = OfferOf(currentWarnType);
    warningText->SetText(Format(Localize(offer.question), ToText(offer.result, "0,0"), ToText(offer.price, "0,0")));
    menu::Play(sfx_warningShow);
}

void PurchaseManagerData::BuyGold_Accept() {
    // The dialog opens without a check of the balance, so it is checked here, and a short balance
    // ends like a cancel, sound included.
    const Offer offer = OfferOf(currentWarnType);
    if (!offer.IsAffordable()) return BuyGold_Cancel();
    warningDelay_ = Time::RealNow() + kPauseAfterExchange;
    Selection::Clear();
    // Delayed so that it sees the new balances and a closed dialog; run at this point, it would
    // return before restoring the selection.
    Invoke("InvokeSelectPrevObject", kPauseAfterDialog);
    // For BuyGems1 with the default fields, money falls by 20000 and gems rise by 100.
    FileBasedPrefs::AddInt(offer.paidIn, -offer.price);
    FileBasedPrefs::AddInt(offer.gives, offer.result);
    MoneyGemsPanel::Instance->OnUpdate();
    BuyGoldWarning->SetActive(false);
    menu::Play(SfxGoldShop);
    if (BaseManager::Instance) BaseManager::Instance->InvokeUpdatebuildings();
}

void PurchaseManagerData::BuyGold_Cancel() {
    warningDelay_ = Time::RealNow() + kPauseAfterDialog;
    BuyGoldWarning->SetActive(false);
    if (prevSelected_) prevSelected_->Select();
    menu::Play(sfx_warningCancel);
}

void PurchaseManagerData::Hide() {
    menu::Close(Owner());
    Selection::Set(MoneyGemsPanel::Instance->Owner());
    menu::Play(sfx_onHide);
}

// The delay gates every button, so one press can't both open and answer the dialog. With B and A
// in the same frame, B wins and nothing is bought.
void PurchaseManagerData::OnFrame() {
    if (Time::RealNow() < warningDelay_) return;
    const InputDataTriggers& pressed = menu::Pressed();
    if (BuyGoldWarning->ActiveSelf()) {
        if (pressed.Btn_B.triggered) return BuyGold_Cancel();
        if (pressed.Btn_A.triggered) BuyGold_Accept();
    } else if (pressed.Btn_B.triggered) {
        Hide();
    } else if (KeyBinding::UsesGamepad()) {
        FollowSelection();
    }
}

// A row of the list is named after its index: "Row_2".
void PurchaseManagerData::FollowSelection() {
    const Ref<SceneObject> selected = Selection::Current();
    // A selection outside this screen, or one without a button, gives null and leaves the
    // remembered place as it was.
    const Ref<Button> button = selected && selected->IsInside(Owner()) ? selected->GetComponent<Button>() : nullptr;
    if (!button || button == prevSelected_) return;
    if (prevSelected_) prevSelected_->GetComponent<Image>()->color = menu::Grey(0.65f);
    button->GetComponent<Image>()->color = colors::kWhite;
    prevSelected_ = button;

    const std::optional<int> row = ParseInt(text::Split(selected->Parent()->Name(), '_').back());
    // A name without a number at its end, or a move within the same row, changes the highlight but
    // does not scroll.
    if (!row || *row == scrollIndex_) return;
    scrollIndex_ = *row;
    // The earlier scroll is stopped first, or two routines would write to the bar in the same
    // frames.
    scrolling_.Stop();
    scrolling_ = Start(ScrollToRow(*row, button->Box()->Size().y + *row));
}

Routine PurchaseManagerData::ScrollToRow(int row, float itemSize) {
    const Ref<Widget> list = scrollBar->GetComponentInParent<ScrollView>()->content;
    const float height = list->Size().y;
    const bool atBottom = row >= list->Owner()->ChildCount() - kRowsAtBottom;
    // The bar reads 1 at the top and 0 at the bottom. An itemSize of 100, row 2 and a height of
    // 1000 give 1 - 0.2 = 0.8; with ten children, rows from 7 on go straight to 0.
    const float target = atBottom ? 0 : 1 - Clamp01(itemSize * row / height);
    if (std::abs(scrollBar->Value() - target) < kScrollTolerance) co_return;
    // Dividing by the height keeps the speed in list units: 800 over a height of 1600 moves the
    // bar by 0.5 a second.
    const float speed = kScrollSpeed / height;
    Log::Info("value : {0}", speed);
    // The exact comparison ends the loop because MoveTowards stops at the target instead of
    // passing it.
    for (float value = scrollBar->Value(); value != target;) {
        value = MoveTowards(value, target, speed * Time::Delta());
        scrollBar->SetValue(value);
        co_await EndOfFrame();
    }
}

}  // namespace gloam
