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
    void OnSceneUnloaded() override;

private:
    static void PaintCanvases(Batch& batch);

    Overlay overlay_;
    Ref<AudioSource> speaker_;
};

}  // namespace gloam
