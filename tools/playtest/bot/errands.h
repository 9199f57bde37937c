// What is worth walking to on a floor.
#pragma once

#include "playtest/bot/terrain.h"

namespace gloam {

class Character;
class Creature;

struct Errand {
    enum class Kind { fight, gather, unseal, open, pray, smash, descend, visit };

    Kind kind = Kind::fight;
    Ref<SceneObject> thing;

    bool IsPending() const;
    Terrain::Destination Place() const;
};

bool IsFoe(const Creature& creature, const Character& hero);
// Everything but the stairs.
std::vector<Errand> ListErrands(const Character& hero);
std::vector<Errand> ListStairs();
// Where the tutorial's pointer shows the way, or else its mentor.
std::vector<Errand> ListLessons();

}  // namespace gloam
