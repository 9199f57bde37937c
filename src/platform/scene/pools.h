// Memory for scene objects and components. Blocks of one size are cut one after another from large slabs, so that the
// components of one class (nearly every class has a size of its own) lie together in the order they were made, and a
// pass of the loop over them reads memory in order, which the processor fetches ahead. A block whose size is a whole
// number of cache lines starts on a line.
#pragma once

#include <cstddef>

namespace gloam::pools {

// Sizes above this come from the general heap.
inline constexpr std::size_t kLargest = 4096;

void* ForObject(std::size_t size);
void FreeObject(void* address, std::size_t size);
void* ForComponent(std::size_t size);
void FreeComponent(void* address, std::size_t size);

// Slabs are mapped from the system by themselves. This unmaps those in which no block is in use and lets the system
// take back the pages of the others that hold only free blocks. Between scenes nearly every slab is free: kept, they
// would hold, for good, room for the largest scene ever made.
void GiveBackEmptySlabs();
// What the slabs of both families have mapped.
std::size_t SlabBytes();
// Of that, the blocks in use.
std::size_t BytesInUse();

}  // namespace gloam::pools
