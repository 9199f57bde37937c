// Marks an object as one that can exist on every peer of a session, and links it to its replicated state.
#pragma once

#include <memory>
#include <string>

#include "platform/replication/net_ids.h"
#include "platform/scene/component.h"

namespace gloam {

class NetState;

class NetEntity : public Component {
public:
    std::string state;              // the name of its state type
    bool hostOnly = false;          // the host refuses it from a client
    bool keepAcrossScenes = false;  // once attached, it survives scene loads
    bool outlivesSession = false;   // when the session ends, its owner keeps the object as a local one

    bool IsAttached() const { return attached_; }
    // False unless attached. The owner is also the entity's controller.
    bool IsOwner() const { return attached_ && owned_; }
    NetId Id() const { return id_; }
    // The peer that created it.
    NetPeer OwnerPeer() const { return id_.owner; }

    // Null before it is attached, or if the state is of another type. The last values stay readable after detaching.
    template <class State>
    State* FindState() const {
        return dynamic_cast<State*>(state_.get());
    }
    // Throws where FindState() gives null.
    template <class State>
    State& GetState() const {
        State* found = FindState<State>();
        if (!found) FailForState(State::kTypeName);
        return *found;
    }

    void OnDestroy() override;
    void Validate() const override;

private:
    friend class NetWorld;
    [[noreturn]] void FailForState(const char* typeName) const;

    std::shared_ptr<NetState> state_;
    NetId id_;
    bool attached_ = false;
    bool owned_ = false;
};

}  // namespace gloam
