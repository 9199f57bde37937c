/*
 * Fills freed blocks with a known byte and later checks that it is still there, so that a stray
 * write shows up as a changed byte. The checks just answer; the allocator that asks decides
 * whether to call Fail, which does not return.
 */
#include "platform/common/freed_marks.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gloam::freed_marks {

void Mark(void* block, std::size_t size) {
    std::memset(block, kMark, size);
}

bool Marked(const void* block, std::size_t size) {
    const auto* const bytes = static_cast<const unsigned char*>(block);
    return std::all_of(bytes, bytes + size, [](unsigned char byte) { return byte == kMark; });
}

bool MarkedOrGivenBack(const void* block, std::size_t size) {
    static const auto kPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto* const bytes = static_cast<const unsigned char*>(block);
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    for (std::size_t from = 0; from < size;) {
        // The end of the current page's share, counted from the block's start. With pages of 4096
        // bytes, a block of 300 at address 4000 is checked as 0 to 96 and 96 to 300.
        const std::size_t to = std::min<std::size_t>(size, (start + from) / kPage * kPage + kPage - start);
        const unsigned char first = bytes[from];
        if (first != kMark && first != 0) return false;
        // A share must be all mark or all zeros; a mix means that something wrote to it.
        if (std::any_of(bytes + from, bytes + to, [&](unsigned char byte) { return byte != first; })) return false;
        from = to;
    }
    return true;
}

// Nothing is allocated here: the heap may be what is broken.
void Fail(const char* allocator, const char* fault, const void* block, std::size_t size) {
    // The fault completes the sentence, so callers pass a phrase that starts with its verb.
    std::fprintf(stderr, "error: %s: the block of %zu bytes at %p %s\n", allocator, size, block, fault);
    std::fflush(stderr);
    std::abort();
}

}  // namespace gloam::freed_marks
