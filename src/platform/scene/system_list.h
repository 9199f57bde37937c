// The running instances of all registered systems. Internal to the scene layer.
#pragma once

#include <vector>

#include "platform/common/log.h"
#include "platform/scene/system.h"

namespace gloam {

class SystemList {
public:
    SystemList() = default;
    SystemList(const SystemList&) = delete;
    ~SystemList();

    void StartAll();

    // What one system throws is logged, and the others still run.
    template <class... Parameters>
    void Call(void (System::*hook)(Parameters...), const auto&... args) const {
        for (const Running& running : running_) {
            try {
                (*running.system.*hook)(args...);
            } catch (const std::exception& failure) {
                Log::Error("{0}: {1}", running.name, failure.what());
            }
        }
    }

    // Asks every system, and tells whether any said yes.
    bool Any(bool (System::*question)()) const {
        bool any = false;
        for (const Running& running : running_) {
            try {
                any = (*running.system.*question)() || any;
            } catch (const std::exception& failure) {
                Log::Error("{0}: {1}", running.name, failure.what());
            }
        }
        return any;
    }

private:
    struct Running {
        std::string_view name;
        System** published;
        std::unique_ptr<System> system;
    };

    std::vector<Running> running_;
};

}  // namespace gloam
