/*
 * Lays out the canvases that are not nested and paints the ones whose root canvas is enabled, each
 * inside the canvas's own guard. Draw leaves a flag when the window is shown, and the next
 * PaintCanvases consumes it to skip its own layout. EndFrame clears the flag, so that one left
 * unused cannot suppress a layout in a later frame.
 */
#include "platform/widgets/widget_system.h"

#include "platform/audio/audio_source.h"
#include "platform/render/window.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/fade_group.h"
#include "platform/widgets/painter.h"
#include "platform/widgets/widget_tree.h"

namespace gloam {
namespace {

constexpr int kOverlayOrder = 0;

float AlphaAbove(const SceneObject& object) {
    float alpha = 1;
    // Starts at the parent: a group on the canvas itself is applied by WidgetTree::Paint, and
    // would fade twice if it counted here too.
    for (Ref<SceneObject> above = object.Parent(); above; above = above->Parent()) {
        if (const Ref<FadeGroup> group = above->GetComponent<FadeGroup>(); group && group->Enabled()) {
            alpha *= group->alpha;
        }
    }
    return alpha;
}

}  // namespace

REGISTER_SYSTEM(WidgetSystem, SystemOrder::kWidgets);

WidgetSystem::WidgetSystem() : overlay_(kOverlayOrder, &PaintCanvases) {}

void WidgetSystem::LayOutCanvases() {
    for (Canvas* canvas : Canvas::All()) {
        if (canvas->IsNested()) continue;
        Widget& widget = canvas->Box();
        canvas->Guarded([&] { WidgetTree::LayOut(widget); });
    }
}

void WidgetSystem::PaintCanvases(Batch& batch) {
    if (!std::exchange(laidOutForThePicture_, false)) LayOutCanvases();
    // Nested canvases take their own turn here, since WidgetTree::Paint passes over them.
    for (Canvas* canvas : Canvas::InOrder()) {
        Widget& widget = canvas->Box();
        if (const Ref<Canvas> root = widget.RootCanvas(); root && root->Enabled()) {
            Painter painter(batch, canvas->ScaleFactor());
            painter.Fade(AlphaAbove(*canvas->Owner()));
            canvas->Guarded([&] { WidgetTree::Paint(widget, painter); });
        }
    }
}

Ref<AudioSource> WidgetSystem::Speaker() {
    if (!speaker_) {
        const Ref<SceneObject> object = SceneObject::Create("Interface sounds");
        object->KeepAcrossScenes();
        speaker_ = object->AddComponent<AudioSource>();
    }
    return speaker_;
}

void WidgetSystem::BeforeFrame() {
    navigator.BeginFrame();
    pointers.Route();
}

void WidgetSystem::AfterFrame() {
    navigator.Navigate();
}

void WidgetSystem::Draw() {
    glyphs.DropIfCrowded();
    LayOutCanvases();
    laidOutForThePicture_ = Window::IsShown();
}

void WidgetSystem::EndFrame() {
    laidOutForThePicture_ = false;
}

void WidgetSystem::OnSceneUnloaded() {
    // A scene that turned navigation off does not leave it off for the next.
    navigator.enabled = true;
}

}  // namespace gloam
