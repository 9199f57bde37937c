/*
 * Connects map titles with files in one folder, and maps with their stored bytes. PathOf leads
 * from a title to a path and GetFileNameFromPath leads back. Write turns a map into JSON and then
 * into bytes; Read undoes this in reverse order and parses the text with the given palette.
 */
#include "game/editor/map_files.h"

#include <filesystem>

#include "game/core/object_serialization_extension.h"
#include "platform/common/files.h"
#include "platform/common/text.h"
#include "platform/reflect/json.h"
#include "platform/scene/app.h"

namespace gloam {

namespace map_files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBackupPrefix = "_backup";
constexpr int kLoggedCharacters = 200;  // A large map runs to half a megabyte.
// 16 MiB, or 16,777,216 bytes.
constexpr std::uintmax_t kLargestFile = 16 << 20;

}  // namespace

std::string Folder() {
    return App::Options().dataFolder + "/GloamDelvers Data/CustomMaps/";
}

std::string PathOf(std::string_view title) {
    return Format("{0}{1}{2}", Folder(), title, kExtension);
}

std::string BackupTitle(int number) {
    return Format("{0}{1}", kBackupPrefix, number);
}

bool IsBackupTitle(std::string_view title) {
    // Case is ignored, so "_Backup2" counts too, while "_backups" does not because no number
    // follows. The prefix test must come first: substr throws if the title is shorter than the
    // prefix.
    return text::ToLower(title).starts_with(kBackupPrefix) && ParseInt(title.substr(kBackupPrefix.size()));
}

bool IsPlainTitle(std::string_view title) {
    // The letter is taken as unsigned because bytes of non-ASCII UTF-8 text can be negative as
    // char, and would then pass for control characters.
    return std::ranges::none_of(title,
                                [](unsigned char letter) { return letter < ' ' || letter == '/' || letter == '\\'; });
}

std::string GetFileNameFromPath(std::string_view path, bool withExtension) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    return withExtension ? std::string(name) : text::Replace(name, kExtension, "");
}

std::vector<std::string> List() {
    std::vector<std::string> paths;
    std::error_code failure;
    fs::recursive_directory_iterator entry(Folder(), fs::directory_options::skip_permission_denied, failure);
    // A missing folder gives an empty list, and an error on the way ends the walk with the paths
    // found so far.
    for (; !failure && entry != fs::recursive_directory_iterator(); entry.increment(failure)) {
        // Kept apart from `failure`, so one entry that cannot be examined is skipped without
        // ending the walk.
        std::error_code unreadable;
        if (entry->path().extension() == kExtension && entry->is_regular_file(unreadable))
            paths.push_back(entry->path());
    }
    // Directory iteration has no defined order.
    std::ranges::sort(paths);
    return paths;
}

GloamDelversMap Read(const std::string& path, const TilePalette& palette) {
    std::error_code failure;
    // On error file_size returns the largest possible number, so `failure` has to be checked as
    // well. A missing file then goes on to files::Read instead of being called too large.
    if (fs::file_size(path, failure) > kLargestFile && !failure) throw DataError("it is too large");
    return GloamDelversMap::Parse(ObjectSerializationExtension::Deserialize<std::string>(files::Read(path)), palette);
}

void Write(const std::string& path, const GloamDelversMap& map) {
    const std::string json = ToJson(map);
    Log::Info("Try write json: {0}", text::Substring(json, 0, kLoggedCharacters));
    files::Write(path, ObjectSerializationExtension::SerializeToByteArray(json));
}

}  // namespace map_files

}  // namespace gloam
