// One slot of the room screen: a player's name, levels, class, colour and readiness.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Button;
class CustomDropdown;
class Image;
class Label;
class LobbyPlayer;

class PlayerContainer : public Component {
public:
    static constexpr int kClosed = -1;

    Ref<Label> Title, lvl_Base, lvl;
    Ref<Button> btn_kick, btn_lock, btn_unlock;
    Ref<Image> charIcon, readyIcon;
    Ref<CustomDropdown> choseColorDD;

    Ref<LobbyPlayer> lobbyPlayer;
    bool initialized = false;  // with a player

    // Without a player the slot is an open one, or with kClosed a closed one.
    void Initialize(Ref<LobbyPlayer> player, int index);
    void SelectGamepad(bool selected);
    void ChangeReadyState(bool ready);
    // With `useNormalize` the own player gets the next free colour if this one is taken.
    void SelectColor(int colorIndex, bool useNormalize);
    void KickPlayer();

private:
    void ShowPlayer();
    void ShowEmpty(bool closed);
};

}  // namespace gloam
