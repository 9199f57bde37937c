#include "platform/common/files.h"
#include "platform/scene/app.h"
#include "platform/scene/scene.h"

int main() {
    using namespace gloam;
    try {
        App app({.dataFolder = files::UserDataFolder() + "/gloamdelvers"});
        Scene::Load("mainMenu");
        app.Run();
        return 0;
    } catch (const std::exception& failure) {
        Log::Error("GloamDelvers cannot start. {0}", failure.what());
        return 1;
    }
}
