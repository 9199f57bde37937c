/*
 * Gives script commands their registry, their arguments and their grip on the game's clock.
 * Commands are kept sorted by name, Arguments turns their words into numbers or scene objects, and
 * the waiting helpers all advance the game through the virtual RunFrames. Failures are thrown as
 * std::runtime_error, whereas Stopped derives from no exception class and so passes handlers for
 * std::exception.
 */
#include "playtest/command.h"

#include "platform/common/stop_signals.h"
#include "platform/common/text.h"
#include "platform/input/controls.h"
#include "platform/scene/app.h"

namespace gloam {
namespace {

std::vector<PlaytestCommand>& Registry() {
    // Built on first use, so a command that registers during static initialization finds it ready,
    // whatever the order of the files.
    static std::vector<PlaytestCommand> commands;
    return commands;
}

// Whether the path ends with the pattern, or, when the pattern ends with a star, with the pattern's stem followed by
// any end of the object's own name. Names may hold slashes, so the name is cut as a whole.
bool Matches(std::string_view path, std::string_view name, std::string_view pattern) {
    if (!pattern.ends_with('*')) return path.ends_with(pattern);
    const std::string_view stem = pattern.substr(0, pattern.size() - 1);
    const std::size_t head = path.size() - std::min(path.size(), name.size());
    // Tries each prefix of the name behind the fixed head. For "/List/Item 1:*" and an object
    // named "Item 1: a/b" under "/Root/List/", the stem fits once 7 characters of the name are
    // kept.
    for (std::size_t kept = 0; kept <= name.size(); ++kept) {
        if (path.substr(0, head + kept).ends_with(stem)) return true;
    }
    return false;
}

// Copies answer to the name of their template too.
bool PathEndsWith(const SceneObject& object, const std::string& ending) {
    // The leading slash makes a match begin at a whole name: "Resume" does not find "AutoResume",
    // yet still finds a root object.
    const std::string pattern = "/" + ending;
    const std::string path = "/" + object.Path();
    const std::string name = object.Name();
    return Matches(path, name, pattern) ||
           Matches(text::Replace(path, "(Clone)", ""), text::Replace(name, "(Clone)", ""), pattern);
}

int FramesIn(float seconds) {
    return RoundToInt(seconds / static_cast<float>(App::kSimulatedFrame));
}

}  // namespace

const std::string& Arguments::Text(int index) const {
    if (!HasIndex(words_, index)) Playtest::Fail("an argument is missing");
    return words_[index];
}

float Arguments::Number(int index) const {
    return Node::Plain(Text(index)).AsFloat();
}

int Arguments::Integer(int index) const {
    return Node::Plain(Text(index)).AsInt();
}

Ref<SceneObject> Arguments::FindObject(int index) const {
    Ref<SceneObject> inactiveMatch;
    std::vector<Ref<SceneObject>> queue = Scene::Roots();
    // Breadth first, so among active matches the one nearest the roots wins. The queue grows
    // during the loop, hence the index and the copied Ref, which survive a reallocation.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Ref<SceneObject> object = queue[i];
        if (PathEndsWith(*object, Text(index))) {
            if (object->ActiveInHierarchy()) return object;
            if (!inactiveMatch) inactiveMatch = object;
        }
        std::ranges::copy(object->Children(), std::back_inserter(queue));
    }
    return inactiveMatch;
}

Ref<SceneObject> Arguments::Object(int index) const {
    const Ref<SceneObject> object = FindObject(index);
    if (!object) Playtest::Fail(Format("there is no object \"{0}\" in {1}", Text(index), Scene::Name()));
    return object;
}

std::string Arguments::Rest(int index) const {
    // An index past the last word is clamped and gives an empty string.
    return text::Join(std::span(words_).subspan(std::min(index, Size())), " ");
}

void Playtest::RunFor(float seconds) {
    // Short times can round to no frame at all, so at least one is run.
    RunFrames(std::max(1, FramesIn(seconds)));
}

bool Playtest::RunUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before each frame and once after the last, so one that already holds
    // costs no frame, and a time of 0 still tests it.
    for (int frame = 0; frame < FramesIn(seconds); ++frame) {
        if (condition()) return true;
        RunFrames(1);
    }
    return condition();
}

void Playtest::Fail(const std::string& problem) {
    throw std::runtime_error(problem);
}

void Playtest::StopIfAsked() {
    const int signal = stop_signals::Received();
    if (signal == 0) return;
    RunFrames(0);
    throw Stopped{signal};
}

int ControlCode(std::string_view device, std::string_view name) {
    const std::optional<InputControl> control = InputControl::Parse(Format("{0}.{1}", device, name));
    if (!control) Playtest::Fail(Format("the {0} has no '{1}'; docs/content/input.md lists the names", device, name));
    return control->code;
}

bool PlaytestCommand::Register(PlaytestCommand command) {
    // Inserts behind equal names, which therefore stay in the order they were registered.
    Registry().insert(std::ranges::upper_bound(Registry(), command.name, {}, &PlaytestCommand::name), command);
    return true;
}

const std::vector<PlaytestCommand>& PlaytestCommand::All() {
    return Registry();
}

}  // namespace gloam
