/*
 * Ties the replicator's replicas to scene objects. An owned entity starts as an object, gets its
 * replica in Attach() and is simulated and captured in Step(). A proxy starts as a replica from
 * another peer, for which OnCreated() makes the object, and is played in BeginFrame(). Both enter
 * bindings_ through Bind() and leave it through Detach(), which hands the object back for the
 * caller to keep or destroy. EndFrame() steps, sends what is due and then ends the doomed
 * entities.
 */
#include "platform/replication/net_world.h"

#include "platform/scene/scene.h"

namespace gloam {
namespace {

// True at most once a frame, and on average once an interval; a long frame is not made up for.
bool IsDue(float& countdown, float seconds, float interval) {
    countdown -= seconds;
    if (countdown > 0) return false;
    // What is left below zero shortens the next wait: with an interval of 0.05, a countdown of
    // 0.01 and a frame of 0.02 give -0.01, so it is due and starts again at 0.04. A frame of 0.2
    // would give -0.14 here, which is raised to 0, so no backlog builds up.
    countdown = std::max(0.f, countdown + interval);
    return true;
}

}  // namespace

NetWorld::NetWorld(NetPeer self, const NetRegistry& registry, Replicator::Sender send)
    : registry_(registry), replicator_(self, registry, *this, std::move(send)) {}

Ref<NetEntity> NetWorld::TemplateEntity(int templateId) const {
    const std::string_view name = registry_.templates.NameOf(templateId);
    const Ref<SceneObject> source = name.empty() ? nullptr : Content::Template(name);
    return source ? source->GetComponent<NetEntity>() : nullptr;
}

int NetWorld::OwnableTemplateOf(const SceneObject& object) const {
    const std::string& path = object.TemplatePath();
    // The template's name is what follows the last slash. Without a slash rfind() gives npos, and
    // npos + 1 is 0, so the whole path is taken.
    const int id = registry_.templates.IdOf(std::string_view(path).substr(path.rfind('/') + 1));
    if (!object.GetComponent<NetEntity>() || !TemplateEntity(id)) {
        throw std::invalid_argument(Format("{0} does not come from a networked template", object.Name()));
    }
    if (TemplateEntity(id)->hostOnly && replicator_.Self() != NetPeer::host) {
        throw std::invalid_argument(Format("Only the host can own {0}", object.Name()));
    }
    return id;
}

Ref<SceneObject> NetWorld::Instantiate(Ref<SceneObject> source, Vec3 position, float angle) {
    OwnableTemplateOf(*source);  // fails before anything is created
    const Ref<SceneObject> object = gloam::Instantiate(source, position, angle);
    if (object) Attach(object);
    return object;
}

void NetWorld::Attach(Ref<SceneObject> object) {
    const int templateId = OwnableTemplateOf(*object);
    NetEntity& entity = *object->GetComponent<NetEntity>();
    if (entity.IsAttached() || closed_) return;
    const NetType* state = registry_.Find(NetKeyOf(TemplateEntity(templateId)->state));
    if (!state) throw std::invalid_argument(Format("{0} has no state type", object->Name()));
    Bind(entity, replicator_.Create(templateId, *state));
}

void NetWorld::Bind(NetEntity& entity, const Replica& replica) {
    entity.state_ = replica.state;
    entity.id_ = replica.id;
    entity.attached_ = true;
    entity.owned_ = !replica.state->IsProxy();
    if (entity.keepAcrossScenes) entity.Owner()->KeepAcrossScenes();
    // Stored before the behaviours hear of it: an event sent from OnAttached() makes the
    // replicator announce the entity, and Refresh() then has to find the binding to capture its
    // values.
    const Binding binding = bindings_[replica.id] = std::make_shared<EntityBinding>(&entity, replica.state);
    binding->TellAll(&NetBehaviour::OnAttached);
}

// Behaviours are told while the entity still counts as attached, so that they can ask who owned it.
Ref<SceneObject> NetWorld::Detach(NetId id) {
    const Binding binding = FindBinding(id);
    if (!binding) return {};
    // Taken off the map first, so that Find() no longer gives this entity and a nested Detach() of
    // the same id does nothing. The local share keeps the binding alive meanwhile.
    bindings_.erase(id);
    binding->State().ClearCallbacks();
    binding->TellAll(&NetBehaviour::OnDetached);
    const Ref<NetEntity> entity = binding->Entity();
    if (!entity) return {};
    entity->attached_ = false;
    return entity->Owner();
}

// Another peer's entity stays on the wire: the host goes on passing it to the others.
void NetWorld::Release(NetId id) {
    if (id.owner == replicator_.Self() && !closed_) replicator_.Remove(id);
    Detach(id);
}

NetWorld::Binding NetWorld::FindBinding(NetId id) const {
    const auto found = bindings_.find(id);
    return found == bindings_.end() ? nullptr : found->second;
}

Ref<NetEntity> NetWorld::Find(NetId id) const {
    const Binding binding = FindBinding(id);
    return binding ? binding->Entity() : nullptr;
}

std::vector<Ref<NetEntity>> NetWorld::Entities() const {
    std::vector<Ref<NetEntity>> entities;
    for (const auto& [id, binding] : bindings_) {
        if (binding->Entity()) entities.push_back(binding->Entity());
    }
    return entities;
}

// A snapshot, since game code may create and destroy entities while it is walked.
std::vector<NetWorld::Binding> NetWorld::Bindings(bool owned) const {
    std::vector<Binding> bindings;
    for (const auto& [id, binding] : bindings_) {
        if (binding->State().IsProxy() != owned) bindings.push_back(binding);
    }
    return bindings;
}

void NetWorld::BeginFrame(float seconds) {
    for (const Binding& binding : Bindings(false)) {
        binding->Play(seconds);
        binding->State().RunCallbacks();
    }
    replicator_.DeliverOwnEvents();
}

// Steps follow real time: a paused peer still keeps the others up to date.
void NetWorld::EndFrame(float seconds) {
    if (IsDue(untilStep_, seconds, Time::kStep)) Step();
    replicator_.Announce();
    if (IsDue(untilSend_, seconds, kNetSendSeconds)) replicator_.SendStates();
    // The list is emptied before the walk, so an entity doomed during it waits for the next frame.
    // The object is looked up before Release(), which drops the binding that leads to it.
    for (const NetId id : std::exchange(doomed_, {})) {
        const Ref<NetEntity> entity = Find(id);
        Release(id);
        if (entity) Destroy(entity->Owner());
    }
}

void NetWorld::Step() {
    ReleaseVanished();
    for (const Binding& binding : Bindings(true)) {
        binding->TellRunning([](NetBehaviour& behaviour) {
            // An earlier behaviour in this step may have detached the entity, while the snapshot
            // still holds its binding.
            if (behaviour.IsAttached()) behaviour.OnSimulateOwner();
        });
        binding->Capture();
        binding->State().RunCallbacks();
    }
}

// An object that was never active is destroyed without a callback.
void NetWorld::ReleaseVanished() {
    // Release() erases from bindings_, which would break a walk over that map, so the ids are
    // gathered first.
    std::vector<NetId> vanished;
    for (const auto& [id, binding] : bindings_) {
        if (!binding->Entity()) vanished.push_back(id);
    }
    for (const NetId id : vanished) Release(id);
}

void NetWorld::Close() {
    // Set first: from here on Release() sends no removal, and Attach() and OnCreated() add nothing
    // to bindings_, so the loop can empty it.
    closed_ = true;
    while (!bindings_.empty()) {
        const NetId id = bindings_.rbegin()->first;
        const Ref<NetEntity> entity = Find(id);
        const bool stays = entity && entity->IsOwner() && entity->outlivesSession;
        const Ref<SceneObject> object = Detach(id);
        if (!stays) Destroy(object);
    }
}

// Asked before the replicator makes a replica from another peer's message. OnCreated() relies on
// that and uses the template without a check.
bool NetWorld::Admits(int templateId, const NetType& state, NetPeer owner) {
    const Ref<NetEntity> entity = TemplateEntity(templateId);
    return entity && entity->state == state.name && (!entity->hostOnly || owner == NetPeer::host);
}

void NetWorld::Refresh(Replica& replica) {
    const Binding binding = FindBinding(replica.id);
    if (!binding || !binding->Entity()) return;
    const SceneObject& object = *binding->Entity()->Owner();
    replica.pose = {object.Position(), object.Angle()};
    if (!replica.state->IsProxy()) binding->Capture();
}

void NetWorld::OnCreated(const Replica& replica) {
    const Ref<SceneObject> object =
        gloam::Instantiate(TemplateEntity(replica.templateId)->Owner(), replica.pose.position, replica.pose.angle);
    const Ref<NetEntity> entity = object ? object->GetComponent<NetEntity>() : nullptr;
    if (!entity || closed_) return Destroy(object);
    Bind(*entity, replica);
    replica.state->RunCallbacks();
}

void NetWorld::OnRemoved(NetId id) {
    Destroy(Detach(id));
}

void NetWorld::OnEvent(const NetEvent& event) {
    if (closed_) return;
    if (!event.address.IsForEntity()) {
        NetListener::Notify([&](NetListener& listener) { listener.OnNetEvent(event); });
    } else if (const Binding binding = FindBinding(event.address.entity)) {
        binding->TellRunning([&](NetBehaviour& behaviour) { behaviour.OnNetEvent(event); });
    }
}

}  // namespace gloam
