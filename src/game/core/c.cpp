/*
 * Holds the one world speed, 1 at the start; a refused value leaves the previous speed in force.
 */
#include "game/core/c.h"

namespace gloam::c {
namespace {

constexpr float kWorldSpeedLimit = 10;
float currentWorldSpeed = 1;

}  // namespace

float worldSpeed() {
    return currentWorldSpeed;
}

void SetWorldSpeed(float speed) {
    if (speed > 0 && speed < kWorldSpeedLimit) currentWorldSpeed = speed;
}

}  // namespace gloam::c
