#include "game/ui/popup_text_manager.h"

#include "game/player/camera_controller.h"
#include "platform/common/format.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

constexpr float kShownSeconds = 1.2f;  // As long as the clip `floating_text`.
constexpr float kWorldPointDelay = 0.2f;
constexpr float kJitter = 0.65f;
constexpr float kFontSize = 16;
constexpr float kLightening = 0.25f;  // Pure red and blue are lost on blood and dark stone.
constexpr float kFreshSeconds = 0.3f;
constexpr float kMergeSeconds = 0.45f;
constexpr float kAboveHead = 34;  // In canvas units: clear of a hero's head at the usual zoom.
constexpr Vec2 kRoomOfText{110, 32};
constexpr int kMostLines = 4;

Vec2 Jitter() {
    static RandomSource random;
    const float x = random.Range(-kJitter, kJitter);
    return {x, random.Range(-kJitter, kJitter)};
}

// "-4.6", "+27XP" or "+6 mana": a sign, a number and the words after it.
struct Amount {
    char sign = 0;
    float value = 0;
    int decimals = 0;
    std::string rest;

    static std::optional<Amount> Read(std::string_view text) {
        if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
        const std::size_t end = text.find_first_not_of("0123456789.", 1);
        const std::string_view digits = text.substr(1, end == std::string_view::npos ? end : end - 1);
        const std::optional<float> value = ParseFloat(digits);
        if (!value || digits.front() == '.' || digits.back() == '.') return std::nullopt;
        const std::size_t point = digits.find('.');
        return Amount{text[0], *value,
                      point == std::string_view::npos ? 0 : static_cast<int>(digits.size() - point - 1),
                      std::string(end == std::string_view::npos ? "" : text.substr(end))};
    }

    bool Matches(const Amount& other) const { return sign == other.sign && rest == other.rest; }

    std::string Plus(const Amount& other) const {
        const int places = std::max(decimals, other.decimals);
        return std::string(1, sign) + ToText(value + other.value, Format("F{0}", places)) + rest;
    }
};

}  // namespace

REFLECT(PopupTextManager, Component) {
    FIELDS(popupTemplate, canvas, firstInH);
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
    }
    displays_.resize(kPoolSize);
}

void PopupTextManager::CreatePopupText(Vec2 screenPosition, const std::string& text, Color color, float size) {
    if (!showPopup) return;
    const Ref<SceneObject> popup = popupPool.at(poolIndex);
    const Vec2 asked = Widget::Of(popup->Parent())->FromScreen(screenPosition + Jitter()) + Vec2{0, kAboveHead};
    std::erase_if(fresh_, [](const Appearance& each) { return Time::Now() > each.time + kMergeSeconds; });
    if (MergeIntoFresh(asked, text, color, size)) return;

    const Vec2 place = TakeFreePlace(asked);
    Widget::Of(popup)->offset = place;
    // The ring may come round to a text that is still fresh: it is gone, and nothing may add to it any more.
    std::erase_if(fresh_, [this](const Appearance& each) { return each.popup == poolIndex; });
    fresh_.push_back({asked, place, Time::Now(), poolIndex, text, color, size});
    Show(poolIndex, text, color, size);
    poolIndex = (poolIndex + 1) % kPoolSize;
}

// Blows that land on one spot in quick succession read as one growing number.
bool PopupTextManager::MergeIntoFresh(Vec2 asked, const std::string& text, Color color, float size) {
    const std::optional<Amount> amount = Amount::Read(text);
    if (!amount) return false;
    for (Appearance& each : fresh_) {
        const std::optional<Amount> shown = Amount::Read(each.text);
        if (!shown || !shown->Matches(*amount) || each.color != color || each.size != size ||
            !Rect::FromCenter(each.asked, kRoomOfText).Contains(asked))
            continue;
        each.text = shown->Plus(*amount);
        each.time = Time::Now();
        Show(each.popup, each.text, color, size);
        return true;
    }
    return false;
}

// Texts that come together, as at a kill, stand one above the other.
Vec2 PopupTextManager::TakeFreePlace(Vec2 place) {
    const auto isInTheWay = [&](const Appearance& each) {
        return Time::Now() <= each.time + kFreshSeconds &&
               Rect::FromCenter(each.place, kRoomOfText).Overlaps(Rect::FromCenter(place, kRoomOfText).Expanded(-2));
    };
    for (int line = 1; line < kMostLines && std::ranges::any_of(fresh_, isInTheWay); ++line) place.y += kRoomOfText.y;
    return place;
}

void PopupTextManager::Show(int index, const std::string& text, Color color, float size) {
    const Ref<SceneObject> popup = popupPool.at(index);
    const Ref<Label> label = popup->GetComponentInChildren<Label>(Inactive::Include);
    label->SetText(text);
    label->color = Lerp(color, colors::kWhite.WithAlpha(color.a), kLightening);
    label->fontSize = std::trunc(size * kFontSize);
    displays_[index].Stop();
    displays_[index] = Start(Display(popup));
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
    co_await Seconds(kShownSeconds);
    popup->SetActive(false);
}

}  // namespace gloam
