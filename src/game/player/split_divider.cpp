#include "game/player/split_divider.h"

#include "game/player/camera_controller.h"
#include "platform/widgets/image.h"

namespace gloam {

REFLECT(SplitDivider, Component) {}

void SplitDivider::OnLateFrame() {
    const float share = CameraController::Instance ? CameraController::Instance->cam()->viewport.width : 1;
    const Ref<Image> line = GetComponent<Image>();
    line->SetEnabled(share < 1);
    line->Box()->SetAnchors({share, 0}, {share, 1});
}

}  // namespace gloam
