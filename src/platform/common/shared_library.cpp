/*
 * Opens the library in the constructor and throws on failure, so an object that exists holds a
 * usable handle for Address to search. No destructor closes it.
 */
#include "platform/common/shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace gloam {
namespace {

std::string LoaderReason() {
    const char* reason = dlerror();
    return reason ? reason : "no reason given";
}

}  // namespace

SharedLibrary::SharedLibrary(std::string file, std::string purpose)
    : file_(std::move(file)), purpose_(std::move(purpose)), handle_(dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
        throw LibraryMissing("The " + purpose_ + " library " + file_ + " cannot be loaded (" + LoaderReason() +
                             "): install the package that provides it");
    }
}

void* SharedLibrary::Address(const char* name) const {
    // Clears any error left by an earlier call, so that LoaderReason reports on this lookup alone.
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address) {
        throw LibraryMissing("The " + purpose_ + " library " + file_ + " has no " + name + " (" + LoaderReason() +
                             "): it is another version than the game was built for");
    }
    return address;
}

}  // namespace gloam
