// A shared library that is opened when a program first needs it, rather than linked: what a program may never use
// then costs its start nothing. Failures throw LibraryMissing, whose text names the library, the call and the reason.
// Once opened, a library stays for the life of the process, since what it made may outlive whoever opened it.
#pragma once

#include <stdexcept>
#include <string>

namespace gloam {

struct LibraryMissing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SharedLibrary {
public:
    // `purpose` says in a few words what the library is for, so that the error tells a player what to install.
    SharedLibrary(std::string file, std::string purpose);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The library's function of that name, given the type of the declaration in the library's own header:
    // `library.Function<decltype(fluid_synth_cc)>("fluid_synth_cc")`.
    template <class Declared>
    Declared* Function(const char* name) const {
        return reinterpret_cast<Declared*>(Address(name));
    }

    const std::string& File() const { return file_; }

private:
    void* Address(const char* name) const;

    std::string file_;
    std::string purpose_;
    void* handle_;
};

// One `Calls` for the process, a struct that holds a SharedLibrary and the functions it needs of it, made on the first
// call. Throws LibraryMissing, and again at the next call, while the library cannot be loaded.
template <class Calls>
const Calls& OpenedOnce() {
    static const Calls calls;
    return calls;
}

}  // namespace gloam

// In a struct with a SharedLibrary member `library`: declares a member `name` that holds the library's function of that
// name, found when the struct is made. A struct lists them all in a macro of its own, as
// `#define SOUND_CALLS(CALL) CALL(open_sound) CALL(close_sound)`, and expands `SOUND_CALLS(GLOAM_LIBRARY_FUNCTION)`.
#define GLOAM_LIBRARY_FUNCTION(name) decltype(&::name) name = library.Function<decltype(::name)>(#name);
