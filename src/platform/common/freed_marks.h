// Marks on the blocks that the game's own allocators take back (the lasting region and the scene pools), which no
// sanitizer watches: in the builds that keep assertions a freed block is filled with a mark, so that a block freed
// twice, or written after it was freed, stops the program where it is found, with what was found, rather than
// corrupting whatever takes the block next. A read after the free meets the mark, which is no address that can be
// followed. The sanitizer builds keep those allocators off and watch the general heap instead.
#pragma once

#include <cstddef>

namespace gloam::freed_marks {

#ifdef NDEBUG
inline constexpr bool kOn = false;
#else
inline constexpr bool kOn = true;
#endif

inline constexpr unsigned char kMark = 0xdb;

void Mark(void* block, std::size_t size);
// The whole block holds the mark.
bool Marked(const void* block, std::size_t size);
// The same, where a page of the block may have been given back to the system meanwhile, which returns it filled with
// zeros: a page's share of the block may be all zeros instead.
bool MarkedOrGivenBack(const void* block, std::size_t size);
// Tells what was found at the block, and ends the program.
[[noreturn]] void Fail(const char* allocator, const char* fault, const void* block, std::size_t size);

}  // namespace gloam::freed_marks
