/*
 * Shows the stored money and gems, opens the buy screen and credits gem packs. A completed
 * purchase reaches IAP_BuyGems through the listener set in OnCreate, which adds the gems, saves
 * and redraws. The counters are read from the preferences at each update, so changes made
 * elsewhere appear too.
 */
#include "game/economy/money_gems_panel.h"

#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/economy/purchase_manager_data.h"
#include "game/ui/menu_tools.h"
#include "platform/audio/audio_clip.h"
#include "platform/services/purchases.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(MoneyGemsPanel, Component) {
    FIELDS(txt_money, txt_gems, shopPrefab, sfx_onShow);
    METHODS(OnUpdate, Button_ShowBuyScreen);
}

namespace {

constexpr std::pair<const char*, int> kGemPacks[] = {{"gems_pack_small", 300},
                                                     {"gems_pack_middle", 1000},
                                                     {"gems_pack_large", 3500},
                                                     {"gems_pack_giant", 15000},
                                                     {"gems_pack_giant_max", 50000}};

}  // namespace

// A purchase that completes while no panel listens waits in the store for the next one.
void MoneyGemsPanel::OnCreate() {
    Instance = this;
    Purchases::OnCompleted([this](const std::string& productId) { IAP_BuyGems(productId); });
}

void MoneyGemsPanel::OnDestroy() {
    // A newer panel may have taken over Instance and the listener, and an older one must not
    // remove them. The listener holds `this`, so it may not outlive its panel.
    if (!Instance || Instance == this) Purchases::OnCompleted({});
}

bool MoneyGemsPanel::isShowed() {
    return Instance && Instance->shopObject && Instance->shopObject->Owner()->ActiveSelf();
}

void MoneyGemsPanel::OnUpdate() {
    txt_money->SetText(AmountText(FileBasedPrefs::GetInt("money")));
    txt_gems->SetText(AmountText(FileBasedPrefs::GetInt("gems")));
}

void MoneyGemsPanel::Button_ShowBuyScreen() {
    // Created on first use and then kept; isShowed therefore tests for null.
    if (!shopObject) shopObject = Instantiate(shopPrefab, Owner()->Parent());
    menu::Show(shopObject, false);
    menu::Show(shopObject, true);
    Selection::Set(shopObject->defaultSelection);
    menu::Play(sfx_onShow);
}

void MoneyGemsPanel::IAP_BuyGems(const std::string& productId) {
    Log::Info("TRY BUY : {0}", productId);
    for (const auto& [pack, gems] : kGemPacks) {
        // Ids are compared whole, so gems_pack_giant_max does not also match gems_pack_giant. The
        // suffixed id credits the same amount.
        if (productId != pack && productId != Format("{0}_dvfree", pack)) continue;
        Log::Info("Successed : {0}", productId);
        FileBasedPrefs::AddInt("gems", gems);
    }
    FileBasedPrefs::SetInt("ads", -1);
    // Saved at once, so that the credited gems do not wait for a later save.
    FileBasedPrefs::ManualySave();
    OnUpdate();
    if (shopObject) shopObject->InvokeSelectPrevObject();
}

}  // namespace gloam
