// Who takes part, with which pad, and whose input is read.
#include "game/player/key_binding.h"

namespace gloam {
namespace {

// `from` must hold a pad, since front() of an empty list is undefined; each caller checks the
// count first.
void MoveFirstPad(int from, int to) {
    InputPlayer::Get(to).AddPad(InputPlayer::Get(from).Pads().front());
}

int PadsOf(int player) {
    return InputPlayer::Get(player).PadCount();
}

}  // namespace

bool KeyBinding::canConnectPlayer() {
    return PadsOf(1) > 0 || PadsOf(0) > 0;
}

void KeyBinding::HandOverSparePad() {
    // In split screen the second player keeps the last pad: with one pad, 1 > 1 fails and it
    // stays; with two, 2 > 1 holds and one moves.
    const int neededBySecond = IsSplitScreen() ? 1 : 0;
    if (PadsOf(0) == 0 && PadsOf(1) > neededBySecond) MoveFirstPad(1, 0);
}

void KeyBinding::AddPlayer() {
    activePlayers_ = Clamp(activePlayers_ + 1, 1, playersCount());
}

void KeyBinding::RemovePlayer() {
    activePlayers_ = Clamp(activePlayers_ - 1, 1, playersCount());
}

void KeyBinding::TrySetGamepadAsSecondPlayer() {
    if (!IsSplitScreen()) {
        if (PadsOf(0) == 0) return;
        MoveFirstPad(0, 1);
        splitScreenMod_ = SplitScreenMod::KeyboardAndGamepad;
        return;
    }
    if (splitScreenMod_ == SplitScreenMod::KeyboardAndGamepad) {
        if (PadsOf(1) == 0) return;
        MoveFirstPad(1, 0);
    }
    splitScreenMod_ = SplitScreenMod::SinglePlayer;
    // With the mode already back to SinglePlayer, ActivatePlayer turns any index into 0 and could
    // not reach player 1, so the flag is cleared directly.
    GetPlayer(1).isPlaying = false;
    ActivatePlayerOnly(0);
}

void KeyBinding::AutoAddSecondPlayer() {
    if (PadsOf(0) >= 2 && PadsOf(1) == 0) {
        // Without one of the pads the second hero could not be played.
        MoveFirstPad(0, 1);
        splitScreenMod_ = SplitScreenMod::TwoGamepads;
        return AddPlayer();
    }
    if (PadsOf(0) != 1) return;
    splitScreenMod_ = PadsOf(1) > 0 ? SplitScreenMod::TwoGamepads : SplitScreenMod::SinglePlayer;
    // TrySetGamepadAsSecondPlayer works as a toggle. The mode was set to SinglePlayer just above
    // so that this call joins the second player instead of sending them away.
    if (!IsSplitScreen()) TrySetGamepadAsSecondPlayer();
    AddPlayer();
    ActivatePlayer(1, true);
}

void KeyBinding::CheckSecondPlayer() {
    if (!GetPlayer(1).isPlaying || PadsOf(1) > 0) return;
    splitScreenMod_ = SplitScreenMod::SinglePlayer;
    RemovePlayer();
}

void KeyBinding::ActivatePlayer(int index, bool active) {
    if (!IsSplitScreen()) {
        index = 0;
        active = true;
    }
    GetPlayer(index).isPlaying = active;
    if (active) lastActivePlayer = index;
}

void KeyBinding::ActivatePlayerOnly(int index) {
    // Outside split screen player 0 stays active even here, because ActivatePlayer overrides the
    // false.
    ActivatePlayersAll(false);
    ActivatePlayer(index, true);
}

void KeyBinding::ActivatePlayersAll(bool value) {
    for (int index = 0; index < playersCount(); ++index) ActivatePlayer(index, value);
    // In split screen, switching everyone on leaves the last index here, so it is put back to the
    // first player.
    lastActivePlayer = 0;
}

}  // namespace gloam
