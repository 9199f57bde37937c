/*
 * Keeps a process-wide table of system factories and, from it, starts the systems in key order and
 * destroys them in reverse.
 */
#include "platform/scene/system_list.h"

#include <map>

#include "platform/reflect/type_name.h"

namespace gloam {
namespace {

struct Registration {
    System** published;
    std::unique_ptr<System> (*create)();
};

// By order and then by name, so that the order of linking plays no part.
auto& Registrations() {
    static std::map<std::pair<int, std::string_view>, Registration> registrations;
    return registrations;
}

}  // namespace

bool detail::RegisterSystem(int order, std::string_view name, System** instance, std::unique_ptr<System> (*create)()) {
    // A second registration with an equal order and name changes nothing and returns false.
    return Registrations().emplace(std::pair(order, name), Registration{instance, create}).second;
}

void detail::ThrowNoSystem(const std::type_info& type) {
    throw std::logic_error(TypeName(type) + " is not running");
}

void SystemList::StartAll() {
    for (const auto& [key, registration] : Registrations()) {
        running_.push_back({key.second, registration.published, registration.create()});
        *registration.published = running_.back().system.get();
    }
}

SystemList::~SystemList() {
    for (; !running_.empty(); running_.pop_back()) {
        // The published pointer is cleared after the destructor has run, so a system can still
        // reach itself and those started before it while it shuts down.
        running_.back().system.reset();
        *running_.back().published = nullptr;
    }
}

}  // namespace gloam
