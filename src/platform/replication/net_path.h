// How a connection runs: within the local network, straight across the internet, or through the back-end's relay.
#pragma once

namespace gloam {

enum class NetPath { none, local, direct, relayed };

}  // namespace gloam
