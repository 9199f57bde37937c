/*
 * Writes rows of items as tables separated by semicolons, and reads a little of one back into the
 * log. CreateFile takes both the headings and the file's name from the first row, so the rows of
 * one call must be of one kind. GetData builds the file's name from the enumerator instead, and
 * reports a missing folder or file as an error.
 */
#include "game/ui/csv_manager.h"

#include "platform/common/files.h"
#include "platform/common/log.h"
#include "platform/common/text.h"
#include "platform/reflect/enumeration.h"
#include "platform/scene/app.h"

namespace gloam {
namespace {

std::string FileName(std::string_view fileID) {
    return Format("DB_{0}.csv", fileID);
}

std::string Line(std::vector<std::string> fields) {
    for (std::string& field : fields) {
        // Quotes inside a quoted field are doubled: `a;"b"` becomes `"a;""b"""`.
        if (field.find_first_of(";\"\r\n") != std::string::npos) field = '"' + text::Replace(field, "\"", "\"\"") + '"';
    }
    return text::Join(fields, ";") + "\n";
}

}  // namespace

REFLECT_ENUM(SheetsData::DbTypes, EqWeapons);

// clang-format off
std::vector<std::string> SheetsData::Items_Weapon::GetHeaders() const {
    return {"ID", "_LocalizedTitle", "Price_Gold", "Price_Gems", "_CalcPrice",
            "Durability", "AttackSpeed", "CritChance", "DmgPhys_min", "DmgPhys_max",
            "DmgPhys_type", "DmgMagic", "DmgFire", "DmgBolt", "DmgLight", "DmgDark",
            "_ResultDamage", "_AverageDamage", "Effects"};
}

// Values meet their headings by position alone, nineteen in each list, so a column added to one
// needs the same place in the other. Effects are joined by line breaks, which makes Line quote
// that field when there are several.
std::vector<std::string> SheetsData::Items_Weapon::GetData() const {
    return {ID, LocID, ToText(Price_gold), ToText(Price_gems), "",
            ToText(Durability), ToText(AttackSpeed), ToText(CritChance), ToText(Dmg_phys_min), ToText(Dmg_phys_max),
            "", "", "", "", "", "",
            Format("{0}-{1}", Dmg_phys_min, Dmg_phys_max), ToText((Dmg_phys_min + Dmg_phys_max) / 2),
            text::Join(DefaultEffects, "\n")};
}
// clang-format on

std::string CSVManager::GetDirectoryPath() {
    return App::Options().dataFolder + "/_CSV_Databases";
}

std::string CSVManager::GetFilePath(std::string_view fileID) {
    return GetDirectoryPath() + "/" + FileName(fileID);
}

void CSVManager::VerifyDirectory() {
    files::MakeFolder(GetDirectoryPath());
}

void CSVManager::CreateFile(const std::vector<const SheetsData::CsvObj*>& items) {
    VerifyDirectory();
    // The folder is made even when there is nothing to write, but front() needs at least one row.
    if (items.empty()) return;
    std::string table = Line(items.front()->GetHeaders());
    for (const SheetsData::CsvObj* row : items) table += Line(row->GetData());
    files::WriteText(GetFilePath(items.front()->GetObjectType()), table);
}

void CSVManager::GetData(SheetsData::DbTypes type) {
    const std::string folder = GetDirectoryPath();
    const std::string table = EnumName(type);
    if (!files::Exists(folder)) return Log::Error("GetCSV ERROR! Directory '{0}' not found!", folder);
    if (!files::Exists(GetFilePath(table))) {
        return Log::Error("GetCSV ERROR! File '{0}' not found at '{1}'!", FileName(table), folder);
    }
    const std::vector<std::string> lines = text::Split(files::ReadText(GetFilePath(table)), '\n');
    if (lines.size() > 1) Log::Info("<color=orange>Get Data: \n{0}</color>", text::Split(lines[1], ';').front());
}

}  // namespace gloam
