#include "game/ui/popup_text_manager.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "game/player/camera_controller.h"
#include "platform/animation/clip_player.h"
#include "platform/common/contrast.h"
#include "platform/widgets/anchors.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/fade_group.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

constexpr float kShownSeconds = 2;
constexpr float kWorldPointDelay = 0.2f;
constexpr float kJitter = 0.65f;
constexpr float kFontSize = 20;
// In the units of a text's own lane, before the template's scale: how long a text can be read, how high a word sits
// above a number at the same point, and the room kept between two texts.
constexpr float kReadableSeconds = 1;
constexpr float kWordLift = 16;
constexpr float kGap = 2;
// The plate's border round a word, across and up, and how much larger than its own size the clip pops a text.
constexpr float kPlateWidth = 14;
constexpr float kPlateHeight = 2;
constexpr float kPop = 1.25f;
// How far from its point a text set aside may stand, in its own widths, and still be seen as said of what is there;
// a number, much narrower than a word, at least about as far as a short word is wide.
constexpr float kFurthestAside = 1.5f;
constexpr float kFurthestAsideOfANumber = 80;
// How strongly a text is drawn where it crosses a notice at the top.
constexpr float kUnderNotice = 0.15f;
// How far the template's clip raises a text above its lane, at the start and at the end.
constexpr float kLowestRise = 34;
constexpr float kHighestRise = 59;
// What a text's colour must reach against its outline, and the outline of one too dark for the usual one.
constexpr float kReadableContrast = 4.5f;
constexpr Color kLightOutline = Color::FromRgb(0xf2e8d8);

// A text with a letter in it is a word ("Dodge", "POISON", "+5MP"), not a bare number.
bool IsWord(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c & 0x80; });
}

// Where a widget stands on the screen as its canvas was last laid out: what its screen rectangle is while that layout
// holds, without looking over the whole canvas again for each of many widgets.
Rect AsLaidOut(const Widget& widget) {
    return BoundsOf(LaidOutRect(widget), widget.Owner()->World());
}

// The smallest rectangle that holds both.
Rect Around(const Rect& a, const Rect& b) {
    return Rect::FromCorners({std::min(a.x, b.x), std::min(a.y, b.y)},
                             {std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)});
}

// A widget's rectangle grown round those of its parts that show, as their canvas was last laid out: a slot with the
// marks over it, a gauge with its sign.
Rect WithShownParts(Rect rect, const SceneObject& widget) {
    for (const Ref<SceneObject>& part : widget.Children()) {
        if (part->ActiveInHierarchy()) rect = Around(rect, AsLaidOut(*Widget::Of(part)));
    }
    return rect;
}

Vec2 Jitter() {
    static RandomSource random;
    const float x = random.Range(-kJitter, kJitter);
    return {x, random.Range(-kJitter, kJitter)};
}

}  // namespace

REFLECT(PopupTextManager, Component) {
    FIELDS(popupTemplate, canvas, firstInH, topClearance, topPanels, topNotices, ownGauges, bottomRows);
}

void PopupTextManager::OnCreate() {
    Instance = this;
    if (!popupTemplate) popupTemplate = Content::Template("Prefabs/UIs/_PopupDamage");
    if (!canvas) canvas = Scene::FindComponent<Canvas>()->Owner();

    const Ref<SceneObject> holder = SceneObject::Create("POPUPS", canvas);
    Widget::Of(holder)->anchor = Anchor::fill;
    if (firstInH) holder->SetAsFirstSibling();
    for (int i = 0; i < kPoolSize; ++i) {
        popupPool.push_back(Instantiate(popupTemplate, holder));
        popupPool.back()->SetActive(false);
        labels_.push_back(popupPool.back()->GetComponentInChildren<Label>(Inactive::Include));
    }
    placed_.resize(kPoolSize);
    ownAlpha_.resize(kPoolSize, 1);
    const Ref<Label> first = labels_.front();
    darkOutline_ = first->outlineColor;
    if (const Ref<Image> plate = first->Owner()->Parent()->GetComponent<Image>()) plateAlpha_ = plate->color.a;
}

