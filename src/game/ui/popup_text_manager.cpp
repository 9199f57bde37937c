#include "game/ui/popup_text_manager.h"

#include "game/player/camera_controller.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

constexpr float kShownSeconds = 2;
constexpr float kWorldPointDelay = 0.2f;
constexpr float kJitter = 0.65f;
constexpr float kFontSize = 20;

Vec2 Jitter() {
    static RandomSource random;
    const float x = random.Range(-kJitter, kJitter);
    return {x, random.Range(-kJitter, kJitter)};
}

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
}

void PopupTextManager::CreatePopupText(Vec2 screenPosition, const std::string& text, Color color, float size) {
    if (!showPopup) return;
    const Ref<SceneObject> popup = popupPool.at(poolIndex);
    Widget::Of(popup)->offset = Widget::Of(popup->Parent())->FromScreen(screenPosition + Jitter());

    const Ref<Label> label = popup->GetComponentInChildren<Label>(Inactive::Include);
    label->SetText(text);
    label->color = color;
    label->fontSize = std::trunc(size * kFontSize);

    // A reused entry's earlier routine still ends it at its own time.
    Start(Display(popup));
    poolIndex = (poolIndex + 1) % kPoolSize;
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
