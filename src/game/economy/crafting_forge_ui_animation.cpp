// The show around a craft. It runs in real time, since the game stands still behind the forge.
#include <algorithm>

#include "game/economy/crafting_forge_ui.h"
#include "game/items/so_item.h"
#include "game/ui/menu_tools.h"
#include "platform/animation/animator.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Kind = ForgeCraft::Kind;

// The bar's speeds are in lengths per second; the others are multiplied by the points that the quality needs.
constexpr float kHammeredBarSpeed = 0.55f, kBarSpeed = 1.4f;
constexpr float kBrighteningSpeed = 1.7f;
constexpr float kFadeSpeed = 6;
constexpr float kBrighteningAlpha = 0.8f;
constexpr float kHammersGoneAlpha = 0.1f;
constexpr float kBeatSeconds = 0.1f;

}  // namespace

Routine CraftingForgeUI::PlayCraft() {
    const ForgeCraft craft = Evaluate();
    const bool withIngot = craft.kind == Kind::upgrade && ForgeCraft::IsIngot(material.item);
    menu::Play(craft.kind == Kind::brew ? SFX_craftStart_potion
               : withIngot              ? SFX_craftStart_stone
                                        : SFX_craftStart_equipment);

    const bool hammered = craft.IsFull() && craft.kind != Kind::brew;
    if (hammered) {
        anim_hammers->Owner()->SetActive(true);
        anim_hammers->SetTrigger("Start");
    }
    co_await FillBar(craft, hammered);
    while (hammered && anim_hammers->GetComponentInChildren<Image>()->color.a > kHammersGoneAlpha) co_await NextFrame();
    co_await RealSeconds(kBeatSeconds);
    anim_hammers->Owner()->SetActive(false);

    std::vector<Ref<Image>> pictures{target.icon, material.icon};
    if (!hammered) pictures.push_back(img_resultPreview);
    const std::vector<Ref<Image>> backgrounds{target.background, material.background, img_resultPreview_BG};
    co_await Fade(1, 0, kFadeSpeed * craft.needed, pictures, backgrounds);

    CraftingAnimation_Finish();
    const std::vector<Ref<Image>> made{target.icon, img_resultPreview};
    const std::vector<Ref<Image>> madeBacks{target.background, img_resultPreview_BG};
    Shade(made, madeBacks, 0);
    co_await RealSeconds(kBeatSeconds);
    co_await Fade(0, 1, kFadeSpeed * craft.needed, made, madeBacks);
}

// The bar runs at its pace through the material's points up to the quality's last one. Beyond it the bar is full
// and shows nothing more, and the craft does not carry those points over, so running on through them would leave the
// locked screen standing still for seconds (over seven for a legendary material on a common piece).
Routine CraftingForgeUI::FillBar(ForgeCraft craft, bool hammered) {
    float brightness = 0;
    const int end = std::min(craft.progress + craft.gain, craft.needed);
    for (float points = craft.progress; points < end;) {
        points += Time::RealDelta() * (hammered ? kHammeredBarSpeed : kBarSpeed) * craft.needed;
        brightness = std::min(brightness + Time::RealDelta() * kBrighteningSpeed * craft.needed, 1.f);
        img_progress->fillAmount = Clamp01(points / craft.needed);
        if (!hammered) img_resultPreview->color = menu::Grey(brightness, kBrighteningAlpha);
        co_await EndOfFrame();
    }
}

// Pictures fade in full colour; backgrounds keep their own.
void CraftingForgeUI::Shade(const std::vector<Ref<Image>>& pictures, const std::vector<Ref<Image>>& backgrounds,
                            float alpha) {
    for (const Ref<Image>& picture : pictures) picture->color = {1, 1, 1, alpha};
    for (const Ref<Image>& background : backgrounds) background->color.a = alpha;
}

Routine CraftingForgeUI::Fade(float from, float to, float speed, std::vector<Ref<Image>> pictures,
                              std::vector<Ref<Image>> backgrounds) {
    for (float alpha = from; alpha != to;) {
        alpha = MoveTowards(alpha, to, speed * Time::RealDelta());
        Shade(pictures, backgrounds, alpha);
        co_await NextFrame();
    }
}

}  // namespace gloam