void PopupTextManager::CreatePopupText(Vec2 screenPosition, const std::string& text, Color color, float size) {
    if (!showPopup) return;
    const Ref<SceneObject> popup = popupPool.at(poolIndex);
    const Vec2 point = Widget::Of(popup->Parent())->FromScreen(screenPosition + Jitter());
    Widget::Of(popup)->offset = point;

    const Ref<Label> label = popup->GetComponentInChildren<Label>(Inactive::Include);
    label->SetText(text);
    label->color = color;
    ownAlpha_.at(poolIndex) = color.a;
    // A colour too dark to stand out from the usual dark outline, as the blue of stamina is, gets a light one.
    label->outlineColor = ContrastRatio(color, darkOutline_) < kReadableContrast ? kLightOutline : darkOutline_;
    label->fontSize = std::trunc(size * kFontSize);

    // The text's lane lies between the entry and its plate, which the template's clip moves.
    const Ref<SceneObject> plate = label->Owner()->Parent();
    const Ref<SceneObject> lane = plate->Parent();
    const bool word = IsWord(text);
    if (const Ref<Image> backing = plate->GetComponent<Image>()) backing->SetEnabled(word);
    // As large as the text is drawn at the top of its pop, with the plate's border round a word.
    const float textWidth = label->WantedWidth();
    const float width = kPop * (textWidth + (word ? kPlateWidth : 0));
    const float height = kPop * (label->WantedHeight(textWidth) + (word ? kPlateHeight : 0));
    // Near the top of the screen, below the panels there, texts stack downwards instead; where neither way has room,
    // one may cover another rather than go under a panel. One that would start over the quick slots starts above them.
    Widget& holder = *Widget::Of(popup->Parent());
    const float half = holder.Size().y / 2;
    const float scale = popup->LocalScale().y;
    const auto startingAbove = [&](float y) { return (y - point.y) / scale - kLowestRise + height / 2; };
    // A text put up below the screen, for a creature out of sight, stays out of sight.
    const float aboveSlots = point.y >= -half
                                 ? startingAbove(LowestClear(holder, point, width / 2 * popup->LocalScale().x))
                                 : -std::numeric_limits<float>::infinity();
    const float lowest = std::max(startingAbove(-half), aboveSlots);
    const float start = std::max(word ? kWordLift : 0, aboveSlots);
    const float highest = (half - TopClearance(holder) - point.y) / scale - kHighestRise - height / 2;
    const auto fits = [&](float at) { return at <= highest && at >= lowest; };
    float lift = LiftClearOfOthers(poolIndex, point, width, height, start, 1);
    // Stacked down, a text would hide what it is said of, most often the hero: where the room above is taken, it
    // stands level with its start beside the texts there, else higher up beside them, near enough to be seen as its
    // own and inside the view of the player whose hero it is, the half of the screen in which it was put up when the
    // screen is split. Only where none of that has room does it go down, beside its point where that is nearer.
    float aside = 0;
    float viewLeft = -holder.Size().x / 2;
    float viewRight = -viewLeft;
    if (CameraController::Instance && CameraController::Instance->IsSplit()) (point.x < 0 ? viewRight : viewLeft) = 0;
    const float inward = point.x >= (viewLeft + viewRight) / 2 ? -1 : 1;
    const float furthest = std::max(kFurthestAside * width, word ? 0 : kFurthestAsideOfANumber);
    const auto near = [&](float shift) {
        const float middle = point.x + shift * scale;
        const float reach = width / 2 * scale;
        return std::abs(shift) <= furthest && middle - reach >= viewLeft && middle + reach <= viewRight;
    };
    // The columns beside, half a width further out at a time, the nearer first, as far as the text at its rest.
    std::vector<float> columns;
    for (float shift = width / 2; shift <= furthest / kPop; shift += width / 2) {
        for (const float side : {inward, -inward}) {
            if (near(side * shift)) columns.push_back(side * shift);
        }
    }
    const auto liftIn = [&](float shift, float from, float direction) {
        return LiftClearOfOthers(poolIndex, point + Vec2(shift * scale, 0), width, height, from, direction);
    };
    // An effect's name and its call-out, two words said of one thing in one moment, read as one where they stand
    // together: where the first was set aside, the second keeps to its column, over it or else under it.
    if (!fits(lift) && word && lastWord_.at == Time::Now() && lastWord_.aside != 0 &&
        std::abs(lastWord_.point.x - point.x) < kPlateWidth && near(lastWord_.aside)) {
        for (const float direction : {1.f, -1.f}) {
            if (const float along = liftIn(lastWord_.aside, start, direction); fits(along)) {
                aside = lastWord_.aside;
                lift = along;
                break;
            }
        }
    }
    if (!fits(lift) && start <= highest) {
        for (const float side : {inward, -inward}) {
            const float shift = AsideOfOthers(poolIndex, point, width, height, start, side);
            if (near(shift)) {
                aside = shift;
                lift = start;
                break;
            }
        }
        for (const float shift : columns) {
            if (fits(lift)) break;
            if (const float raised = liftIn(shift, start, 1); fits(raised)) {
                aside = shift;
                lift = raised;
            }
        }
    }
    if (!fits(lift)) {
        const float from = std::min({start, 0.f, highest});
        lift = liftIn(0, from, -1);
        for (const float shift : columns) {
            if (const float lowered = liftIn(shift, from, -1); lowered > lift && lowered >= lowest) {
                aside = shift;
                lift = lowered;
            }
        }
    }
    if (!fits(lift)) {
        aside = 0;
        lift = std::min(start, highest);
    }
    if (lane != popup) Widget::Of(lane)->offset = {aside, lift};
    if (word) lastWord_ = {Time::Now(), point, aside};
    const bool placeable = std::isfinite(point.x) && std::isfinite(point.y);
    placed_.at(poolIndex) = {point + Vec2(aside * scale, 0), lift, width, height, placeable ? Time::Now() : -1};

    // A reused entry's earlier routine still ends it at its own time.
    Start(Display(popup));
    poolIndex = (poolIndex + 1) % kPoolSize;
}

