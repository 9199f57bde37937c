// A developer's export of item tables, as semicolon-separated files for a spreadsheet.
#pragma once

#include <string>
#include <vector>

namespace gloam {
namespace SheetsData {

enum class DbTypes { EqWeapons };

struct CsvObj {
    std::string ID, LocID;

    virtual ~CsvObj() = default;
    virtual std::vector<std::string> GetHeaders() const { return {"ID", "_LocalizedTitle"}; }
    virtual std::vector<std::string> GetData() const { return {ID, LocID}; }
    virtual std::string GetObjectType() const { return "ITEMS"; }
};

struct Item : CsvObj {
    int Price_gold = 0, Price_gems = 0;
};

struct Equipment : Item {
    int Durability = 0;
    std::vector<std::string> DefaultEffects;
};

struct Items_Weapon : Equipment {
    float Dmg_phys_min = 0, Dmg_phys_max = 0;
    int AttackSpeed = 0;
    float CritChance = 0;

    std::vector<std::string> GetHeaders() const override;
    std::vector<std::string> GetData() const override;
    std::string GetObjectType() const override { return "EqWeapons"; }
};

}  // namespace SheetsData

class CSVManager {
public:
    CSVManager() = delete;

    // The first row names the file and its columns; without rows nothing is written. Throws FileError.
    static void CreateFile(const std::vector<const SheetsData::CsvObj*>& items);
    // Logs the first field of the first row, to show that the file reads back.
    static void GetData(SheetsData::DbTypes type);

    static std::string GetDirectoryPath();
    static std::string GetFilePath(std::string_view fileID);
    static void VerifyDirectory();
};

}  // namespace gloam
