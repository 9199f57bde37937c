// The interface's part in the main loop: pointer events before the frame, pad navigation after it, then layout.
#pragma once

#include "platform/render/overlay.h"
#include "platform/scene/system.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/pointer_router.h"
#include "platform/widgets/text/glyph_atlas.h"

namespace gloam {

class AudioSource;

class WidgetSystem : public System {
public:
    GlyphAtlas glyphs;
    Navigator navigator;
    PointerRouter pointers;

    WidgetSystem();

    static void LayOutCanvases();
    // Outlives scenes, so that a click that leaves one is heard to its end.
    Ref<AudioSource> Speaker();

    void BeforeFrame() override;
    void AfterFrame() override;
    void Draw() override;
    void EndFrame() override;
    void OnSceneUnloaded() override;

private:
    // Lays them out first, unless that was just done for the picture that the window is about to show.
    static void PaintCanvases(Batch& batch);

    // Between the layout of the frame's drawing and the composing of the window's picture, which follows it with
    // nothing in between that could change a widget, a second layout would only find every widget as it was.
    static inline bool laidOutForThePicture_ = false;

    Overlay overlay_;
    Ref<AudioSource> speaker_;
};

}  // namespace gloam
