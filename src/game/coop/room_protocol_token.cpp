/*
 * Writes a room's token to a packet, reads it back and chooses the title to show. The values go
 * into the packet without names, so Write and Read must pass through the same fields in the same
 * order and with the same types.
 */
#include "game/coop/room_protocol_token.h"

#include "game/coop/lobby_player.h"
#include "game/coop/network_connect_manager.h"
#include "platform/replication/net_packet.h"

namespace gloam {

namespace {
constexpr int kLongestTitle = 32;
constexpr size_t kEmptyTextBits = 16;
}  // namespace

std::string RoomProtocolToken::ShownTitle() const {
    return roomTitle.empty() ? NetworkConnectManager::GetOtherPlayerRoomTitle(hostNickname)
                             : PresentableText(roomTitle, kLongestTitle);
}

void RoomProtocolToken::Write(NetWriter& packet) const {
    for (const std::string* text : {&roomTitle, &password, &hostNickname}) packet.WriteText(*text);
    for (const int number : {hostLvlBase, hostLvlCharacter, startFloor, maxPlayers, hostClassIndex, locationIndex}) {
        packet.WriteInt(number);
    }
    packet.WriteBool(gameWasStarted);
    packet.WriteText(gameVersion);
}

void RoomProtocolToken::Read(NetReader& packet) {
    for (std::string* text : {&roomTitle, &password, &hostNickname}) *text = packet.ReadText();
    for (int* number : {&hostLvlBase, &hostLvlCharacter, &startFloor, &maxPlayers, &hostClassIndex, &locationIndex}) {
        *number = packet.ReadInt();
    }
    gameWasStarted = packet.ReadBool();
    // The version comes last and may be absent: with fewer than 16 bits left nothing is read, and
    // RoomContainer treats the empty text as a mismatch.
    gameVersion = packet.BitsLeft() >= kEmptyTextBits ? packet.ReadText() : "";
}

}  // namespace gloam
