// Where custom maps are kept, what they may be called, and how they are read and written.
#pragma once

#include "game/editor/gloam_delvers_map.h"

namespace gloam {

namespace map_files {

inline constexpr std::string_view kExtension = ".dvp";

// Ends in a slash.
std::string Folder();
std::string PathOf(std::string_view title);
std::string BackupTitle(int number);
bool IsBackupTitle(std::string_view title);
// Whether the title names a file in the maps folder itself.
bool IsPlainTitle(std::string_view title);
std::string GetFileNameFromPath(std::string_view path, bool withExtension);
// The paths of the maps in the folder and below it.
std::vector<std::string> List();

// Both throw FileError, and reading also DataError. A failed write leaves the older file as it was.
GloamDelversMap Read(const std::string& path, const TilePalette& palette);
void Write(const std::string& path, const GloamDelversMap& map);

}  // namespace map_files

}  // namespace gloam
