// Something that the scene manager ticks every physics step while it is in GameManager::FixedUpdateList().
#pragma once

namespace gloam {

class IFixedUpdate {
public:
    virtual void FixedUpdateFunction() = 0;

protected:
    // Leaves the list, so that it never holds what is gone.
    ~IFixedUpdate();
};

}  // namespace gloam
