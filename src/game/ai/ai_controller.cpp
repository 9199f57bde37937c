#include "game/ai/ai_controller.h"

namespace gloam {

REFLECT(AIController, Controller) {
    FIELDS(behaviorsList, additional_behaviorsList, autoAddToGM, isSummoned, defaultAttackAnimation, agrRange,
           pursuitDistance, spawnedGo, explorationGo, explorateAll, explorateRange, fireEffect);
    METHODS(AddExplosionOnDie);
}

}  // namespace gloam
