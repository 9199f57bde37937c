#include "game/saving/saving_object.h"

namespace gloam {

REFLECT(SavingObject, Component) {
    FIELDS(path, active);
}

std::string SavingObject::GetClearPath() const {
    const std::string& full = path.empty() ? Owner()->TemplatePath() : path;
    return full.substr(full.rfind('/') + 1);
}

}  // namespace gloam
