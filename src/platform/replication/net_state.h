// The replicated values of one entity: its owner writes them, and every peer can react to their changes.
#pragma once

#include <bitset>
#include <memory>

#include "platform/replication/net_property.h"

namespace gloam {

class Animator;

constexpr int kNetMaxProperties = 256;
using NetPropertySet = std::bitset<kNetMaxProperties>;

// How the position and rotation travel when an entity is created. A raw angle travels as a quaternion.
struct NetSpawnPacking {
    NetPacking xy = kNetRawFloat;
    NetPacking z = kNetRawFloat;
    NetPacking angle = kNetRawFloat;
};

class NetState : public NetObject {
public:
    static constexpr const char* kTypeName = "state";
    enum class CallbackId {};

    // Runs once in each step in which anything under `path` changed, on the owner too, and after attaching for
    // what the owner had already written. A path that names nothing never runs. Callbacks end with the entity.
    CallbackId AddCallback(std::string_view path, std::function<void()> callback);
    // The same for "Array[]", once for each changed element.
    CallbackId AddElementCallback(std::string_view path, std::function<void(int element)> callback);
    void RemoveCallback(CallbackId id);

    // The animator whose parameters the animated properties mirror.
    void SetAnimator(Ref<Animator> animator) { animator_ = animator; }
    Ref<Animator> GetAnimator() const { return animator_; }

    virtual NetSpawnPacking SpawnPacking() const { return {}; }

    // For the layer.
    void MakeProxy() { isProxy_ = true; }
    bool IsProxy() const { return isProxy_; }
    void Receive(int index, NetValue value);
    void ReceiveInitial(int index, NetValue value);
    // The properties that changed since the last call.
    NetPropertySet TakeUnsent() { return std::exchange(unsent_, {}); }
    void RunCallbacks();
    void ClearCallbacks();

protected:
    bool AcceptsWrites() const override { return !isProxy_; }
    void OnChanged(const NetProperty& property) override;
    void Reset() override;

private:
    struct Watcher {
        CallbackId id;
        NetPropertySet properties;
        bool perElement;
        std::function<void(int)> run;
        bool removed = false;
    };

    CallbackId Add(std::string_view path, bool perElement, std::function<void(int)> run);
    void Run(const Watcher& watcher, const NetPropertySet& changed) const;

    std::vector<std::shared_ptr<Watcher>> watchers_;
    int lastCallbackId_ = 0;
    NetPropertySet unsent_;
    NetPropertySet unreported_;
    Ref<Animator> animator_;
    bool isProxy_ = false;
};

}  // namespace gloam
