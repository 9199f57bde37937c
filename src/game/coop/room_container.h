// One row of the list of rooms.
#pragma once

#include "platform/replication/net_room.h"
#include "platform/scene/scene.h"

namespace gloam {

class Button;
class Image;
class Label;
class RoomProtocolToken;

class RoomContainer : public Component {
public:
    Ref<Label> number, title, lvl, places, defFloor, locationTxt;
    Ref<Image> charIcon, lockIcon;
    Ref<Button> join;

    // Set by Initialize; UpdateValues and JoinRoom use it, so neither may run earlier.
    NetRoomPtr session;

    void Initialize(int place, NetRoomPtr room, const RoomProtocolToken& token);
    // Refreshes the row in place, keeping its number and its room.
    void UpdateValues(const RoomProtocolToken& token);
    void JoinRoom();

private:
    void ShowJoinButton(const RoomProtocolToken& token);
};

}  // namespace gloam
