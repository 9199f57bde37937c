// Commands for time, scenes and objects.
#include "platform/common/calendar.h"
#include "platform/common/files.h"
#include "platform/common/text.h"
#include "platform/reflect/json.h"
#include "platform/scene/app.h"
#include "playtest/command.h"

namespace gloam {
namespace {

// The `expect` commands that wait use this when the script gives no SECONDS; `await field` has no
// default, as its time comes first.
constexpr float kPatienceSeconds = 10;

// The complaint is a function because it is only built once the time has run out, so it tells the
// state the game ended in, not the one it started from.
void Await(Playtest& playtest, float seconds, const std::function<bool()>& condition,
           const std::function<std::string()>& complaint) {
    if (!playtest.RunUntil(condition, seconds)) Playtest::Fail(complaint());
}

// Prints one line for the object, indented by two spaces per level, then goes on to its children.
// A `deepest` of 1 gives the object and its children; -1 never equals a depth and so sets no
// limit.
void PrintTree(Playtest& playtest, const SceneObject& object, int depth, int deepest) {
    std::string line = Format("{0}{1}{2} ({3:0.##}, {4:0.##})", std::string(2 * depth, ' '), object.Name(),
                              object.ActiveSelf() ? "" : " [inactive]", object.Position().x, object.Position().y);
    for (const auto& component : object.ComponentList()) line += Format(" {0}", component->GetClass().name);
    playtest.Print(line);
    // An inactive object below the top gets its own line but hides its children. The object the
    // tree starts from is opened up even when inactive, since its depth is 0.
    if (depth == deepest || (depth > 0 && !object.ActiveSelf())) return;
    for (const auto& child : object.ChildList()) PrintTree(playtest, *child, depth + 1, deepest);
}

// The arguments start with OBJECT COMPONENT.FIELD.
struct FieldOfObject {
    explicit FieldOfObject(const Arguments& args) {
        const std::string& path = args.Text(1);
        // Only the first dot divides: "Health.stats.max" looks in the component Health for
        // "stats.max", so the rest of the path can lead into nested fields.
        const std::size_t dot = path.find('.');
        component = args.Object(0)->GetComponent(path.substr(0, dot));
        if (component) location = LocateField(component->GetClass(), component->Instance(), path.substr(dot + 1));
        // A missing component leaves the location empty, so it ends in the same complaint as a
        // missing field.
        if (!location) Playtest::Fail(Format("{0} has no field {1}", args.Text(0), path));
    }

    // A single value comes out bare, so that it can be compared with a word of the script; a
    // compound one comes out as JSON.
    std::string Text() const {
        const Node value = location.field->type().Write(location.address);
        return value.IsScalar() ? value.AsText() : WriteJson(value);
    }

