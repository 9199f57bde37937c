#include "game/coop/lobby_manager.h"
#include "game/coop/lobby_player.h"
#include "game/coop/network_manager_regions.h"
#include "game/coop/room_protocol_token.h"
#include "platform/replication/net_packet.h"
#include "support/world_test.h"

namespace gloam {

namespace {

using LobbyTest = WorldTest;

TEST_F(LobbyTest, ARoomOfAnOlderGameReadsWithoutAVersion) {
    RoomProtocolToken room;
    room.roomTitle = "Deep";
    room.locationIndex = 3;
    room.gameVersion = "v1";
    NetWriter out;
    room.Write(out);

    for (const size_t missingBytes : {0u, 4u}) {
        NetReader in(ByteSpan(out.Data()).first(out.Data().size() - missingBytes));
        RoomProtocolToken read;
        read.Read(in);
        EXPECT_FALSE(in.Failed());
        EXPECT_EQ(read.roomTitle, "Deep");
        EXPECT_EQ(read.locationIndex, 3);
        EXPECT_EQ(read.gameVersion, missingBytes ? "" : "v1");
    }
}

TEST_F(LobbyTest, ATakenColourGivesWayToTheNextFreeOne) {
    EXPECT_EQ(LobbyManager::FirstFreeColor(4, std::array{1, 2}), 4);
    EXPECT_EQ(LobbyManager::FirstFreeColor(1, std::array{2, 1}), 3);
    EXPECT_EQ(LobbyManager::FirstFreeColor(11, std::array{11, 0}), 1);
}

TEST_F(LobbyTest, WhatAPeerTypedIsShownShortOnOneLineAndWithoutTags) {
    EXPECT_EQ(PresentableText("one\ntwo three", 7), "one two");
    EXPECT_NE(PresentableText("<size=900>big", 40), "<size=900>big");
}

TEST_F(LobbyTest, ImplausiblyShortPingsAreLeftOutOfTheAverage) {
    EXPECT_EQ(NetworkManagerRegions::GetPingAverage(std::array{5, 40, 60}), 50);
    EXPECT_EQ(NetworkManagerRegions::GetPingAverage(std::array{-1, 20}), -1);
}

}  // namespace

}  // namespace gloam
