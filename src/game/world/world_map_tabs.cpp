/*
 * Switches the pages beside the world map and paints them. SelectTab settles which page is open,
 * then UpdateScreen redraws buttons and pages from tab_ and the manager's current card, and ends
 * with UpdateFloors for the start floors and the depth bar. OnFrame turns trigger presses into
 * calls of SelectTab. The active flag that UpdateScreen sets on the endless button tells SelectTab
 * whether that tab is on offer.
 */
#include "game/world/world_map_tabs.h"

#include "game/base/hero_progress.h"
#include "game/core/fading.h"
#include "game/core/texts.h"
#include "game/player/key_binding.h"
#include "game/ui/menu_tools.h"
#include "game/world/card_progress.h"
#include "game/world/locations_class.h"
#include "game/world/world_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(WorldMap_Tabs, Component) {
    FIELDS(LocationScreen, QuestsScreen, EndlessDescription, but_next, SFX_click, buttons, but_normal, but_pressed,
           text_normal, text_pressed, but5, but10, but25, but50, deepProgressResult);
    METHODS(SelectTab);
}

namespace {

// In the order of FloorButtons(), since UpdateFloors pairs the two by index.
constexpr std::array kStartFloors{5, 10, 25, 50};
constexpr DepthScale kRecordScale{{1, 0.74f, 0, 1}, 50};

Label& CaptionOf(const Button& button) {
    // Hidden buttons count too: UpdateScreen colours the caption of the endless tab just after it
    // may have hidden that button.
    return *button.GetComponentInChildren<Label>(Inactive::Include);
}

}  // namespace

void WorldMap_Tabs::UpdateScreen() {
    const LocationsClass& card = WorldManager::Instance->Card();
    menu::Show(buttons[static_cast<int>(tabs::endless)], card.Endless && !card.IsTower());
    if (card.BossArena || card.Endless || !HeroProgress(HeroProgress::ClassOf(0)).HasKeptHero()) {
        but_next->interactable = tab_ != tabs::endless;
    }
    for (int i = 0; i < Count(buttons); ++i) {
        const bool open = i == static_cast<int>(tab_);
        buttons[i]->GetComponent<Image>()->color = open ? but_pressed : but_normal;
        CaptionOf(*buttons[i]).color = open ? text_pressed : text_normal;
    }
    LocationScreen->SetActive(tab_ == tabs::location);
    QuestsScreen->SetActive(tab_ == tabs::quests);
    EndlessDescription->SetActive(tab_ == tabs::endless);
    UpdateFloors();
}

void WorldMap_Tabs::SelectTab(int i) {
    KeyBinding::Vibrate(0.3f, 0.05f, true);
    const auto isOffered = [this](int index) {
        return HasIndex(buttons, index) && buttons[index]->Owner()->ActiveSelf();
    };
    // Stepping back from the first tab gives -1 and lands on the last offered one: with three
    // buttons and the endless one hidden, i goes from 2 to 1.
    if (i < 0) {
        i = Count(buttons) - 1;
        while (i > 0 && !isOffered(i)) --i;
    }
    // An index past the end, or a tab not on offer, falls back to the first page.
    tab_ = static_cast<tabs>(isOffered(i) ? i : 0);
    UpdateScreen();
    menu::Play(SFX_click);
}

void WorldMap_Tabs::UpdateFloors() {
    const int record = WorldManager::Instance->Card().Record();
    const CardProgress progress = WorldManager::Instance->Progress();
    const bool kept = progress.HasKeptRun();
    // Without a kept run the bar shows the record against 50 floors; with one it shows how far
    // that run has got.
    const DepthScale scale = kept ? DepthScale::For(record) : kRecordScale;
    deepProgressResult->color = scale.color;
    deepProgressResult->fillAmount = (kept ? progress.Cleared() + progress.StartOffset() : record) / scale.floors;

    for (int i = 0; i < Count(kStartFloors); ++i) {
        Button& button = *FloorButtons()[i];
        // A record of 12 opens the starts at 5 and 10 and leaves 25 and 50 disabled.
        button.interactable = record >= kStartFloors[i];
        CaptionOf(button).SetText(FillSlot(Localize("UI/Other/WorldStartFloor"), "VALUE", kStartFloors[i]));
        CaptionOf(button).color = button.interactable ? text_pressed : text_normal;
    }
}

void WorldMap_Tabs::OnFrame() {
    WorldManager& world = *WorldManager::Instance;
    const int step = menu::Pressed().Btn_R2.triggered - menu::Pressed().Btn_L2.triggered;
    if (step == 0 || world.IsCovered() || Fading::Instance->IsLeaving()) return;
    const Ref<SceneObject> selected = Selection::Current();
    if (selected == world.bestiaryButton1 || selected == world.bestiaryButton2) world.UpdateGamepadSettings();
    SelectTab(static_cast<int>(tab_) + step);
}

}  // namespace gloam
