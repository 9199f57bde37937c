// A local player of the input mapping: the pads he holds and the named actions they raise.
// The keyboard and the mouse always belong to player 0. A new pad goes to the player who has the fewest.
#pragma once

#include <string_view>
#include <vector>

#include "platform/input/input.h"

namespace gloam {

class InputPlayer {
public:
    static constexpr int kCount = 2;
    static InputPlayer& Get(int index);

    explicit InputPlayer(int index) : isPlaying(index == 0), index_(index) {}
    InputPlayer(const InputPlayer&) = delete;
    InputPlayer& operator=(const InputPlayer&) = delete;

    // Actions are read either way; screens only listen to those who are playing.
    bool isPlaying;

    int Index() const { return index_; }

    // Actions are named in the InputMap. Asking for one that it lacks is logged as an error.
    float Axis(std::string_view action) const;
    bool IsHeld(std::string_view action) const;
    bool WentDown(std::string_view action) const;
    bool WentUp(std::string_view action) const;

    const std::vector<PadId>& Pads() const { return pads_; }
    int PadCount() const { return static_cast<int>(pads_.size()); }
    // Takes the pad away from whoever held it.
    void AddPad(PadId pad);

    DeviceType LastActiveDevice() const { return lastDevice_; }
    // kNoPad unless the device used last is a pad.
    PadId LastActivePad() const { return lastPad_; }

private:
    friend class InputSystem;

    struct ActionState {
        float axis = 0;
        bool held = false;
        bool wentDown = false;
        bool wentUp = false;
    };

    ActionState StateOf(std::string_view action) const;
    void RemovePad(PadId pad);
    void NoteActiveDevice();
    void ReadActions();

    int index_;
    std::vector<PadId> pads_;
    std::vector<ActionState> actions_;
    DeviceType lastDevice_ = DeviceType::none;
    PadId lastPad_ = kNoPad;
};

}  // namespace gloam
