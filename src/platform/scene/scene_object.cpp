/*
 * Keeps the tree of objects and works out world poses only when they are read. Each change of a
 * local transform or parent takes a new number from `moves`, and a pose is stale once its object
 * has moved, or its parent's pose was worked out, at a higher count. Moves are reported down the
 * branches flagged `watchedBelow_`, and not again until the pose has been read. Changes of the
 * tree go through Siblings() and Detach(), and raise the parent's `partsRevision_`, which drops
 * the remembered component search.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/scene/layers.h"
#include "platform/scene/pools.h"
#include "platform/scene/stage.h"
#include "platform/scene/tree_builder.h"

namespace gloam {
namespace {

// Counts every change of a local transform or parent in the process.
std::uint64_t moves = 1;

void Notify(const SceneObject& object, void (Component::*notice)()) {
    for (const auto& component : object.ComponentList()) {
        if (component->WasCreated()) component->Guarded([&] { (*component.*notice)(); });
    }
}

// The share of a world scale that is the object's own; a collapsed parent leaves it as it was.
float DivideScale(float world, float parent, float fallback) {
    // A world scale of 6 under a parent of 2 leaves 3 for the object itself.
    return parent == 0 ? fallback : world / parent;
}

// Under a mirrored parent, turns go the other way.
float Handedness(Vec2 scale) {
    // A scale of (-1, 1) gives -1, but (-1, -1) gives 1: two mirrorings make a half turn, which
    // keeps the direction.
    return Sign(scale.x * scale.y);
}

}  // namespace

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    SceneObject& object = TreeBuilder::NewObject(std::move(name), parent.Get());
    Stage::Get().Refresh(object);
    if (parent) parent->NotifyChildrenChanged();
    return &object;
}

SceneObject::~SceneObject() = default;

void* SceneObject::operator new(std::size_t size) {
    return pools::ForObject(size);
}

void SceneObject::operator delete(void* address, std::size_t size) {
    pools::FreeObject(address, size);
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::SetLayer(int layer) {
    // Checked before the value is narrowed to eight bits, where a wrong number could pass for a
    // valid layer.
    if (layer < 0 || layer >= Layers::kCount) throw std::out_of_range(Format("there is no layer {0}", layer));
    if (std::exchange(layer_, static_cast<std::uint8_t>(layer)) != layer) Notify(*this, &Component::OnLayerChanged);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf_, active) == active) return;
    Stage::Get().Refresh(*this);
    if (parent_) parent_->NotifyChildrenChanged();
}

void SceneObject::KeepAcrossScenes() {
    // The flag counts on the root alone, so it is set there whichever object of the tree is asked.
    Root()->keptAcrossScenes_ = true;
}

void SceneObject::MoveToCurrentScene() {
    Root()->keptAcrossScenes_ = false;
}

Ref<SceneObject> SceneObject::Root() const {
    return parent_ ? parent_->Root() : this;
}

void SceneObject::SetParent(Ref<SceneObject> parent, Keep keep) {
    if (parent == parent_ || dying_) return;
    // An object placed under itself or its own descendant would make a ring, in which Root() and
    // Path() never end. IsInside() is true for the object itself, so that case is covered too.
    if (isTemplate_ || (parent && (parent->isTemplate_ || parent->IsInside(this)))) {
        throw std::logic_error(Format("{0} cannot be moved to that parent", Path()));
    }
    // Copied while the old parent is still linked. Detach() clears `parent_`, after which neither
    // the world pose nor the old root's flag below could be found.
    const WorldPose pose = Pose();
    SceneObject* const oldParent = parent_;
    // What leaves a kept tree for the top of the scene is still kept.
    keptAcrossScenes_ = !parent && Root()->keptAcrossScenes_;
    std::unique_ptr<SceneObject> self = Detach();
    parent_ = parent.Get();
    Siblings().push_back(std::move(self));
    // Detach() took this branch off the old parent's watch list. The new parent has to list it,
    // and be flagged up to its root, or moves above would no longer reach the watchers down here.
    if (watchedBelow_ && parent_) {
        parent_->watches_.AddChild(*this);
        parent_->MarkWatched();
    }
    // Needed even if no local value changes: under another parent the same numbers give another
    // world pose.
    MarkMoved();

    if (keep == Keep::WorldPose) {
        // The setters below work against the new parent, which is why they come after the link.
        // The z scale is kept as a local value.
        const Vec2 outer = parent ? parent->WorldScale() : Vec2(1, 1);
        SetLocalScale({DivideScale(pose.scale.x, outer.x, localScale_.x),
                       DivideScale(pose.scale.y, outer.y, localScale_.y), localScaleZ_});
        SetAngle(pose.angle);
        SetPosition({pose.matrix.origin, pose.z});
    }
    NotifyParentChanged();
    if (oldParent) oldParent->NotifyChildrenChanged();
    if (parent_) parent_->NotifyChildrenChanged();
    Stage::Get().Refresh(*this);
}

bool SceneObject::IsInside(Ref<SceneObject> ancestor) const {
    return ancestor == this || (parent_ && parent_->IsInside(ancestor));
}

Ref<SceneObject> SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range(Format("{0} has no child {1}", Path(), index));
    return children_[index].get();
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(child.get());
    return children;
}

// Each step uses up one name, and an empty rest means arrival, so "Body/" finds the same object as
// "Body". From a hand, "../Lamp" is a sibling named Lamp.
Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    if (path.empty()) return this;
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    if (name == ".") return Find(rest);
    if (name == "..") return parent_ ? parent_->Find(rest) : nullptr;
    for (const auto& child : children_) {
        if (child->name_ != name) continue;
        // Siblings may share a name: if the rest is not found below this one, the next is tried.
        if (const Ref<SceneObject> found = child->Find(rest)) return found;
    }
    return {};
}

// A pose binds each new clip's parts by name, breadth first: the queue keeps its room from search to search.
Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
    thread_local std::vector<const SceneObject*> queue;
    queue.assign(1, this);
    // Walked by index, because push_back() may move the queue's storage. The inner loop runs over
    // the object's own list, which does not change.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const auto& child : queue[i]->children_) {
            if (child->name_ == name) return child.get();
            queue.push_back(child.get());
        }
    }
    return {};
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    // With four siblings the last index is 3, which is also what the largest int of
    // SetAsLastSibling() becomes.
    index = Clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (dying_ || index == SiblingIndex()) return;
    // Detach() clears `parent_`, so it is put back by hand. The index counts places after the
    // removal: moving B to 2 in A, B, C, D gives A, C, B, D. The pose does not depend on the
    // order, so nothing is marked as moved.
    SceneObject* const parent = parent_;
    std::unique_ptr<SceneObject> self = Detach();
    parent_ = parent;
    siblings.insert(siblings.begin() + index, std::move(self));
    if (parent_ && watchedBelow_) parent_->watches_.AddChild(*this);
    if (parent_) parent_->NotifyChildrenChanged();
}

void SceneObject::DestroyChildren() {
    for (const auto& child : children_) Stage::Get().DestroyLater(child.get(), 0);
}

void SceneObject::SetPosition(Vec3 position) {
    // z takes no part in the matrix and simply adds up: a world z of 5 under a parent at 2 is a
    // local 3.
    if (parent_) position = {parent_->World().Inverse().Point(position.XY()), position.z - parent_->Pose().z};
    SetLocalPosition(position);
}

// A root needs no world pose for this, which spares a body's object working it out twice in every step.
void SceneObject::SetPosition2D(Vec2 position) {
    if (!parent_) return SetLocalPosition({position, localPosition_.z});
    SetPosition({position, Pose().z});
}

void SceneObject::SetAngle(float degrees) {
    // The reverse of the sum in RefreshPose(). Under a mirrored parent at 90 degrees, a world
    // angle of 120 gives a local -30, and 90 + (-30 * -1) is 120 again.
    SetLocalAngle(parent_ ? (degrees - parent_->Angle()) * Handedness(parent_->WorldScale()) : degrees);
}

void SceneObject::SetAngleAndPosition2D(float degrees, Vec2 position) {
    if (parent_) {
        SetAngle(degrees);
        return SetPosition2D(position);
    }
    const bool turned = std::exchange(localAngle_, degrees) != degrees;
    const Vec3 place{position, localPosition_.z};
    // Both values are stored before the one mark, so a watcher that reads the pose when told sees
    // the finished move.
    if ((std::exchange(localPosition_, place) != place) | turned) MarkMoved();
}

Component& SceneObject::AddComponent(const Class& type) {
    Component& component = TreeBuilder::NewComponent(*this, type);
    Stage::Get().SyncRunning(component);
    return component;
}

Ref<Component> SceneObject::GetComponent(std::string_view className) const {
    // An unknown class name leaves this null, and then no component matches.
    const Class* type = Class::Find(className);
    for (const auto& component : components_) {
        if (type && component->GetClass().IsA(*type->id)) return component.get();
    }
    return {};
}

bool SceneObject::CallMethod(std::string_view name, std::span<const Node> args) {
    bool called = false;
    // Runs over a snapshot of Refs, since a called method may add or destroy components. One that
    // is gone by its turn is passed over.
    for (const Ref<Component>& component : GetComponents<Component>()) {
        const Method* method = component ? component->GetClass().FindMethod(name) : nullptr;
        if (!method) continue;
        component->Guarded([&] { method->Invoke(component->Instance(), args, {.holder = this}); });
        called = true;
    }
    return called;
}

// What is returned or collected is the filter's pointer to the wanted type, not to the Component,
// so callers may cast it only to that type. Given a list, the result is always null, and so the
// recursion never stops early.
void* SceneObject::Search(Filter filter, Scope scope, Inactive inactive, std::vector<void*>* all) const {
    for (const auto& component : components_) {
        void* match = filter(component.get());
        if (match && !all) return match;
        if (match) all->push_back(match);
    }
    if (scope == Scope::Parents && parent_) return parent_->Search(filter, scope, inactive, all);
    if (scope != Scope::Children) return nullptr;
    // Own flags, not the hierarchy's, so that templates and hidden screens can be searched like live ones.
    for (const auto& child : children_) {
        if (inactive == Inactive::Skip && !child->activeSelf_) continue;
        if (void* match = child->Search(filter, scope, inactive, all)) return match;
    }
    return nullptr;
}

void* SceneObject::FindOwn(Filter filter) const {
    // The filter's address stands for the wanted type. A search that found nothing is remembered
    // as well, until the revision changes.
    if (lastFound_.filter != filter || lastFound_.revision != partsRevision_)
        lastFound_ = {filter, Search(filter, Scope::Self, Inactive::Include, nullptr), partsRevision_};
    return lastFound_.match;
}

SceneObject::Lineage SceneObject::LineageInRoot() const {
    Lineage lineage{this, 0};
    // The root's own count is left out: with a root moved at 9, an arm at 5 and a hand at 7, the
    // hand's lineage says 7, and still does after the root moves again. A root gives itself and 0.
    for (const SceneObject* object = this; object->parent_; object = object->parent_) {
        lineage.movedAt = std::max(lineage.movedAt, object->movedAt_);
        lineage.root = object->parent_;
    }
    return lineage;
}

void SceneObject::RefreshPose() const {
    static constexpr WorldPose kOrigin;
    // As Affine::From(localPosition_.XY(), localAngle_, localScale_) would make it, within its parent.
    const auto compose = [this](const WorldPose& outer) __attribute__((always_inline)) {
        // Sine and cosine are worked out only when the local angle differs from the one `heading_`
        // was made for.
        if (localAngle_ != headingOf_) {
            headingOf_ = localAngle_;
            heading_ = localAngle_ == 0 ? Vec2(1, 0) : Vec2::FromAngle(localAngle_);
        }
        const Affine local{heading_ * localScale_.x, heading_.Perpendicular() * localScale_.y, localPosition_.XY()};
        pose_.matrix = outer.matrix * local;
        pose_.scale = outer.scale * localScale_;
        pose_.angle = Repeat(outer.angle + localAngle_ * Handedness(outer.scale), 360);
        pose_.z = outer.z + localPosition_.z;
        // Stamped with the process's count, not the object's own. If parent and child carry the
        // same stamp, no move came between the two, and the child's pose holds.
        poseAt_ = moves;
        // From here on the next move is news again to the watchers.
        reported_ = false;
    };
    if (parent_) {
        // Reading the parent first brings the whole chain above up to date. If the root moved at 8
        // and this pose dates from 7, the refreshed stamps above are at least 8, and the test
        // below fails as it must.
        const WorldPose& outer = parent_->Pose();
        // A parent's pose that is newer than this one's means that something above has moved since.
        if (movedAt_ <= poseAt_ && parent_->poseAt_ <= poseAt_) return;
        return compose(outer);
    }
    // Most poses worked out are a root's, such as a body's object after each step. The origin's numbers are then
    // known where they are used, and the steps that leave every value as it is, to the bit, fall away.
    compose(kOrigin);
}

void SceneObject::MarkMoved() {
    // The count goes up before anyone is told, so that a watcher reading the pose gets a new one.
    movedAt_ = ++moves;
    ReportMoved();
}

void SceneObject::ReportMoved() {
    // Several moves without a read in between are reported once. Reading a pose further down reads
    // the ancestors' poses first, which arms this again for those that had moved.
    if (!watchedBelow_ || std::exchange(reported_, true)) return;
    const Watch* const watches = watches_.Data();
    const std::size_t watchers = watches_.Watchers();
    const std::size_t count = watches_.Size();
    for (std::size_t i = 0; i < watchers; ++i) watches[i].notice(watches[i].target);
    for (std::size_t i = watchers; i < count; ++i) static_cast<SceneObject*>(watches[i].target)->ReportMoved();
}

void SceneObject::AddWatcher(Component& component) {
    watches_.AddWatcher(component, component.GetClass().transformChanged);
    MarkWatched();
}

// Climbs until it meets an object already flagged, which its own parent already lists. For a new
// watcher on a hand, in an arm, in a flagged body, the arm lists the hand, the body lists the arm,
// and the climb ends. No child is listed twice.
void SceneObject::MarkWatched() {
    for (SceneObject* object = this; !std::exchange(object->watchedBelow_, true); object = object->parent_) {
        if (!object->parent_) return;
        object->parent_->watches_.AddChild(*object);
    }
}

void SceneObject::RemoveWatcher(const Component& component) {
    // `watchedBelow_` stays set, so a later report may come here and find nobody to tell.
    watches_.RemoveWatcher(component);
}

void SceneObject::Watches::AddWatcher(Component& component, void (*notice)(void*)) {
    // Goes in after the earlier watchers and before the children, and so keeps the two groups
    // apart that ReportMoved() tells by `watchers_` alone.
    Insert(watchers_++, {&component, notice});
}

void SceneObject::Watches::RemoveWatcher(const Component& component) {
    // Backwards, so that an erased entry shifts only those already looked at.
    for (std::size_t i = watchers_; i-- > 0;) {
        if (Data()[i].target != &component) continue;
        Erase(i);
        --watchers_;
    }
}

void SceneObject::Watches::AddChild(SceneObject& child) {
    Insert(Size(), {&child, nullptr});
}

void SceneObject::Watches::RemoveChild(const SceneObject& child) {
    for (std::size_t i = Size(); i-- > watchers_;) {
        if (Data()[i].target == &child) Erase(i);
    }
}

void SceneObject::Watches::Insert(std::size_t index, Watch watch) {
    if (!spilled_ && used_ < inPlace_.size()) {
        // Opens a gap from the back, as the ranges overlap: with two entries and index 1, the
        // second moves to place 2 before place 1 is written.
        std::copy_backward(inPlace_.begin() + index, inPlace_.begin() + used_, inPlace_.begin() + used_ + 1);
        inPlace_[index] = watch;
        ++used_;
        return;
    }
    // The fourth entry takes all of them to the heap in the same order, so `index` still fits.
    // From then on `used_` no longer counts.
    if (!spilled_) spilled_ = std::make_unique<std::vector<Watch>>(inPlace_.begin(), inPlace_.begin() + used_);
    spilled_->insert(spilled_->begin() + static_cast<std::ptrdiff_t>(index), watch);
}

void SceneObject::Watches::Erase(std::size_t index) {
    if (spilled_) {
        spilled_->erase(spilled_->begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    std::copy(inPlace_.begin() + index + 1, inPlace_.begin() + used_, inPlace_.begin() + index);
    --used_;
}

void SceneObject::NotifyParentChanged() {
    Notify(*this, &Component::OnParentChanged);
    // The whole subtree is told, parents before children, since each of them has a new ancestor.
    for (const auto& child : children_) child->NotifyParentChanged();
}

void SceneObject::NotifyChildrenChanged() {
    // Raised before the callbacks, so that a search made in one does not get a remembered result.
    // A dying object tells nobody, but its revision still changes.
    ++partsRevision_;
    if (!dying_) Notify(*this, &Component::OnChildrenChanged);
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    // The list that owns this object: its parent's children, or for a topmost object the stage's
    // templates or roots.
    return parent_ ? parent_->children_ : isTemplate_ ? Stage::Get().Templates() : Stage::Get().Roots();
}

// The caller gets the only ownership and must put it into a list again, or the object dies with
// the pointer. `parent_` is cleared last, because finding the list, the place and the watch entry
// all depend on it. Notices are left to the caller.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = Siblings();
    const auto place = siblings.begin() + SiblingIndex();
    // Moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<SceneObject> self = std::move(*place);
    siblings.erase(place);
    if (parent_) ++parent_->partsRevision_;
    if (parent_ && watchedBelow_) parent_->watches_.RemoveChild(*this);
    parent_ = nullptr;
    return self;
}

}  // namespace gloam
