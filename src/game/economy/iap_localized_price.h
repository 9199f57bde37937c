// The price on a pack of gems, as the store words it. Without a store the pack keeps its text and cannot be pressed.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class IAP_localizedPrice : public Component {
public:
    std::string id;
    bool useDiscount = false;
    int discountValue = 0;  // Percent.
    bool wasUpdated = false;

    void UpdatePrices();
    void Buy() const;

    void OnEnable() override;
    void OnPhysicsStep() override;

private:
    Routine WaitForProduct();
};

}  // namespace gloam
