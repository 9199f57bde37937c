// What the process holds in memory, as the system counts its pages and as the allocators count their blocks: the one
// says what the machine gives the game, the other what the game itself keeps, apart from what an allocator keeps
// around it.
#pragma once

#include <cstddef>

namespace gloam {

struct MemoryUse {
    // All resident pages, and of them the anonymous ones, the program's own; the rest are pages of files (its code,
    // its libraries, the pack), which the system maps and takes back as it likes.
    std::size_t resident = 0;
    std::size_t anonymous = 0;
    // The blocks in use, as their allocators count them: the general heap's (with their headers), the lasting
    // region's and the scene pools'. Under the address sanitizer, the bytes that were asked for.
    std::size_t heapInUse = 0;
    // Under the address sanitizer, what it keeps for itself in the anonymous part: the pages of its shadow, which
    // marks every byte of the heap that was ever used, and what its allocator has mapped (the blocks in use, those that
    // it holds back for a while once freed, and its free room). Else 0.
    std::size_t sanitizerShadow = 0;
    std::size_t sanitizerHeap = 0;

    // The build's allocators are watched by the address sanitizer.
    static bool Sanitized();
    static MemoryUse Read();
};

}  // namespace gloam
