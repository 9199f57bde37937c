// The ways in which a message can travel.
#pragma once

namespace gloam {

enum class NetDelivery {
    reliable,    // arrives once, in order
    unreliable,  // may be lost, but never overtakes a reliable message
    stream,      // may be lost, and waits for nothing
};

}  // namespace gloam
