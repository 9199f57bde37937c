// Marks a placed object for the floor snapshot.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SavingObject : public Component {
public:
    std::string path;    // the resource path; when empty, that of the template the object was made from
    bool active = true;  // false keeps the object out of the snapshot

    // The name by which the object's template is loaded.
    std::string GetClearPath() const;
    // False for what comes back with something else: a part of another saved object, or a hero's pet or summon.
    bool StandsAlone() const;
};

// Its fields are authored on creatures; nothing reads them.
class SavingCreature : public SavingObject {
public:
    enum class LvlTypes { Auto, Fixed, RandomRange };

    std::string customName;
    LvlTypes lvlType = LvlTypes::Auto;
    int customLvl_min = 0;
    int customLvl_max = 0;
    float customLvl_modifier = 1;
};

}  // namespace gloam
