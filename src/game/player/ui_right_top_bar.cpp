#include "game/player/ui_right_top_bar.h"

namespace gloam {

REFLECT(UI_RightTopBar, Component) {
    FIELDS(MapFullscreen);
}

}  // namespace gloam
