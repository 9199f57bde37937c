#include "playtest/bot/bot.h"

#include "game/combat/combat_test.h"
#include "platform/input/input.h"

namespace gloam {
namespace {

// The bot's side of a script: frames of the fixture, and nothing to execute or print.
class FixturePlaytest final : public Playtest {
public:
    explicit FixturePlaytest(WorldTest& fixture) : fixture_(fixture) {}

    void RunFrames(int count) override { fixture_.RunFrames(count); }
    void Execute(std::string_view) override {}
    void Print(std::string_view) override {}

private:
    WorldTest& fixture_;
};

class BotTest : public CombatTest {
protected:
    FixturePlaytest playtest_{*this};
};

// A run's result screen is answered by a click once the bot has stopped, while the bot is still at hand to report
// the run. A button that it held for its last blow would swallow that click.
TEST_F(BotTest, StopsWithEveryKeyAndButtonUp) {
    Play(CharacterClasses::WARRIOR);
    const Ref<Mob> dummy = Dummy({0.9f, 0});
    Bot bot(playtest_, {.seconds = 2, .staying = true});
    bot.Play();
    RunFrames();
    EXPECT_GT(Wounds(dummy), 0);
    for (const MouseButton button : {MouseButton::left, MouseButton::right}) EXPECT_FALSE(Input::IsHeld(button));
    for (const Key key : {Key::w, Key::a, Key::s, Key::d, Key::q, Key::leftShift}) EXPECT_FALSE(Input::IsHeld(key));
}

}  // namespace
}  // namespace gloam
