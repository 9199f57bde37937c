/*
 * Keeps two sets of changed properties: TakeUnsent empties one for sending, and RunCallbacks
 * empties the other for reporting. OnChanged marks both, so several changes of a property between
 * two runs are reported once. Each watcher holds the set of properties under its path, worked out
 * when it is added, and runs when that set meets the changed ones.
 */
#include "platform/replication/net_state.h"

#include "platform/common/log.h"
#include "platform/replication/net_type.h"

namespace gloam {

NetState::CallbackId NetState::AddCallback(std::string_view path, std::function<void()> callback) {
    return Add(path, false, [callback = std::move(callback)](int) { callback(); });
}

NetState::CallbackId NetState::AddElementCallback(std::string_view path, std::function<void(int)> callback) {
    return Add(path, true, std::move(callback));
}

NetState::CallbackId NetState::Add(std::string_view path, bool perElement, std::function<void(int)> run) {
    NetPropertySet watched;
    for (const NetProperty* property : Properties()) watched[property->Index()] = property->HasPath(path);
    const CallbackId id{++lastCallbackId_};
    watchers_.push_back(std::make_shared<Watcher>(Watcher{id, watched, perElement, std::move(run)}));
    return id;
}

void NetState::RemoveCallback(CallbackId id) {
    // RunCallbacks walks a copy of the list, so erasing alone would not stop a watcher that is
    // removed in mid-run; the flag does.
    for (const auto& watcher : watchers_) watcher->removed |= watcher->id == id;
    std::erase_if(watchers_, [](const auto& watcher) { return watcher->removed; });
}

void NetState::ClearCallbacks() {
    for (const auto& watcher : watchers_) watcher->removed = true;
    watchers_.clear();
}

void NetState::Receive(int index, NetValue value) {
    NetProperty& property = *Properties()[index];
    if (property.Receive(std::move(value))) OnChanged(property);
}

// A trigger's count is only where its counting starts: firings from before this peer knew the entity are not replayed.
void NetState::ReceiveInitial(int index, NetValue value) {
    NetProperty& property = *Properties()[index];
    property.Receive(std::move(value));
    // Unlike Receive, this marks the property whatever property.Receive returned, and leaves
    // unsent_ alone.
    if (property.Row().kind != NetKind::trigger) unreported_.set(index);
}

void NetState::OnChanged(const NetProperty& property) {
    unsent_.set(property.Index());
    unreported_.set(property.Index());
}

void NetState::RunCallbacks() {
    if (unreported_.none()) return;
    // Taken first, so what a callback changes is reported in the next run, not in this one.
    const NetPropertySet changed = std::exchange(unreported_, {});
    // Callbacks may add and remove others.
    for (const auto& watcher : std::vector(watchers_)) {
        try {
            Run(*watcher, changed & watcher->properties);
        } catch (const std::exception& failure) {
            Log::Error("A change callback of {0} failed: {1}", SchemaType().name, failure.what());
        }
    }
}

void NetState::Run(const Watcher& watcher, const NetPropertySet& changed) const {
    if (changed.none() || watcher.removed) return;
    if (!watcher.perElement) return watcher.run(-1);
    // Properties of one element must stand together: changes in elements 0, 0, 2 run the callback
    // for 0 and 2, but the order 0, 2, 0 would run it for 0 twice.
    int reported = -1;
    for (const NetProperty* property : Properties()) {
        if (!changed[property->Index()] || property->Element() == reported || watcher.removed) continue;
        reported = property->Element();
        watcher.run(reported);
    }
}

// lastCallbackId_ goes on counting, so an id from before cannot remove a callback added
// afterwards.
void NetState::Reset() {
    NetObject::Reset();
    ClearCallbacks();
    unsent_.reset();
    unreported_.reset();
    animator_ = {};
    isProxy_ = false;
}

}  // namespace gloam
