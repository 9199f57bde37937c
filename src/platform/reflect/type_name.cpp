/*
 * Demangles a type's name and drops its gloam:: qualifiers.
 */
#include "platform/reflect/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/common/text.h"

namespace gloam {

std::string TypeName(const std::type_info& id) {
    // The demangler allocates with malloc, hence free; on failure it returns null and the raw name
    // serves.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(id.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return text::Replace(name ? name.get() : id.name(), "gloam::", "");
}

}  // namespace gloam