// How far down from the top of the holder the panels there reach now: the foes' panels that are shown, with their
// names and kinds, and at the least the authored reach.
float PopupTextManager::TopClearance(Widget& holder) const {
    float clearance = topClearance;
    if (!topPanels) return clearance;
    const float top = holder.Size().y / 2;
    for (const Ref<SceneObject>& panel : topPanels->Children()) {
        if (!panel->ActiveInHierarchy()) continue;
        // Its canvas laid out, its parts stand where that layout put them.
        float lowest = Widget::Of(panel)->ScreenRect().y;
        for (const Ref<SceneObject>& part : panel->Children()) {
            if (part->ActiveInHierarchy()) lowest = std::min(lowest, AsLaidOut(*Widget::Of(part)).y);
        }
        clearance = std::max(clearance, top - holder.FromScreen({0, lowest}).y);
    }
    return clearance;
}

// How low in the holder the foot of a text as wide as twice `halfWidth` at `point` may stand as it starts: above the
// slots that show beneath it, and anywhere where none does.
float PopupTextManager::LowestClear(Widget& holder, Vec2 point, float halfWidth) const {
    float lowest = -std::numeric_limits<float>::infinity();
    for (const Ref<SceneObject>& row : bottomRows) {
        if (!row || !row->ActiveInHierarchy()) continue;
        for (const Ref<SceneObject>& slot : row->Children()) {
            if (!slot->ActiveInHierarchy()) continue;
            // Its canvas laid out, the slot and the marks over it stand where that layout put them.
            const Rect rect = WithShownParts(AsLaidOut(*Widget::Of(slot)), *slot);
            const Vec2 low = holder.FromScreen(rect.Min());
            const Vec2 high = holder.FromScreen(rect.Max());
            if (point.x + halfWidth <= low.x || point.x - halfWidth >= high.x) continue;
            lowest = std::max(lowest, high.y + kGap);
        }
    }
    return lowest;
}

