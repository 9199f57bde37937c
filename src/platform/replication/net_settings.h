// How the layer uses the machine's network. Changes take effect at the next start.
#pragma once

#include <cstdint>

namespace gloam {

// A bad connection, simulated on a client for tests. Each figure applies to each direction.
struct NetImpairment {
    float loss = 0;  // the share of datagrams that are dropped
    float delaySeconds = 0;
    float jitterSeconds = 0;  // a random extra delay, which reorders

    bool IsActive() const { return loss > 0 || delaySeconds > 0 || jitterSeconds > 0; }
};

struct NetSettings {
    // A host takes the first free one of this many UDP ports, and clients look for rooms on all of them.
    static constexpr int kPortCount = 4;

    uint16_t firstPort = 27841;
    // A peer that is silent for this long is gone.
    float timeoutSeconds = 10;
    // Always in force when the application is headless, unless it runs apart.
    bool loopbackOnly = false;
    // A headless process inside a network namespace of a test's own may use that namespace's interfaces.
    bool apart = false;
    NetImpairment impairment;

    static NetSettings& Current();
};

}  // namespace gloam
