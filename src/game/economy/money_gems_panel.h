// The gold and gem counters of the screens outside a run. They open the currency screen, and credit bought gems.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Label;
class PurchaseManagerData;

class MoneyGemsPanel : public Component {
public:
    static inline Ref<MoneyGemsPanel> Instance;

    Ref<Label> txt_money, txt_gems;
    Ref<PurchaseManagerData> shopPrefab, shopObject;
    Shared<AudioClip> sfx_onShow;

    // The currency screen is up, and the screen beneath should leave the input alone.
    static bool isShowed();
    void OnUpdate();
    void Button_ShowBuyScreen();
    void IAP_BuyGems(const std::string& productId);

    void OnCreate() override;
    void OnEnable() override { OnUpdate(); }
    void OnDestroy() override;
};

}  // namespace gloam
