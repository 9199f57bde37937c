/*
 * Holds replicated values and decides when a write counts as a change. Each property enters itself
 * in the table of its root object as it is constructed. A local write passes the ownership check,
 * is limited to the row's range, is compared with the old value and then reported through
 * OnChanged(). A received value skips the ownership check and the report, and its caller gets the
 * result of the comparison instead. Transforms add a bound scene object, which Capture() reads and
 * Show() moves.
 */
#include "platform/replication/net_property.h"

#include "platform/common/format.h"
#include "platform/replication/net_codec.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

constexpr int kLowestPriority = 1;
constexpr int kHighestPriority = 100;
constexpr float kSameVectorSqrDistance = 1e-10f;

NetValue ZeroOf(NetKind kind) {
    switch (kind) {
        case NetKind::boolean: return false;
        case NetKind::integer:
        case NetKind::trigger: return 0;
        case NetKind::real: return 0.f;
        case NetKind::vector: return Vec3();
        case NetKind::text: return std::string();
        case NetKind::color: return colors::kClear;
        case NetKind::transform: return NetPose();
        case NetKind::entity: return NetId();
        case NetKind::token: return NetTokenPtr();
    }
    return {};
}

// Brings a value into its row's range.
struct Limiter {
    const NetRange& range;

    void operator()(int& value) const { value = Clamp(value, TruncateToInt(range.min), TruncateToInt(range.max)); }
    // NaN has to go first, since comparisons with it are false and a clamp could let it through.
    void operator()(float& value) const { value = Clamp(std::isnan(value) ? 0 : value, range.min, range.max); }
    void operator()(Vec3& value) const {
        (*this)(value.x);
        (*this)(value.y);
    }
    // Rounds each channel to a byte, so 0.25 becomes 64 (from 63.75), and colours that round to
    // the same bytes count as equal.
    void operator()(Color& value) const {
        const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
        value = Color::FromBytes(byte(value.r), byte(value.g), byte(value.b), byte(value.a));
    }
    void operator()(auto&) const {}
};

// Both values must be of the same kind. Vectors closer than about 0.00001 count as equal: a step
// of 0.000001 along x gives 1e-12, below the limit.
bool Differs(const NetValue& a, const NetValue& b) {
    if (const Vec3* vector = std::get_if<Vec3>(&a)) {
        return SqrDistance(*vector, std::get<Vec3>(b)) >= kSameVectorSqrDistance;
    }
    return a != b;
}

}  // namespace

NetProperty* NetObject::FindProperty(std::string_view path) const {
    const auto found = std::ranges::find_if(properties_, [&](const NetProperty* each) { return each->HasPath(path); });
    return found == properties_.end() ? nullptr : *found;
}

void NetObject::Reset() {
    for (NetProperty* property : properties_) property->Reset();
}

// The index is taken before the property is added, so it equals its place in the table. Members
// are constructed in declaration order, which therefore fixes the indices. A property without an
// element number takes its group's: inside the third group of an array it is 2.
NetProperty::NetProperty(NetGroup* group, const NetRow& row, int element)
    : group_(*group),
      row_(row),
      index_(static_cast<int>(Object().properties_.size())),
      element_(element >= 0 ? element : group->element_),
      value_(ZeroOf(row.kind)) {
    Object().properties_.push_back(this);
}

int NetProperty::Priority() const {
    return Clamp(row_.priority, kLowestPriority, kHighestPriority);
}

// Only the innermost group counts. For "Oil" in group "Lamp", both "Lamp" and "Lamp.Oil" match,
// but "Oil" and "Lamps" do not.
bool NetProperty::HasPath(std::string_view path) const {
    const std::string_view group = group_.name_;
    if (group.empty()) return path == row_.name;
    if (!path.starts_with(group)) return false;
    path.remove_prefix(group.size());
    return path.empty() || (path.front() == '.' && path.substr(1) == row_.name);
}

// A wrong kind throws even where the write would be ignored. Limiting comes before comparing: with
// a range of 0 to 100, writing 150 and then 120 stores 100 twice, and the second is no change.
// WasWritten() becomes true either way.
void NetProperty::Write(NetValue value) {
    if (value.index() != value_.index()) throw std::logic_error(Format("Wrong kind of value for {0}", row_.name));
    if (!IsWritable()) return;
    std::visit(Limiter{row_.range}, value);
    const bool changed = Differs(value, value_);
    value_ = std::move(value);
    written_ = true;
    if (changed) Object().OnChanged(*this);
}

