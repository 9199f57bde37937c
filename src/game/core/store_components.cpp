#include "game/core/store_components.h"

#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "platform/storage/key_value_store.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

// After the scene manager and everyone else who stores something at the same moments.
constexpr int kFlushOrder = 1000;
// Counted from the start of the game, which is when the damage is found.
constexpr float kDamageNoticeSeconds = 20;

std::string StorageTrouble() {
    const KeyValueStore& store = KeyValueStore::Main();
    if (!store.Failure().empty()) {
        return FillSlot(Localize("UI/Storage/NotSaved"), "REASON", InertText(store.Failure()));
    }
    if (!store.DamagedCopy().empty() && Time::RealNow() < kDamageNoticeSeconds) {
        return FillSlot(Localize("UI/Storage/Damaged"), "FILE", InertText(store.DamagedCopy().string()));
    }
    return {};
}

}  // namespace

REFLECT(FileBasedPrefsQuitListener, Component) {
    type.Order(kFlushOrder);
}

void FileBasedPrefsQuitListener::OnCreate() {
    if (Instance) {
        Destroy(Owner());
        return;
    }
    Instance = this;
    if (!Owner()->Parent()) Owner()->KeepAcrossScenes();
}

void FileBasedPrefsQuitListener::OnAppFocus(bool /*focused*/) {
    FileBasedPrefs::ManualySave();
}

void FileBasedPrefsQuitListener::OnAppPause(bool /*paused*/) {
    FileBasedPrefs::ManualySave();
}

void FileBasedPrefsQuitListener::OnAppQuit() {
    FileBasedPrefs::ManualySave();
}

REFLECT(FileBasedPrefs_Tool, Component) {
    FIELDS(IntPrefs, IntValue);
}

void FileBasedPrefs_Tool::OnEnable() {
    Owner()->SetActive(FileBasedPrefs::GetInt(IntPrefs) >= IntValue);
}

REFLECT(StorageNotice, Component) {
    FIELDS(banner, message);
}

void StorageNotice::OnFrame() {
    std::string trouble = StorageTrouble();
    banner->SetActive(!trouble.empty());
    message->SetText(std::move(trouble));
}

}  // namespace gloam
