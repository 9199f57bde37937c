// Something that the scene manager ticks every physics step while it is in GameManager::FixedUpdateList().
#pragma once

namespace gloam {

class IFixedUpdate {
public:
    virtual void FixedUpdateFunction() = 0;

protected:
    ~IFixedUpdate() = default;
};

}  // namespace gloam
