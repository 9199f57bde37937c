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
};

}  // namespace gloam
