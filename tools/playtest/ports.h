// Ports for the rooms of tests that run side by side, on this machine and from other checkouts.
#pragma once

#include <cstdint>

namespace gloam {

// The first of a block of NetSettings::kPortCount loopback ports that this process holds alone among those that ask
// here, and that were free when it was taken. The block lies below the range from which the system hands out ports,
// and stays taken until the process ends, however it ends.
uint16_t OwnTestPorts();
// No block reaches this port: from here up to the system's own range, servers that tests start choose theirs.
uint16_t FirstPortPastTestBlocks();

}  // namespace gloam
