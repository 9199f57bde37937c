/*
 * Writes the store's price for one product onto a label and lets the button above it be pressed
 * only if there is a store. Two paths lead to UpdatePrices: a routine that polls until the product
 * is available, and a physics step that makes one early attempt.
 */
#include "game/economy/iap_localized_price.h"

#include "platform/services/purchases.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(IAP_localizedPrice, Component) {
    FIELDS(id, useDiscount, discountValue);
    METHODS(UpdatePrices, Buy);
}

namespace {
constexpr float kPollSeconds = 0.1f;
}

void IAP_localizedPrice::OnEnable() {
    GetComponentInParent<Button>()->interactable = Purchases::HasStore();
    if (Purchases::HasStore()) Start(WaitForProduct());
}

void IAP_localizedPrice::OnPhysicsStep() {
    if (!wasUpdated && Purchases::HasStore()) UpdatePrices();
}

// A product the store does not know yet counts as unavailable, so the polling goes on.
Routine IAP_localizedPrice::WaitForProduct() {
    while (!Purchases::Find(id).value_or(Product{}).available) co_await RealSeconds(kPollSeconds);
    UpdatePrices();
}

void IAP_localizedPrice::UpdatePrices() {
    // Set before the lookup, so a failed attempt is not repeated and logged at every step.
    wasUpdated = true;
    const std::optional<Product> product = Purchases::Find(id);
    if (!product) return Log::Error("PurchaseItemError [{0}]: the store has no {1}", Owner()->Parent()->Name(), id);
    std::string text = InertText(product->priceText);
    // The discount is only a label: 20 adds a line reading -20%, and the price stays as given.
    if (useDiscount && discountValue != 0)
        text += Format("\n<size=12><color=#28FF00>-{0}%</color></size>", discountValue);
    GetComponent<Label>()->SetText(text);
}

void IAP_localizedPrice::Buy() const {
    Purchases::Buy(id);
}

}  // namespace gloam