// A text over a notice or a gauge that shows is drawn faint, its plate too, and at its own strength again once it is
// clear.
void PopupTextManager::OnLateFrame() {
    // Where nothing shows that a text must leave readable, the texts need not be found on the screen. Otherwise their
    // canvas is laid out once, and nothing moves them until all are found.
    const std::vector<Rect> notices = ReadFirst();
    std::array<bool, kPoolSize> under{};
    if (!notices.empty()) Widget::Of(popupPool.front()->Parent())->UpdateLayout();
    for (int entry = 0; entry < kPoolSize && !notices.empty(); ++entry) {
        const Ref<SceneObject>& popup = popupPool[entry];
        if (!popup->ActiveSelf()) continue;
        const Ref<Label>& label = labels_[entry];
        const Ref<SceneObject> plateObject = label->Owner()->Parent();
        const Ref<Image> plate = plateObject->GetComponent<Image>();
        const bool word = plate && plate->Enabled();
        const Rect seen = AsLaidOut(*Widget::Of(word ? plateObject : label->Owner()));
        under[entry] = std::ranges::any_of(notices, [&](const Rect& notice) { return notice.Overlaps(seen); });
    }
    for (int entry = 0; entry < kPoolSize; ++entry) {
        const Ref<SceneObject>& popup = popupPool[entry];
        if (!popup->ActiveSelf()) continue;
        const Ref<Label>& label = labels_[entry];
        const Ref<Image> plate = label->Owner()->Parent()->GetComponent<Image>();
        const float strength = under[entry] ? kUnderNotice : 1;
        label->color.a = ownAlpha_[entry] * strength;
        if (plate) plate->color.a = plateAlpha_ * strength;
    }
}

// Where the notices and the gauges that show stand on the screen: a label's lines in the middle of its box, a gauge
// with its sign, anything else its box.
std::vector<Rect> PopupTextManager::ReadFirst() {
    std::vector<Rect> shown;
    measured_.resize(topNotices.size());
    for (std::size_t i = 0; i < topNotices.size(); ++i) {
        const Ref<SceneObject>& notice = topNotices[i];
        if (!notice || !notice->ActiveInHierarchy()) continue;
        Widget& box = *Widget::Of(notice);
        if (const Ref<Label> label = notice->GetComponent<Label>()) {
            if (!label->Enabled() || label->color.a <= 0 || label->Text().empty() || box.LaidOutSize().y <= 0) continue;
            // Measuring lays the words out afresh, so a message is measured once for what it says and how wide it is.
            Measured& lines = measured_[i];
            const uint64_t fingerprint = label->Fingerprint();
            const float width = box.LaidOutSize().x;
            if (lines.fingerprint != fingerprint || lines.width != width) {
                lines = {fingerprint, width, {std::min(label->WantedWidth(), width), label->WantedHeight(width)}};
            }
            const Rect rect = box.ScreenRect();
            const float pixelsPerUnit = rect.height / box.LaidOutSize().y;
            shown.push_back(Rect::FromCenter(rect.Center(), lines.size * pixelsPerUnit));
        } else if (const Ref<FadeGroup> fade = notice->GetComponent<FadeGroup>(); !fade || fade->alpha > 0) {
            shown.push_back(box.ScreenRect());
        }
    }
    for (const Ref<SceneObject>& gauge : ownGauges) {
        if (!gauge || !gauge->ActiveInHierarchy()) continue;
        shown.push_back(WithShownParts(Widget::Of(gauge)->ScreenRect(), *gauge));
    }
    return shown;
}

