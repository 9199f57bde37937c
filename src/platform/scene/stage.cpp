/*
 * Takes components through creation, enabling, frame callbacks and destruction. A change of
 * activity enters at Refresh, which settles the flags of the subtree and then has SyncRunning
 * bring each affected component into step, adding it to or removing it from the rosters that the
 * Run methods visit. Destruction has two stages: callbacks run and Refs expire first, while the
 * memory waits in graveyard_ until FlushDestroyed frees it. Callbacks can re-enter this code, so
 * state changes before the callback it leads to, and lists of components are held as Refs that are
 * checked again before use.
 */
#include "platform/scene/stage.h"

#include <stdexcept>

#include "platform/common/log.h"
#include "platform/common/time.h"
#include "platform/scene/app.h"
#include "platform/scene/content.h"
#include "platform/scene/scene_ending.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/tree_builder.h"

namespace gloam {
namespace {

// Callbacks can make objects whose callbacks make more. Such chains are short unless they never end.
constexpr int kLongestChain = 100;

Stage* instance = nullptr;

// A round returns whether it found work. After kLongestChain rounds that all did, the error is
// logged and the caller goes on, instead of looping forever.
void RepeatWhile(std::string_view what, const std::function<bool()>& round) {
    for (int i = 0; i < kLongestChain; ++i) {
        if (!round()) return;
    }
    Log::Error("{0} keep making new objects", what);
}

bool sceneIsEnding = false;

}  // namespace

Stage::Stage() {
    instance = this;
}

Stage::~Stage() {
    instance = nullptr;
}

Stage& Stage::Get() {
    if (!instance) throw std::logic_error("objects need a running App");
    return *instance;
}

void Stage::Refresh(SceneObject& object) {
    SceneObject* const one[] = {&object};
    Refresh(one);
}

// All flags are set before the first callback, so that each callback sees the tree as it is going to be.
void Stage::Refresh(std::span<SceneObject* const> objects) {
    std::vector<Ref<Component>> affected;
    for (SceneObject* object : objects) UpdateActiveFlags(*object, affected);
    const auto orderOf = [](const Ref<Component>& component) { return component->class_->order; };
    // Stable, so that components of equal order stay in tree order: orders 0, 5, 0 become 0, 0, 5
    // with the first 0 still in front.
    if (!std::ranges::is_sorted(affected, {}, orderOf)) std::ranges::stable_sort(affected, {}, orderOf);
    for (const Ref<Component>& handle : affected) {
        Component* component = handle.Get();
        if (!component) continue;
        // Depends on the object alone: a component that is merely disabled keeps its routines.
        if (!component->owner_->activeInHierarchy_) component->StopAllRoutines();
        SyncRunning(*component);
        App::ServeMeanwhile();
    }
}

void Stage::UpdateActiveFlags(SceneObject& object, std::vector<Ref<Component>>& affected) {
    const bool active = object.activeSelf_ && !object.isTemplate_ && !object.dying_ &&
                        (!object.parent_ || object.parent_->activeInHierarchy_);
    // An unchanged flag ends the descent, since nothing below can change through it. Switching on
    // an object under an inactive parent gives false before and after, and visits no child.
    if (std::exchange(object.activeInHierarchy_, active) == active) return;
    for (const auto& component : object.components_) affected.emplace_back(component.get());
    for (const auto& child : object.children_) UpdateActiveFlags(*child, affected);
}

void Stage::SyncRunning(Component& component) {
    // Asked twice, because OnCreate may deactivate the object or destroy the component. A disabled
    // component on an active object is still created, but not enabled.
    const auto present = [&] { return component.owner_->activeInHierarchy_ && !component.dying_; };
    if (present() && !std::exchange(component.created_, true)) {
        if (component.Overrides(Callback::TransformChanged)) component.owner_->AddWatcher(component);
        component.Guarded([&] { component.OnCreate(); });
    }
    const bool shouldRun = present() && component.enabled_;
    // Set before the callback, so that an OnEnable which disables its own component finds it
    // running and gets to Disable.
    if (std::exchange(component.running_, shouldRun) == shouldRun) return;
    if (shouldRun) {
        Enable(component);
    } else {
        Disable(component);
    }
}

void Stage::Enable(Component& component) {
    // Without an override there is nothing to wait for, so the component stays out of
    // firstFrames_. The rosters are joined before OnEnable, so that a Disable from within it finds
    // the entries to remove.
    if (!component.Overrides(Callback::FirstFrame)) component.hadFirstFrame_ = true;
    if (!component.hadFirstFrame_) firstFrames_.Add(component);
    for (Roster* roster : {&physicsSteps_, &frames_, &lateFrames_}) roster->Add(component);
    component.Guarded([&] { component.OnEnable(); });
}

void Stage::Disable(Component& component) {
    for (Roster* roster : {&firstFrames_, &physicsSteps_, &frames_, &lateFrames_}) roster->Remove(component);
    component.Guarded([&] { component.OnDisable(); });
}

void Stage::SetResting(Component& component, Callback callback, bool resting) {
    switch (callback) {
        case Callback::FirstFrame: return firstFrames_.SetResting(component, resting);
        case Callback::PhysicsStep: return physicsSteps_.SetResting(component, resting);
        case Callback::Frame: return frames_.SetResting(component, resting);
        case Callback::LateFrame: return lateFrames_.SetResting(component, resting);
        default: throw std::logic_error("only the loop's callbacks can rest");
    }
}

void Stage::RunFirstFrames() {
    RepeatWhile("First frames", [this] { return firstFrames_.Visit(); });
}

void Stage::RunPhysicsStep() {
    RunFirstFrames();
    physicsSteps_.Visit();
}

void Stage::RunFrame() {
    RunFirstFrames();
    frames_.Visit();
}

void Stage::RunLateFrame() {
    RunFirstFrames();
    lateFrames_.Visit();
}

void Stage::Broadcast(const std::function<void(Component&)>& notice) {
    // The audience is gathered before the first notice, since a notice may change roots_ or the
    // tree. Objects made meanwhile are not visited.
    std::vector<Ref<Component>> audience;
    for (const auto& root : roots_) {
        std::ranges::copy(root->GetComponentsInChildren<Component>(), std::back_inserter(audience));
    }
    for (const Ref<Component>& component : audience) {
        if (!component || !component->created_ || !component->owner_->activeInHierarchy_) continue;
        component->Guarded([&] { notice(*component); });
    }
}

void Stage::DestroyLater(Ref<Object> target, float delaySeconds) {
    // Time 0 marks a target without delay, due at the next flush; a delay of 2 at time 10 stores
    // 12.
    if (target) doomed_.push_back({target, delaySeconds > 0 ? Time::PreciseNow() + delaySeconds : 0});
}

bool Stage::IsDoomed(Ref<Object> target) const {
    return std::ranges::any_of(doomed_,
                               [&](const Doomed& doomed) { return doomed.time == 0 && doomed.target == target; });
}

void Stage::DestroyNow(Object& target) {
    auto* component = dynamic_cast<Component*>(&target);
    SceneObject& object = component ? *component->owner_ : static_cast<SceneObject&>(target);
    if (object.isTemplate_) {
        Log::Error("{0}: a template cannot be destroyed", object.Path());
    } else if (component) {
        DestroyComponent(*component);
    } else {
        DestroyObject(object);
    }
}

void Stage::FlushDestroyed() {
    // By index, since destroy callbacks doom more objects.
    for (std::size_t i = 0; i < doomed_.size(); ++i) {
        if (doomed_[i].time > Time::PreciseNow()) continue;
        // The target is taken out before DestroyNow, whose callbacks may add to doomed_ and move
        // its entries.
        if (const Ref<Object> target = std::exchange(doomed_[i].target, {})) DestroyNow(*target);
        App::ServeMeanwhile();
    }
    // Also drops delayed entries whose target has gone in another way.
    std::erase_if(doomed_, [](const Doomed& doomed) { return !doomed.target; });
    // A whole scene's objects can take a while to free.
    for (std::size_t i = 0; i < graveyard_.size(); ++i) {
        graveyard_[i].reset();
        App::ServeMeanwhile();
    }
    graveyard_.clear();
}

void Stage::Finish(Component& component) {
    // With dying_ set first, SyncRunning can only disable the component, never create it. The
    // order is thus: routines stop, OnDisable, OnDestroy, the last only if it was created.
    if (std::exchange(component.dying_, true)) return;
    if (!component.tasks_.empty()) Scheduler::StopIf(component, [](const Task&) { return true; });
    SyncRunning(component);
    if (component.created_) component.Guarded([&] { component.OnDestroy(); });
}

void Stage::DestroyComponent(Component& component) {
    if (component.dying_) return;
    Finish(component);
    if (component.created_) component.owner_->RemoveWatcher(component);
    auto& siblings = component.owner_->components_;
    // Looked up after Finish, as its callbacks may have changed the list.
    const auto place = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    component.Expire();
    graveyard_.push_back(std::move(*place));
    siblings.erase(place);
    SceneObject& owner = *component.owner_;
    ++owner.partsRevision_;
    // Rebuilt, because siblings can share a bit: of the masks 1, 3 and 2, removing the 3 must
    // leave 3, while clearing its bits would leave 0.
    owner.componentCallbacks_ = 0;
    for (const auto& sibling : siblings) owner.componentCallbacks_ |= sibling->GetClass().callbacks;
}

// The whole tree is still there, and every Ref into it true, while its destroy callbacks run.
void Stage::DestroyObject(SceneObject& object) {
    if (std::exchange(object.dying_, true)) return;
    // As dying_ is already set, this turns the whole subtree inactive, so running components are
    // disabled before the first OnDestroy.
    Refresh(object);
    RepeatWhile("Destroy callbacks", [&] {
        bool finishedAny = false;
        for (const Ref<Component>& component : object.GetComponentsInChildren<Component>(Inactive::Include)) {
            // An earlier callback may have finished this component or moved its object out of the
            // tree. Components added meanwhile are found by the next round.
            if (!component || component->dying_ || !component->owner_->IsInside(&object)) continue;
            Finish(*component);
            finishedAny = true;
        }
        return finishedAny;
    });
    // Read before Detach takes the object out of the tree; the parent is told last, once the Refs
    // have expired.
    SceneObject* const parent = object.parent_;
    graveyard_.push_back(object.Detach());
    Expire(object);
    if (parent) parent->NotifyChildrenChanged();
}

void Stage::Expire(SceneObject& object) {
    object.dying_ = true;
    object.Expire();
    for (const auto& component : object.components_) component->Expire();
    for (const auto& child : object.children_) Expire(*child);
}

bool IsSceneEnding() {
    return sceneIsEnding;
}

// Must not be called from a callback, as it ends by freeing memory. Each round lists the roots
// afresh, since destroying changes roots_ and callbacks may add new ones.
void Stage::DestroyRoots(bool keptToo) {
    sceneIsEnding = true;
    RepeatWhile("Destroy callbacks", [&] {
        std::vector<Ref<SceneObject>> leaving;
        for (const auto& root : roots_) {
            if (keptToo || !root->keptAcrossScenes_) leaving.emplace_back(root.get());
        }
        for (const Ref<SceneObject>& root : leaving) {
            if (root) DestroyObject(*root);
            App::ServeMeanwhile();
        }
        return !leaving.empty();
    });
    sceneIsEnding = false;
    FlushDestroyed();
}

// What is left keeps no room for the scene that went.
void Stage::UnloadScene() {
    DestroyRoots(false);
    for (Roster* roster : {&firstFrames_, &physicsSteps_, &frames_, &lateFrames_}) roster->GiveBackRoom();
    roots_.shrink_to_fit();
    doomed_.shrink_to_fit();
    graveyard_.shrink_to_fit();
}

void Stage::DestroyEverything() {
    DestroyRoots(true);
}

void Stage::LoadScene(std::string name) {
    sceneName_ = std::move(name);
    sceneStart_ = Time::PreciseNow();
    // Scene::Load has checked the name.
    const std::optional<PackEntry> scene = Content::Entry("scene", sceneName_);
    if (!scene) throw std::logic_error("There is no scene \"" + sceneName_ + "\"");
    // Callbacks start only when the whole scene is built, and already see its name and start time.
    Refresh(TreeBuilder::BuildScene(scene->fields));
}

}  // namespace gloam