void NetProperty::WriteText(std::string_view text) {
    if (!IsWritable()) return;
    std::string& stored = std::get<std::string>(value_);
    // Address and length are enough to recognise the stored text handed back, without comparing
    // characters. Writing an empty text over an empty one also returns here and leaves
    // WasWritten() as it was.
    if (text.size() == stored.size() && (text.empty() || text.data() == stored.data())) return;
    stored.assign(text);
    written_ = true;
    Object().OnChanged(*this);
}

bool NetProperty::Receive(NetValue value) {
    // Zero is what an event carries where its sender wrote nothing, so it passes even outside the range.
    if (value != ZeroOf(row_.kind)) std::visit(Limiter{row_.range}, value);
    const bool changed = Differs(value, value_);
    value_ = std::move(value);
    written_ = true;
    return changed;
}

void NetProperty::Reset() {
    value_ = ZeroOf(row_.kind);
    written_ = false;
}

Ref<NetEntity> NetField<Ref<NetEntity>>::operator()() const {
    return Network::FindEntity(std::get<NetId>(Value()));
}

void NetField<Ref<NetEntity>>::operator=(Ref<NetEntity> entity) {
    Write(entity && entity->IsAttached() ? entity->Id() : NetId());
}

// On a copy that has received nothing yet, the object stays where it is instead of jumping to the
// zero pose.
void NetTransform::Bind(Ref<SceneObject> object) {
    target_ = object;
    if (IsWritable()) {
        Capture();
    } else if (WasWritten()) {
        Show((*this)());
    }
}

void NetTransform::Teleport(Vec3 position) {
    if (!target_) return;
    if (Row().space == NetSpace::local) {
        target_->SetLocalPosition(position);
    } else {
        target_->SetPosition(position);
    }
    // The object has to be moved first, because Capture() reads the pose from it. On a copy,
    // Write() ignores the result.
    Capture(true);
}

void NetTransform::Capture(bool jumped) {
    if (!target_) return;
    // Without a jump the old count is carried over, as any other number would look like a
    // teleport. It wraps to 0 after the highest value that fits in kJumpBits.
    const int jumps = ((*this)().jumps + jumped) % (1 << wire::kJumpBits);
    const NetPose pose = Row().space == NetSpace::local
                             ? NetPose{target_->LocalPosition(), target_->LocalAngle(), jumps}
                             : NetPose{target_->Position(), target_->Angle(), jumps};
    // Poses are compared exactly, so movement that AsReceived() maps to the same pose is not
    // reported as a change.
    Write(wire::AsReceived(pose, Row()));
}

// What does not travel keeps its local value. An object already in place is not touched, so that its body can sleep.
void NetTransform::Show(const NetPose& pose) const {
    if (!target_) return;
    SceneObject& object = *target_;
    const bool local = Row().space == NetSpace::local;
    const Vec3 shown = local ? object.LocalPosition() : object.Position();
    const Vec3 wanted(pose.position.XY(), Row().z.bits > 0 ? pose.position.z : shown.z);
    if (wanted != shown) local ? object.SetLocalPosition(wanted) : object.SetPosition(wanted);
    if (Row().angle.bits == 0 || pose.angle == (local ? object.LocalAngle() : object.Angle())) return;
    local ? object.SetLocalAngle(pose.angle) : object.SetAngle(pose.angle);
}

// Dropping the target keeps a reused object from reading or moving the scene object of its
// previous user.
void NetTransform::Reset() {
    NetProperty::Reset();
    Unbind();
}

void NetAnimatedTrigger::AddCallback(std::function<void()> callback) {
    // Only a NetState takes callbacks; in any other NetObject the cast throws std::bad_cast.
    dynamic_cast<NetState&>(Object()).AddCallback(Row().name, std::move(callback));
}

void NetAnimatedTrigger::RecordFiring() {
    Write(((*this)() + 1) % (1 << wire::kFiringBits));
}

}  // namespace gloam
