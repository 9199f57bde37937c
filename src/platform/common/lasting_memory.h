// Memory for what is made once and then kept for good: the content library's assets and templates, the texts read,
// the store's entries. Much of it is first made while a floor is played, when the general heap would cut it from
// among the floor's own memory; once the floor has gone, each such piece keeps resident a page that holds little else,
// and over a long run those pages add up. So while a `LastingMemory` lives on a thread, what that thread allocates
// comes from a region of its own, where what lasts lies together.
#pragma once

#include <cstddef>

namespace gloam {

class LastingMemory {
public:
    // Scopes nest: what is allocated until the outermost ends lasts.
    LastingMemory();
    ~LastingMemory();
    LastingMemory(const LastingMemory&) = delete;

    // Inside a lasting scope, for work that is done meanwhile and does not last: what it allocates goes to the
    // general heap again.
    class Aside {
    public:
        Aside();
        ~Aside();
        Aside(const Aside&) = delete;

    private:
        int depth_;
    };

    // A lasting scope lives on this thread.
    static bool Active();
    // Null when the size is too large for the region, which then comes from the general heap; also when the build
    // does not use the region.
    static void* Allocate(std::size_t size);
    static bool Holds(const void* address);
    // Takes only what Allocate gave; from any thread.
    static void Free(void* address);
    // What the region has cut into blocks so far, in use or free.
    static std::size_t CutBytes();
    // Of that, the blocks in use.
    static std::size_t BytesInUse();
};

}  // namespace gloam
