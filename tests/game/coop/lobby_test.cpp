/*
 * Exercises the pieces behind the co-op lobby: the room token on the wire, the room list and its
 * joining, the choice of a free colour, the pinging of rooms and the clean-up of text from peers.
 * The list tests share a fixture that collects rooms, hands them to NetworkConnectManager and
 * reads back the rows that the scene then holds, so they open the world scene first. The remaining
 * tests call the code under test directly and compare its results, or the lines it logs, with
 * fixed values.
 */
#include "game/base/home_test.h"
#include "game/coop/lobby_manager.h"
#include "game/coop/lobby_player.h"
#include "game/coop/network_connect_manager.h"
#include "game/coop/network_manager_regions.h"
#include "game/coop/room_container.h"
#include "game/coop/room_protocol_token.h"
#include "game/world/world_manager.h"
#include "platform/replication/net_packet.h"
#include "platform/replication/network.h"
#include "platform/widgets/label.h"
#include "support/world_test.h"

namespace gloam {

// Counts the starts of networking.
struct StartsSeen : NetListener {
    int starts = 0;
    void OnStartBegin() override { ++starts; }
};
REFLECT(StartsSeen, NetListener) {}

namespace {

using LobbyTest = WorldTest;

TEST_F(LobbyTest, ARoomOfAnOlderGameReadsWithoutAVersion) {
    RoomProtocolToken room;
    room.roomTitle = "Deep";
    room.locationIndex = 3;
    room.gameVersion = "v1";
    NetWriter out;
    room.Write(out);

    // Cutting the last 4 bytes takes away the version alone, which works only while it is written
    // after the title and the place. A field appended behind it would break the reading of such
    // shorter tokens.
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

// Rooms on the cards of the world map; what the list shows, its separator as "|".
class RoomListTest : public HomeTest {
public:
    std::vector<NetRoomPtr> rooms;

    void AddRoom(std::string title, int card, std::string password = "") {
        const auto token = std::make_shared<RoomProtocolToken>();
        token->roomTitle = std::move(title);
        token->locationIndex = card;
        token->password = std::move(password);
        // The title doubles as the id, so two rooms of one title would share an id.
        rooms.push_back(std::make_shared<NetRoom>(NetRoom{.id = token->roomTitle, .token = token, .connections = 1}));
    }

    // Hands the collected rooms over with the given card selected, lets one frame pass and returns
    // the visible rows as "number title". Hidden children are skipped, and a visible child without
    // a RoomContainer counts as the separator.
    std::vector<std::string> ListedWith(int selectedCard) {
        WorldManager::Instance->locationIndex = selectedCard;
        NetworkConnectManager::Instance->OnRoomListUpdated(rooms);
        RunFrames(1);
        std::vector<std::string> rows;
        for (const Ref<SceneObject>& row : NetworkConnectManager::Instance->rootOfRooms->Children()) {
            const Ref<RoomContainer> room = row->GetComponent<RoomContainer>();
            if (!row->ActiveSelf()) continue;
            rows.push_back(room ? room->number->Text() + " " + room->title->Text() : "|");
        }
        return rows;
    }
};

// Card 0 is the catacombs, 1 the crypt, 4 and 5 the prison, 7 the tomb, 9 the water caves and 15 the tower, whose
// place lies beyond the number of cards.
TEST_F(RoomListTest, TheChosenPlacesRoomsComeFirstThenTheOthersByPlace) {
    Open<WorldManager>("world");
    for (const auto& [title, card] :
         {std::pair{"tower", 15}, {"crypt", 1}, {"prison", 4}, {"catacombs", 0}, {"prison two", 5}, {"tomb", 7}}) {
        AddRoom(title, card);
    }
    using Rows = std::vector<std::string>;
    // Cards 4 and 5 are both the prison, so choosing 4 also brings forward the room on 5. The
    // numbers run on across the separator, and the tower is missing because it is listed only when
    // chosen.
    EXPECT_EQ(ListedWith(4), (Rows{"1 prison", "2 prison two", "|", "3 catacombs", "4 crypt", "5 tomb"}));
    EXPECT_EQ(ListedWith(15), (Rows{"1 tower", "|", "2 catacombs", "3 crypt", "4 prison", "5 prison two", "6 tomb"}));
    // No room is in the water caves, so there is no first group and hence no separator.
    EXPECT_EQ(ListedWith(9), (Rows{"1 catacombs", "2 crypt", "3 prison", "4 prison two", "5 tomb"}));
    // Only the tower is left: with nothing to follow the chosen group the separator must vanish as
    // well.
    rooms.erase(rooms.begin() + 1, rooms.end());
    EXPECT_EQ(ListedWith(15), (Rows{"1 tower"}));
}

TEST_F(RoomListTest, JoiningARoomWithoutPasswordPutsAwayTheWindowThatAnotherOneOpened) {
    Open<WorldManager>("world");
    AddRoom("locked", 4, "1");
    AddRoom("open", 4);
    NetworkConnectManager& lobby = *NetworkConnectManager::Instance;
    const Ref<SceneObject> window = lobby.setPasswordWindow.panel;
    lobby.Btn_JoinSession(rooms[0]);
    RunFor(1);
    EXPECT_TRUE(window->ActiveInHierarchy());
    lobby.Btn_JoinSession(rooms[1]);
    RunFor(1);
    EXPECT_FALSE(window->ActiveInHierarchy());
}

// A client that only looks at the list has nothing to take leave of, so it starts again half a second later.
TEST_F(RoomListTest, ALayerThatJoinedNothingStartsAgainWithoutWaitingForAShutdown) {
    Open<WorldManager>("world");
    // The counter has to exist before the first start, or that start would go uncounted.
    const Ref<StartsSeen> counter = Make<StartsSeen>();
    Network::StartClient();
    RunFor(0.5f);
    NetworkConnectManager::Instance->StartNet(false, false);
    // The 0.8 seconds cover the half second before the restart with 0.3 to spare.
    RunFor(0.8f);
    EXPECT_TRUE(Network::IsRunning());
    EXPECT_EQ(counter->starts, 2);
}

// Each colour passed names the player who holds it, and the turn past the end of the table is told.
TEST_F(LobbyTest, ATakenColourGivesWayToTheNextFreeOne) {
    // The position in taken is the player number that the log names; told lists the expected lines
    // in order.
    struct Case {
        int wanted;
        std::vector<int> taken;
        int color;
        std::vector<std::string> told;
    };
    const std::string hit = "[CheckSelectedColor] current index ";
    const std::string reset = "CheckSelectedColor FROM CheckSelectedColor (reset)";
    // The table ends at index 11. Wanting 1 finds it with player 1, then 2 with player 0, and
    // settles on 3. Wanting 11 finds it taken, runs past the end, starts over at 0, finds that
    // taken too and ends at 1. Wanting 12 starts over at once.
    const Case cases[] = {
        {4, {1, 2}, 4, {}},
        {1,
         {2, 1},
         3,
         {hit + "1 is equals for player number 1 index (1)", hit + "2 is equals for player number 0 index (2)"}},
        {11,
         {11, 0},
         1,
         {hit + "11 is equals for player number 0 index (11)", reset,
          hit + "0 is equals for player number 1 index (0)"}},
        {12, {}, 0, {reset}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> told;
        Log::Sink kept = Log::Redirect([&](Log::Level, std::string_view line) { told.emplace_back(line); });
        const int color = LobbyManager::FirstFreeColor(c.wanted, c.taken);
        // The earlier sink goes back before the checks, as the temporary one writes to a vector
        // that dies with this pass of the loop.
        Log::Redirect(std::move(kept));
        EXPECT_EQ(color, c.color) << c.wanted;
        EXPECT_EQ(told, c.told) << c.wanted;
    }
}

// The first ping of a room goes to where it answers on the local network, the other two to its public address.
TEST_F(LobbyTest, APingedRoomIsAskedOnceOnTheLocalNetworkAndTwiceOnItsPublicAddress) {
    // Three different addresses make it possible to tell from each ping which one was used.
    const auto listed =
        std::make_shared<NetRoom>(NetRoom{.id = "listed", .address = "127.0.0.9", .localAddress = "127.0.0.1"});
    const auto nearby = std::make_shared<NetRoom>(NetRoom{.id = "nearby", .address = "127.0.0.2", .local = true});
    NetworkManagerRegions& regions = *Make<NetworkManagerRegions>();
    regions.PingServersOf({listed, nearby});
    const auto addresses = [&](const std::string& room) {
        std::vector<std::string> seen;
        for (const Ping& ping : regions.pinged.at(room).ping) seen.push_back(ping.Address());
        return seen;
    };
    using Addresses = std::vector<std::string>;
    EXPECT_EQ(addresses("listed"), (Addresses{"127.0.0.1", "127.0.0.9", "127.0.0.9"}));
    EXPECT_EQ(addresses("nearby"), (Addresses{"127.0.0.2", "", ""}))
        << "a room found nearby alone has no public address";
}

TEST_F(LobbyTest, WhatAPeerTypedIsShownShortOnOneLineAndWithoutTags) {
    // The line break becomes a space and counts towards the limit: "one two" is exactly 7
    // characters.
    EXPECT_EQ(PresentableText("one\ntwo three", 7), "one two");
    // Only demands that the tag does not come through unchanged; the form it takes instead is left
    // open.
    EXPECT_NE(PresentableText("<size=900>big", 40), "<size=900>big");
}

TEST_F(LobbyTest, ImplausiblyShortPingsAreLeftOutOfTheAverage) {
    // Without the 5 the average is (40 + 60) / 2 = 50; with it, it would be 35.
    EXPECT_EQ(NetworkManagerRegions::GetPingAverage(std::array{5, 40, 60}), 50);
    // Here 20 is dropped as well, and -1 is the answer when no usable ping remains.
    EXPECT_EQ(NetworkManagerRegions::GetPingAverage(std::array{-1, 20}), -1);
}

}  // namespace

}  // namespace gloam
