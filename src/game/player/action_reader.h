// One frame's reading of one player's actions into their snapshot. Presses that act on the hero at once are handed to
// the dispatcher on the way.
#pragma once

#include "game/player/input_data.h"
#include "platform/scene/scene.h"

namespace gloam {

class Character;
class InputPlayer;
class PlayerInputManager;

class ActionReader {
public:
    ActionReader(const InputPlayer& player, InputData& data) : player_(player), data_(data) {}

    void Read();

private:
    void ReadWhileWaiting();
    void ReadAxes();
    void ReadAttacks();
    void ReadMain();
    void ReadAimedMain();
    void ReadStrong();
    void ReadAimedStrong();
    void ReadSpecial();
    void ReadAimedSpecial();
    void ReadHeroCommands();
    void ReadRightStick();
    void ReadScreenButtons();
    void ReleaseMain();
    void ReleaseStrong();
    // Also true for a release that came while the player's input was not being read.
    bool WasLetGo(std::string_view action, bool held) const;

    const InputPlayer& player_;
    InputData& data_;
    Ref<PlayerInputManager> dispatcher_;
    Ref<Character> hero_;
};

}  // namespace gloam
