// The commands of a playtest script. Each registers itself in a file under commands/:
//
//   PLAYTEST_COMMAND("wait", "SECONDS", "lets the game run") { playtest.RunFor(args.Number(0)); }
//
// A name may be two words ("expect scene"). A command fails by throwing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace gloam {

// The words after the command's name; double quotes keep blanks. Asking for a missing or malformed one throws.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> words) : words_(std::move(words)) {}

    int Size() const { return Count(words_); }
    const std::string& Text(int index) const;
    float Number(int index) const;
    float Number(int index, float fallback) const { return index < Size() ? Number(index) : fallback; }
    int Integer(int index) const;
    // By name or by the end of its path ("Pause/Resume"), where a star at the end stands for the rest of the name
    // ("List/Item 1:*", whatever the item shows); active objects are preferred.
    Ref<SceneObject> Object(int index) const;
    // The same, but empty when there is none.
    Ref<SceneObject> FindObject(int index) const;
    // This word and all after it.
    std::string Rest(int index) const;

private:
    std::vector<std::string> words_;
};

class Playtest {
public:
    // Thrown through the commands when the system asks the process to end, past whatever catches their failures.
    struct Stopped {
        int signal;
    };

    virtual ~Playtest() = default;

    virtual void RunFrames(int count) = 0;
    // Seconds of the simulated real clock, so they pass during a pause too.
    void RunFor(float seconds);
    // Tells whether the condition came true in time.
    bool RunUntil(const std::function<bool()>& condition, float seconds);
    // Runs one line of script.
    virtual void Execute(std::string_view line) = 0;
    virtual void Print(std::string_view line) = 0;
    [[noreturn]] static void Fail(const std::string& problem);
    // Once SIGTERM or SIGINT has come, lets the game quit in a last frame, as it does on either, and throws Stopped.
    void StopIfAsked();
};

// The code of the key, mouse button or pad control that a script names ("escape", "left", "b"); a name that the
// device does not have fails.
int ControlCode(std::string_view device, std::string_view name);
template <class Control>
Control Named(std::string_view device, std::string_view name) {
    return static_cast<Control>(ControlCode(device, name));
}

struct PlaytestCommand {
    std::string_view name;
    std::string_view usage;
    std::string_view help;
    void (*run)(Playtest& playtest, const Arguments& args);

    static bool Register(PlaytestCommand command);
    static const std::vector<PlaytestCommand>& All();
};

}  // namespace gloam

#define PLAYTEST_COMMAND(name, usage, help) GLOAM_PLAYTEST_COMMAND(GLOAM_JOIN(RunCommand, __LINE__), name, usage, help)
#define GLOAM_PLAYTEST_COMMAND(function, name, usage, help)                               \
    static void function(::gloam::Playtest& playtest, const ::gloam::Arguments& args);    \
    GLOAM_AT_STARTUP(::gloam::PlaytestCommand::Register({name, usage, help, &function})); \
    static void function([[maybe_unused]] ::gloam::Playtest& playtest, [[maybe_unused]] const ::gloam::Arguments& args)
