// The templates that can become entities. Peers name one by its place in the list, counted from 1, so a new one
// goes at the end.
#pragma once

#include "platform/replication/net_name_table.h"

namespace gloam {

const NetNameTable& NetTemplates();

}  // namespace gloam