    // The location was found in this component's instance, and a writer needs the component again
    // to tell it of the change.
    Ref<Component> component;
    FieldLocation location;
};

// Compares as numbers if both sides parse as such, and otherwise as text, character by character.
// So "10" is greater than "9" and "3" equals "3.0", but "10" is less than "9a", because '1' comes
// before '9'.
bool Holds(const std::string& actual, const std::string& relation, const std::string& expected) {
    const auto left = ParseFloat(actual);
    const auto right = ParseFloat(expected);
    const std::partial_ordering order = left && right ? *left <=> *right : actual <=> expected;
    const std::map<std::string, bool> outcomes{{"==", std::is_eq(order)}, {"!=", std::is_neq(order)},
                                               {"<", std::is_lt(order)},  {"<=", std::is_lteq(order)},
                                               {">", std::is_gt(order)},  {">=", std::is_gteq(order)}};
    // A mistyped relation fails the command instead of counting as false, so `await field` does
    // not wait its time out on it.
    if (!outcomes.contains(relation)) Playtest::Fail(Format("\"{0}\" is no comparison", relation));
    return outcomes.at(relation);
}

// Looks the object up at each call, so one that appears during a wait is found. One that does not
// exist counts as not active, which is what lets `expect inactive` pass for an object that is
// gone.
bool IsActive(const Arguments& args) {
    const Ref<SceneObject> object = args.FindObject(0);
    return object && object->ActiveInHierarchy();
}

}  // namespace

PLAYTEST_COMMAND("wait", "SECONDS", "lets the game run") {
    playtest.RunFor(args.Number(0));
}

PLAYTEST_COMMAND("scene", "NAME", "loads a scene directly") {
    // Checked before loading, so a misspelt name leaves the current scene in place.
    if (!Scene::Exists(args.Text(0))) Playtest::Fail("there is no such scene");
    Scene::Load(args.Text(0));
    playtest.RunFrames(1);
}

PLAYTEST_COMMAND("spawn", "TEMPLATE [X Y]", "makes a copy of a template") {
    const Ref<SceneObject> original = Content::Template(args.Text(0));
    if (!original) Playtest::Fail("there is no such template");
    // With a load still pending, a frame runs before the copy is made, not after it.
    if (Scene::IsLoadPending()) playtest.RunFrames(1);
    Instantiate(original, Vec2(args.Number(1, 0), args.Number(2, 0)));
}

PLAYTEST_COMMAND("place", "OBJECT X Y [DEGREES] | OBJECT OTHER",
                 "puts an object somewhere, turned to face so many degrees from the x axis, or onto another") {
    // Exactly two arguments mean OBJECT OTHER, and only the position is taken from the other
    // object, not its angle.
    args.Object(0)->SetPosition2D(args.Size() == 2 ? args.Object(1)->Position2D()
                                                   : Vec2(args.Number(1), args.Number(2)));
    if (args.Size() > 3) args.Object(0)->SetAngle(args.Number(3));
}

PLAYTEST_COMMAND("tree", "[OBJECT] [DEPTH]", "prints objects with their positions and components") {
    // A first argument that is an integer is a depth, not a name: `tree 2` prints every root two
    // levels down, while `tree Hero 2` starts at Hero.
    const bool named = args.Size() > 0 && !ParseInt(args.Text(0));
    const int deepest = RoundToInt(args.Number(named ? 1 : 0, -1));
    for (const Ref<SceneObject>& root : named ? std::vector{args.Object(0)} : Scene::Roots()) {
        PrintTree(playtest, *root, 0, deepest);
    }
}

PLAYTEST_COMMAND("field", "OBJECT COMPONENT.FIELD [VALUE]", "prints a reflected field, or writes it") {
    const FieldOfObject field(args);
    if (args.Size() == 2) return playtest.Print(field.Text());
    // Any third argument turns the command from printing into writing.
    field.location.field->type().Read(field.location.address, Node::Plain(args.Rest(2)),
                                      {.holder = args.Object(0).Get()});
    // This must follow the write, so that the component finds the new value in place when it is
    // told.
    field.component->OnFieldsChanged();
}

PLAYTEST_COMMAND("call", "OBJECT METHOD [ARGUMENT...]", "calls a reflected method") {
    std::vector<Node> values;
    for (int i = 2; i < args.Size(); ++i) values.push_back(Node::Plain(args.Text(i)));
    // The arguments go along as plain nodes, without any conversion here.
    if (!args.Object(0)->CallMethod(args.Text(1), values)) Playtest::Fail("no component there has that method");
}

PLAYTEST_COMMAND("skip", "HOURS", "moves the calendar on") {
    // Counts from the calendar's present time, so skips add up. `skip 0.5` moves it on by 1800
    // seconds, and no frame runs here.
    Calendar::Set(Calendar::Now().PlusSeconds(RoundToInt(args.Number(0) * 3600)));
}

PLAYTEST_COMMAND("include", "SCRIPT", "runs another script") {
    // Each line goes through Execute like a line of the calling script, so an included script can
    // include others.
    for (const std::string& line : text::Split(files::ReadText(args.Text(0)), '\n')) playtest.Execute(line);
}

PLAYTEST_COMMAND("expect scene", "NAME [SECONDS]", "waits for a scene, 10 seconds unless told") {
    Await(
        playtest, args.Number(1, kPatienceSeconds), [&] { return Scene::Name() == args.Text(0); },
        [] { return "the scene is " + Scene::Name(); });
}

PLAYTEST_COMMAND("expect active", "OBJECT [SECONDS]", "waits for an object to be there and active") {
    Await(
        playtest, args.Number(1, kPatienceSeconds), [&] { return IsActive(args); }, [] { return "it is not active"; });
}

PLAYTEST_COMMAND("expect inactive", "OBJECT [SECONDS]", "waits for an object to be inactive or gone") {
    Await(
        playtest, args.Number(1, kPatienceSeconds), [&] { return !IsActive(args); }, [] { return "it is active"; });
}

// A list that is built anew replaces its rows by others of the same names, and a click that begins on an old row is
// lost.
PLAYTEST_COMMAND("expect another", "OBJECT [SECONDS]",
                 "waits for an active object of that name other than the one there now") {
    // Taken once, before the wait, so this command has to come before the list is rebuilt: a row
    // that is already new would pass for the old one. If nothing is there yet, the first active
    // object of that name will do.
    const Ref<SceneObject> before = args.FindObject(0);
    Await(
        playtest, args.Number(1, kPatienceSeconds),
        [&] {
            const Ref<SceneObject> object = args.FindObject(0);
            return object && object != before && object->ActiveInHierarchy();
        },
        [] { return "it is still the one that was there"; });
}

PLAYTEST_COMMAND("expect field", "OBJECT COMPONENT.FIELD ==|!=|<|<=|>|>= VALUE", "compares a reflected field") {
    // Reads and compares once, without waiting; `await field` is the one that gives a value time
    // to change.
    const std::string actual = FieldOfObject(args).Text();
    if (!Holds(actual, args.Text(2), args.Rest(3))) Playtest::Fail("it is " + actual);
}

// Values that travel between peers arrive on the network's time, not the script's.
PLAYTEST_COMMAND("await field", "SECONDS OBJECT COMPONENT.FIELD ==|!=|<|<=|>|>= VALUE",
                 "waits for a reflected field to compare so") {
    std::vector<std::string> words;
    // Dropping SECONDS leaves the words in the order `expect field` has them: `5 Hero Health.value
    // > 10` becomes `Hero Health.value > 10`, with the relation at 2 and the value from 3 on.
    for (int index = 1; index < args.Size(); ++index) words.push_back(args.Text(index));
    const Arguments field(std::move(words));
    // Kept outside the condition so that the complaint can tell the last value read.
    std::string actual;
    Await(
        playtest, args.Number(0),
        [&] {
            // Object and field are located anew at each check. A field that does not exist fails
            // at once and is not waited for.
            actual = FieldOfObject(field).Text();
            return Holds(actual, field.Text(2), field.Rest(3));
        },
        [&] { return "it is " + actual; });
}

PLAYTEST_COMMAND("expect quit", "[SECONDS]", "waits for the game to end itself") {
    Await(playtest, args.Number(0, kPatienceSeconds), App::QuitRequested, [] { return "the game is still running"; });
}

}  // namespace gloam
