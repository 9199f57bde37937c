// The entities of a session as scene objects: creates and destroys them, and drives them every frame.
#pragma once

#include "platform/replication/entity_binding.h"
#include "platform/replication/replicator.h"

namespace gloam {

class NetWorld final : private Replicator::Client {
public:
    NetWorld(NetPeer self, const NetRegistry& registry, Replicator::Sender send);

    Replicator& Wire() { return replicator_; }

    // Both throw if the object does not come from a networked template.
    Ref<SceneObject> Instantiate(Ref<SceneObject> source, Vec3 position, float angle);
    void Attach(Ref<SceneObject> object);
    // It stays attached for the rest of the frame, so that events about its end can still be raised on it.
    void Doom(NetId id) { doomed_.push_back(id); }
    // For an entity whose object is being destroyed.
    void Release(NetId id);
    Ref<NetEntity> Find(NetId id) const;
    std::vector<Ref<NetEntity>> Entities() const;

    // After this frame's messages were received.
    void BeginFrame(float seconds);
    void EndFrame(float seconds);
    // Detaches everything, without a word to the other peers.
    void Close();

private:
    using Binding = std::shared_ptr<EntityBinding>;

    bool Admits(int templateId, const NetType& state, NetPeer owner) override;
    void Refresh(Replica& replica) override;
    void OnCreated(const Replica& replica) override;
    void OnRemoved(NetId id) override;
    void OnEvent(const NetEvent& event) override;

    Ref<NetEntity> TemplateEntity(int templateId) const;
    int OwnableTemplateOf(const SceneObject& object) const;
    Binding FindBinding(NetId id) const;
    std::vector<Binding> Bindings(bool owned) const;
    void Bind(NetEntity& entity, const Replica& replica);
    Ref<SceneObject> Detach(NetId id);
    void Step();
    void ReleaseVanished();

    const NetRegistry& registry_;
    Replicator replicator_;
    std::map<NetId, Binding> bindings_;
    std::vector<NetId> doomed_;
    float untilStep_ = 0;
    float untilSend_ = 0;
    bool closed_ = false;
};

}  // namespace gloam
