/*
 * Reads the pad for the whole bestiary, frame by frame. The first frame after enabling fills the
 * list and reads no input. After that B closes the innermost layer: the locations selector, then
 * the details, then the bestiary itself. Other input goes to SteerDetails while the details are
 * shown and to SteerList otherwise, and to neither while the selector is open.
 */
#include "game/actors/mob.h"
#include "game/player/key_binding.h"
#include "game/ui/menu_tools.h"
#include "game/world/basic_list_adapter_bestiary.h"
#include "game/world/bestiary_details_manager.h"
#include "game/world/bestiary_locations_selector.h"
#include "game/world/bestiary_records.h"
#include "game/world/bestiary_ui.h"
#include "game/world/upgrade_data_ui.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using DescrTabs = BestiaryDetailsManager::DescrTabs;

constexpr float kScrollPerFrame = 12;
// The level moves in every fifth frame of a hold, and one frame sooner after each of these.
constexpr int kSlowestSlide = 5;
// The number of entries has to stay below kSlowestSlide: SlideLevel takes one off its divisor for
// each, and four bring it from 5 down to 1. A fifth would make it zero.
constexpr std::array kSlideSpeedUps{9, 18, 25, 32};

// Both pressed in one frame cancel out to 0.
int Step(const IDTrigger& back, const IDTrigger& forward) {
    return forward.triggered - back.triggered;
}

}  // namespace

// Steps and the accept button reach the rows through the selection.
void BasicListAdapterBestiary::OnFrame() {
    if (std::exchange(opening_, false)) return Open();
    if (!menu::IsOpen(Owner())) return;
    const InputData& input = menu::Input();
    if (input.WasPressed.Btn_B.triggered) {
        if (bestyLocs->IsOpen()) return bestyLocs->HideLocationsSelector();
        return bestyDetails->isShowed ? bestyDetails->HideBestiaryDetails() : BestiaryUI::Instance->Leave();
    }
    if (!KeyBinding::UsesGamepad() || bestyLocs->IsOpen()) return;
    bestyDetails->isShowed ? SteerDetails(input) : SteerList(input);
}

void BasicListAdapterBestiary::SteerList(const InputData& input) {
    const InputDataTriggers& pressed = input.WasPressed;
    const int step = Step(pressed.Btn_L2, pressed.Btn_R2);
    // Y alone leaves the step at 0 and so passes the present order, which reverses it.
    if (step != 0 || pressed.Btn_Y.triggered) TopPanelButtonSelect(static_cast<int>(sortType) + step);
    if (pressed.Btn_X.triggered) bestyLocs->ShowLocationsSelector();
    // The rows of unknown kinds cannot be stepped onto.
    list->View()->content->offset.y -= kScrollPerFrame * input.rotateDirection.y;
}

void BasicListAdapterBestiary::SteerDetails(const InputData& input) {
    const InputDataTriggers& pressed = input.WasPressed;
    BestiaryDetailsManager& details = *bestyDetails;
    // Cleared in each frame, so that steps and the accept button do not reach the rows while the
    // details are steered.
    Selection::Clear();
    if (const int step = Step(pressed.Btn_L2, pressed.Btn_R2)) details.SelectTab(static_cast<int>(details.tab) + step);
    if (const int step = Step(pressed.Btn_Up, pressed.Btn_Down)) {
        const std::vector<Ref<UpgradeDataUI>> variants = details.VariantRows();
        if (variants.empty()) {
            StepThroughKinds(step);
        } else if (HasIndex(variants, upperIndex + step)) {
            variants[upperIndex + step]->OnPressUpgrade();
        }
    }
    SlideLevel(input.dir_right_pressed - input.dir_left_pressed);
    details.scrollRootRect->content->offset.y -= kScrollPerFrame * input.rotateDirection.y;
    if (details.tab == DescrTabs::drop && pressed.Btn_L1.triggered) details.SelectItemTab_Next();
}

void BasicListAdapterBestiary::StepThroughKinds(int step) {
    const int target = selectedIndex + step;
    // The selected index is negative when the shown kind has no row. Known kinds come first in the
    // list, so stepping down ends at the last of them.
    if (selectedIndex < 0 || !HasIndex(SortedMobs, target) || SortedMobs[target]->Rank() < bestiary::kRankForDetails)
        return;
    ShowKind(SortedMobs[target]);
}

void BasicListAdapterBestiary::SlideLevel(int direction) {
    Slider& slider = *bestyDetails->detLvl_slider;
    if (direction == 0 || !menu::IsShown(slider.Owner())) {
        nextKeyEvent = kHoldStart;
        return;
    }
    const int speedUps =
        static_cast<int>(std::ranges::count_if(kSlideSpeedUps, [this](int held) { return nextKeyEvent > held; }));
    // The count starts at 4, so a tap of one frame moves nothing and the second frame, at 5, makes
    // the first move. Held on, the level moves at 12 and 16 (every fourth), 21 and 24 (every
    // third), 26 to 32 (every second), and from 33 in each frame.
    if (nextKeyEvent++ % (kSlowestSlide - speedUps) == 0) slider.SetValue(slider.Value() + direction);
}

}  // namespace gloam
