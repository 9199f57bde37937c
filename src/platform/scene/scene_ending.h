// Lets an OnDestroy tell the end of its whole scene from the end of its own object.
#pragma once

namespace gloam {

bool IsSceneEnding();

}  // namespace gloam
