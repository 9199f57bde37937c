// Driving and watching animators.
#include "platform/animation/animator.h"
#include "playtest/command.h"

namespace gloam {
namespace {

// Fails the script when the object has no animator. Fail does not return, so the commands below
// use the result without checking it.
Ref<Animator> AnimatorOf(const Arguments& args) {
    const Ref<Animator> animator = args.Object(0)->GetComponent<Animator>();
    if (!animator) Playtest::Fail(args.Text(0) + " has no animator");
    return animator;
}

}  // namespace

PLAYTEST_COMMAND("animate", "OBJECT PARAMETER [VALUE]", "sets a parameter of an animator; a trigger needs no value") {
    const Ref<Animator> animator = AnimatorOf(args);
    if (!animator->HasParameter(args.Text(1))) Playtest::Fail("the animator has no parameter " + args.Text(1));
    // Without a VALUE the number is 1, which is what a trigger gets. The existence of the
    // parameter is checked first, so a misspelt name fails the script at this command.
    animator->SetFloat(args.Text(1), args.Number(2, 1));
}

PLAYTEST_COMMAND("expect state", "OBJECT STATE", "fails unless the object's animator is in that state") {
    const std::string_view state = AnimatorOf(args)->CurrentStateName();
    if (state != args.Text(1)) Playtest::Fail(Format("{0} is in the state {1}", args.Text(0), state));
}

}  // namespace gloam
