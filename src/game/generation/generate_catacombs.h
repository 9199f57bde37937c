// The generator of rooms and corridors: the catacombs, the prison, the crypt and the borderlands.
#pragma once

#include "game/generation/generation.h"

namespace gloam {

class GenerateCatacombs : public Generation {
public:
    void Generate();

private:
    Routine Build();

    RoutineHandle building_;
};

}  // namespace gloam
