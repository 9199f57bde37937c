#include "game/saving/saving_data.h"

namespace gloam {

REFLECT(SavingData, Component) {}

}  // namespace gloam