// Where another entry's text stands as seen from a text at `point` in the lane's units, when it was put up lately
// enough to be read still. The other text has risen further than this one, which starts at the clip's lowest point;
// as both rise on, the older one is caught up, so above it the text keeps clear of where it is now, and below it of
// where both will end.
std::optional<PopupTextManager::Other> PopupTextManager::OtherSeenFrom(int entry, int other, Vec2 point, float width,
                                                                       float height) const {
    const Placed& shown = placed_[other];
    if (other == entry || shown.shownAt < 0 || Time::Now() - shown.shownAt >= kReadableSeconds ||
        !popupPool[other]->ActiveSelf()) {
        return std::nullopt;
    }
    const float scale = popupPool[entry]->LocalScale().x;
    const float middle = shown.lift + (shown.point.y - point.y) / scale;
    const float risen = std::max(RiseOf(other) - kLowestRise, 0.f);
    const float apart = (height + shown.height) / 2 + kGap;
    return Other{.below = middle - apart,
                 .above = middle + risen + apart,
                 .across = (shown.point.x - point.x) / scale,
                 .apartAcross = (width + shown.width) / 2};
}

// How high the template's clip has raised an entry's text by now.
float PopupTextManager::RiseOf(int entry) const {
    const Ref<Label>& label = labels_.at(entry);
    return label ? Widget::Of(label->Owner()->Parent())->offset.y : kLowestRise;
}

// Moves a text's middle up (or down) until it clears every other text near it that is still shown.
float PopupTextManager::LiftClearOfOthers(int entry, Vec2 point, float width, float height, float lift,
                                          float direction) const {
    const float scale = popupPool.at(entry)->LocalScale().x;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !(scale > 0)) return lift;
    // Each pass lifts it above one more of the others at the least, so as many passes as there are others will do.
    bool moved = true;
    for (int pass = 0; moved && pass < kPoolSize; ++pass) {
        moved = false;
        for (int other = 0; other < kPoolSize; ++other) {
            const std::optional<Other> near = OtherSeenFrom(entry, other, point, width, height);
            if (!near || std::abs(near->across) >= near->apartAcross || lift >= near->above || lift <= near->below) {
                continue;
            }
            lift = direction > 0 ? near->above : near->below;
            moved = true;
        }
    }
    return lift;
}

// How far across, in the lane's units, a text level at `lift` must stand to one side (`side` -1 or 1) to clear every
// other text near it that is still shown.
float PopupTextManager::AsideOfOthers(int entry, Vec2 point, float width, float height, float lift, float side) const {
    const float scale = popupPool.at(entry)->LocalScale().x;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !(scale > 0)) return 0;
    float shift = 0;
    bool moved = true;
    for (int pass = 0; moved && pass < kPoolSize; ++pass) {
        moved = false;
        for (int other = 0; other < kPoolSize; ++other) {
            const std::optional<Other> near = OtherSeenFrom(entry, other, point, width, height);
            if (!near || lift >= near->above || lift <= near->below) continue;
            if (std::abs(near->across - shift) >= near->apartAcross) continue;
            shift = near->across + side * (near->apartAcross + kGap);
            moved = true;
        }
    }
    return shift;
}

void PopupTextManager::CreatePopupText_WorldPosition(Vec2 worldPosition, const std::string& text, Color color,
                                                     float size) {
    if (showPopup) Start(ShowAtWorldPoint(worldPosition, text, color, size));
}

Routine PopupTextManager::ShowAtWorldPoint(Vec2 worldPosition, std::string text, Color color, float size) {
    co_await Seconds(kWorldPointDelay);
    const Ref<CameraController> cameras = CameraController::Instance;
    if (cameras && cameras->cam()) CreatePopupText(cameras->GetScreenPoint(worldPosition), text, color, size);
}

Routine PopupTextManager::Display(Ref<SceneObject> popup) {
    popup->SetActive(false);  // A reused one starts its animation over.
    popup->SetActive(true);
    // Its clip poses it in the late frame, and fades it in. One shown after that, as a text at a world point is, would
    // be drawn once where its template lies, full size over whatever is there, and then jump to its place: it shows
    // once posed.
    const Ref<FadeGroup> fade = popup->GetComponent<FadeGroup>();
    const Ref<ClipPlayer> clip = popup->GetComponent<ClipPlayer>();
    if (fade && clip && clip->IsPlaying()) fade->alpha = 0;
    co_await Seconds(kShownSeconds);
    popup->SetActive(false);
}

}  // namespace gloam
