#include "platform/common/files.h"
#include "platform/common/log_file.h"
#include "platform/scene/app.h"
#include "platform/scene/scene.h"

int main() {
    using namespace gloam;
    const std::string dataFolder = files::UserDataFolder() + "/gloamdelvers";
    // The terminal keeps warnings and errors; the notes of every floor and save go to the file.
    const LogFile log(dataFolder + "/gloamdelvers.log");
    try {
        App app({.dataFolder = dataFolder});
        Scene::Load("mainMenu");
        app.Run();
        return 0;
    } catch (const std::exception& failure) {
        Log::Error("GloamDelvers cannot start. {0}", failure.what());
        return 1;
    }
}
