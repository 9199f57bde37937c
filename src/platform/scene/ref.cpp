#include "platform/scene/ref.h"

#include <deque>
#include <utility>
#include <vector>

#include "platform/reflect/type_name.h"

namespace gloam {
namespace {

struct SlotPool {
    std::deque<detail::Slot> all;
    std::vector<detail::Slot*> vacant;
    std::uint64_t lastId = 0;
};

// Never destroyed: static Refs may be tested until the process ends.
SlotPool& Pool() {
    static SlotPool& pool = *new SlotPool;
    return pool;
}

}  // namespace

void detail::ThrowEmptyReference(const std::type_info& handle) {
    throw EmptyReferenceError("used an empty " + TypeName(handle));
}

Object::Object() : id_(++Pool().lastId) {
    SlotPool& pool = Pool();
    if (pool.vacant.empty()) pool.vacant.push_back(&pool.all.emplace_back());
    slot_ = pool.vacant.back();
    pool.vacant.pop_back();
    slot_->object = this;
}

Object::~Object() {
    Expire();
}

void Object::Expire() {
    if (slot_ == &detail::emptySlot) return;
    slot_->object = nullptr;
    ++slot_->generation;
    Pool().vacant.push_back(std::exchange(slot_, &detail::emptySlot));
}

}  // namespace gloam
