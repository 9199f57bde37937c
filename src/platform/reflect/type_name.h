// The readable name of a C++ type, for messages.
#pragma once

#include <string>
#include <typeinfo>

namespace gloam {

std::string TypeName(const std::type_info& id);

}  // namespace gloam
