// Checks the log that a database in write-ahead mode keeps beside its file. SQLite stops reading the log at the first
// frame whose checksum fails and takes what follows for the remains of an earlier log, so one damaged byte there would
// silently undo every transaction from that frame on. This finds such a frame before SQLite reads the log.
#pragma once

#include <filesystem>
#include <string>

namespace gloam::sql {

// Empty when every whole frame of the log is sound (a missing or empty log is), else what is wrong. A frame cut
// short at the end is what a process killed while writing leaves, and never held a finished transaction.
std::string CheckWriteAheadLog(const std::filesystem::path& log);

}  // namespace gloam::sql
