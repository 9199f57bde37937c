#include "platform/common/log.h"
#include "platform/common/time.h"
#include "platform/scene/app.h"
#include "platform/scene/system.h"
#include "platform/storage/key_value_store.h"

namespace gloam {
namespace {

constexpr char kFileName[] = "progress.db";
constexpr float kRetrySeconds = 3;

// Keeps the player's store open for as long as the application runs, and retries a flush that failed.
class StorageSystem : public System {
public:
    StorageSystem() {
        store_.Open(std::filesystem::path(App::Options().dataFolder) / kFileName);
        if (store_.AwaitsChoice()) {
            Log::Warning("The saved progress is damaged ({0}); the player is asked what becomes of it",
                         store_.Damage());
        }
        if (store_.GoodCopyWasDamaged())
            Log::Warning("The spare copy of the saved progress was damaged; it is made anew");
    }

    // Runs after every object is destroyed, so it also keeps what they stored last.
    ~StorageSystem() override {
        store_.Flush();
        ReportFailure();
    }

    // What is not on disk would be lost with the process; the game asks the player what to do then.
    bool HoldsQuit() override {
        if (store_.AwaitsChoice()) return false;  // Nothing has been played that could be lost.
        const bool saved = store_.Flush();
        ReportFailure();
        return !saved;
    }

    void EndFrame() override {
        ReportFailure();
        if (store_.Failure().empty()) {
            nextRetry_ = Time::RealNow() + kRetrySeconds;
        } else if (Time::RealNow() >= nextRetry_) {
            nextRetry_ = Time::RealNow() + kRetrySeconds;
            store_.Flush();
        }
    }

private:
    void ReportFailure() {
        if (store_.Failure() == reported_) return;
        reported_ = store_.Failure();
        if (reported_.empty()) return;
        // A full disk is the player's to mend, and the game tells them so; anything else is a fault of ours.
        if (store_.DiskIsFull()) {
            Log::Warning("Progress cannot be saved: {0}", reported_);
        } else {
            Log::Error("Progress cannot be saved: {0}", reported_);
        }
    }

    KeyValueStore& store_ = KeyValueStore::Main();
    std::string reported_;
    float nextRetry_ = 0;
};

}  // namespace

REGISTER_SYSTEM(StorageSystem, SystemOrder::kStorage);

}  // namespace gloam
