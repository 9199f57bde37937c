// Which control a step of the pad leads to.
#include "platform/widgets/anchors.h"
#include "platform/widgets/control.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/selection.h"

namespace gloam {
namespace {

// Going straight is worth a long way round; among controls that are straight ahead, the best centred wins.
constexpr float kSidewaysCost = 4;
constexpr float kOffCenterCost = 0.02f;
constexpr float kOutOfLineCost = 300;
constexpr float kOverlapAllowed = 0.3f;

Rect PlaceOf(const Control& control) {
    return BoundsOf(LaidOutRect(*control.Box()), control.Owner()->World());
}

float HalfExtent(Rect area, Vec2 axis) {
    return std::abs(Dot(area.Size(), axis)) / 2;
}

std::optional<float> StepCost(Rect from, Rect to, Vec2 direction) {
    const Vec2 side = direction.Perpendicular();
    const Vec2 between = to.Center() - from.Center();
    const float gap = Dot(between, direction) - HalfExtent(from, direction) - HalfExtent(to, direction);
    if (gap < -2 * kOverlapAllowed * std::min(HalfExtent(from, direction), HalfExtent(to, direction))) return {};
    const float offCenter = std::abs(Dot(between, side));
    const float sideways = offCenter - HalfExtent(from, side) - HalfExtent(to, side);
    // Above and below, the next line counts wherever it starts; to the sides, what is on the same line comes first.
    const float detour = direction.x != 0 ? kOutOfLineCost + sideways * kSidewaysCost : sideways / kSidewaysCost;
    return gap + offCenter * kOffCenterCost + (sideways >= 0 ? detour : 0);
}

// A control that is scrolled out of sight can be reached only from within its scroll view.
bool IsScrolledAway(const Control& control, const Control& from) {
    const Ref<ScrollView> view = control.GetComponentInParent<ScrollView>();
    if (!view || from.Owner()->IsInside(view->Owner())) return false;
    return !BoundsOf(LaidOutRect(*view->Box()), view->Owner()->World()).Contains(PlaceOf(control).Center());
}

// Whether something else lies on top of it, like the scrim of a window that was opened later.
bool IsCovered(const Control& control) {
    const std::vector<Ref<SceneObject>> hits = Pointer::ObjectsAt(PlaceOf(control).Center());
    const auto own = [&](const Ref<SceneObject>& hit) { return hit->IsInside(control.Owner()); };
    return std::ranges::any_of(hits, own) && !own(hits.front());
}

}  // namespace

bool Control::TakesNavigation() const {
    return navigation != Navigation::none && IsUsable();
}

Ref<Control> Control::Neighbour(Vec2 direction) {
    const Ref<Control> named = direction.y > 0 ? up : direction.y < 0 ? down : direction.x < 0 ? left : right;
    if (named && named->Owner()->ActiveInHierarchy()) return named;
    return navigation == Navigation::automatic ? NearestToward(direction) : nullptr;
}

Ref<Control> Control::NearestToward(Vec2 direction) {
    const Rect from = Box()->ScreenRect();
    const Ref<FocusScope> scope = GetComponentInParent<FocusScope>();
    const Ref<ScrollView> view = GetComponentInParent<ScrollView>();
    Ref<Control> best;
    std::pair<bool, float> bestCost{true, kInfinity};
    for (Control* other : All()) {
        if (other == this || other->GetComponentInParent<FocusScope>() != scope || !other->TakesNavigation()) continue;
        const std::optional<float> cost = StepCost(from, PlaceOf(*other), direction);
        if (!cost) continue;
        // A list is walked to its end before it is left, though its next row may lie beyond what follows the list.
        const bool leavesList = view && direction.y != 0 && !other->Owner()->IsInside(view->Owner());
        if (std::pair(leavesList, *cost) >= bestCost || IsScrolledAway(*other, *this) || IsCovered(*other)) continue;
        best = other;
        bestCost = {leavesList, *cost};
    }
    return best;
}

Ref<Control> Control::NearestInWindow(Vec2 screenPoint) {
    Ref<Control> best;
    float bestDistance = kInfinity;
    for (Control* control : All()) {
        const float distance = Distance(PlaceOf(*control).Center(), screenPoint);
        if (distance >= bestDistance || !control->TakesNavigation()) continue;
        if (!control->GetComponentInParent<FocusScope>() || IsCovered(*control)) continue;
        best = control;
        bestDistance = distance;
    }
    return best;
}

}  // namespace gloam
