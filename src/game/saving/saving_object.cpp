/*
 * Decides whether a placed object counts by itself, and by which name its template is loaded.
 */
#include "game/saving/saving_object.h"

#include "game/ai/ai_pet.h"
#include "game/base/mercenary_controller.h"

namespace gloam {

REFLECT(SavingObject, Component) {
    FIELDS(path, active);
}

REFLECT_ENUM(SavingCreature::LvlTypes, Auto, Fixed, RandomRange);
REFLECT(SavingCreature, SavingObject) {
    FIELDS(customName, lvlType, customLvl_min, customLvl_max, customLvl_modifier);
}

bool SavingObject::StandsAlone() const {
    // Starting at the parent keeps this component from counting as its own holder.
    if (Owner()->Parent() && Owner()->Parent()->GetComponentInParent<SavingObject>()) return false;
    return !GetComponent<AI_Pet>() || GetComponent<MercenaryController>();
}

std::string SavingObject::GetClearPath() const {
    const std::string& full = path.empty() ? Owner()->TemplatePath() : path;
    // `a/b/rat` gives `rat`. Without a slash, npos + 1 wraps to 0 and the whole name stays.
    return full.substr(full.rfind('/') + 1);
}

}  // namespace gloam
