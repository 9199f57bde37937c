// Runs an action when its scope ends. In a routine it also runs when the routine is stopped half-way.
#pragma once

#include <exception>
#include <utility>

#include "platform/common/log.h"

namespace gloam {

template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ~ScopeExit() {
        try {
            action_();
        } catch (const std::exception& failure) {
            Log::Error("While leaving a scope: {0}", failure.what());
        }
    }

private:
    Action action_;
};

}  // namespace gloam
