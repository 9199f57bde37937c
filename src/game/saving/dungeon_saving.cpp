// The four stored texts of a snapshot, and the files that held them in older versions.
#include "game/saving/dungeon_saving.h"

#include "game/core/file_based_prefs.h"
#include "game/core/json_helper.h"
#include "platform/common/files.h"
#include "platform/scene/app.h"

namespace gloam {

REFLECT(DungeonSaving, Component) {}

namespace {

using Prefs = FileBasedPrefs;

// In the order of the old files' numbers.
enum Text { kRecord, kObjects, kCreatures, kBags };
constexpr std::array kTexts{kRecord, kObjects, kCreatures, kBags};

// Where one kind of snapshot is kept.
struct Shelf {
    // Both prefixes lead to four places each. For the floor, `kObjects` has the key
    // "dungData_objData" and the old file "_data1.json".
    std::string_view keyPrefix;
    std::string_view filePrefix;

    std::string Key(Text text) const {
        constexpr std::array kSuffixes{"data", "objData", "mobsData", "invData"};
        return Format("{0}_{1}", keyPrefix, kSuffixes[text]);
    }
    std::string Get(Text text) const { return Prefs::GetString(Key(text)); }
    std::string OldFile(Text text) const {
        return Format("{0}/data/{1}{2}.json", App::Options().dataFolder, filePrefix, text);
    }

    // A snapshot counts as present only with all four texts, so one that was partly written or
    // partly cleared is treated as missing.
    bool IsFilled() const {
        return std::ranges::none_of(kTexts, [this](Text text) { return Get(text).empty(); });
    }
    bool HasOldFiles() const {
        return std::ranges::all_of(kTexts, [this](Text text) { return files::Exists(OldFile(text)); });
    }
    void RemoveOldFiles() const {
        if (!HasOldFiles()) return;
        try {
            // If a removal fails midway, the remaining files are ignored from then on, because
            // `HasOldFiles` asks for all four.
            for (const Text text : kTexts) files::Remove(OldFile(text));
        } catch (const FileError& failure) {
            Log::Warning(failure.what());
        }
    }
    void Clear() const {
        // The old files go first, since a later import would otherwise bring the cleared snapshot
        // back.
        RemoveOldFiles();
        for (const Text text : {kObjects, kCreatures, kBags, kRecord}) Prefs::SetString(Key(text), "");
    }

    // All four are read before any is stored, and the files go only once the store is on disk.
    void ImportOldFiles() const {
        if (!HasOldFiles()) return;
        std::array<std::string, kTexts.size()> texts;
        try {
            for (const Text text : kTexts) texts[text] = files::ReadText(OldFile(text));
        } catch (const FileError& failure) {
            // Nothing has been stored yet, so the shelf keeps what it had.
            return Log::Warning(failure.what());
        }
        for (const Text text : kTexts) Prefs::SetString(Key(text), texts[text]);
        // When the save to disk fails, the files stay and the next call imports them again.
        if (Prefs::ManualySave()) RemoveOldFiles();
    }
};

constexpr Shelf kFloorShelf{"dungData", "_data"};
constexpr Shelf kStaticShelf{"staticData", "_dataStatic"};

}  // namespace

bool DungeonSaving::HasSavePrefs() {
    return kFloorShelf.IsFilled();
}

bool DungeonSaving::HasStaticPrefs() {
    return kStaticShelf.IsFilled();
}

void DungeonSaving::RemoveSaves() {
    kFloorShelf.Clear();
}

void DungeonSaving::RemoveStaticSaves() {
    kStaticShelf.Clear();
}

std::string DungeonSaving::SceneToResume() {
    std::string stored = Prefs::GetString("loc");
    // The record is consulted only when there is a complete floor snapshot and no complete static
    // one.
    if (!HasSavePrefs() || HasStaticPrefs()) return stored;
    try {
        const Dung record = FromJson<Dung>(kFloorShelf.Get(kRecord));
        return !record.fullSaving && Scene::Exists(record.sceneName) ? record.sceneName : stored;
    } catch (const DataError&) {
        return stored;  // The floor reports the damage when it is entered.
    }
}

bool DungeonSaving::HaveSave() {
    return kFloorShelf.HasOldFiles();
}

bool DungeonSaving::HaveStaticSave() {
    return kStaticShelf.HasOldFiles();
}

// Reads the record alone, from the static location's file 0, without the other three texts.
// Failures to read or parse it pass to the caller.
Dung DungeonSaving::GetDungFromFile() {
    return FromJson<Dung>(files::ReadText(kStaticShelf.OldFile(kRecord)));
}

// The two shelves are independent: a failure in the first is logged and the second is still
// imported.
void DungeonSaving::RewriteFromFileToPrefs() {
    kFloorShelf.ImportOldFiles();
    kStaticShelf.ImportOldFiles();
}

void DungeonSaving::Store(Kind kind) const {
    const Shelf& shelf = kind == Kind::floor ? kFloorShelf : kStaticShelf;
    Prefs::SetString(shelf.Key(kObjects), JsonHelper::ToJson(DO));
    Prefs::SetString(shelf.Key(kCreatures), JsonHelper::ToJson(DO_mob));
    Prefs::SetString(shelf.Key(kBags), JsonHelper::ToJson(inv));
    // The record goes last, so a shelf that was empty before does not count as filled until the
    // other three texts are in place.
    Prefs::SetString(shelf.Key(kRecord), ToJson(dung));
}

void DungeonSaving::Fetch(Kind kind) {
    const Shelf& shelf = kind == Kind::floor ? kFloorShelf : kStaticShelf;
    // The members are replaced one after another. If the objects' text is damaged, `dung` is
    // already the new record while the three lists are still the old ones, so callers must not use
    // them after a throw.
    dung = FromJson<Dung>(shelf.Get(kRecord));
    DO = JsonHelper::FromJson<DungObject>(shelf.Get(kObjects));
    DO_mob = JsonHelper::FromJson<DungMob>(shelf.Get(kCreatures));
    inv = JsonHelper::FromJson<DungItem>(shelf.Get(kBags));
}

}  // namespace gloam
