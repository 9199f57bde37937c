// A virtual display of its own for as long as it lives: an X server that picks a free number and tells it.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/common/vec.h"

namespace gloam {

class VirtualDisplay {
public:
    explicit VirtualDisplay(Vec2i size);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when no X server could be started.
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = 0;
    std::string name_;
};

}  // namespace gloam
