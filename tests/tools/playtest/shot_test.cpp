#include <thread>

#include "game/coop/open_room.h"
#include "platform/render/overlay.h"
#include "platform/replication/net_settings.h"
#include "playtest/command.h"

namespace gloam {

// A room that counts the peers who went without a word.
class PartingRoom : public OpenRoom {
public:
    int partings = 0;
    void OnDisconnected(NetPeer) override { ++partings; }
};
REFLECT(PartingRoom, OpenRoom) {}

namespace {

constexpr float kPatienceSeconds = 4;
// Each picture takes well under the patience, and a few in a row well over it.
constexpr auto kSlowDrawing = std::chrono::milliseconds(1500);
constexpr int kPictures = 4;

class NoFrames final : public Playtest {
public:
    void RunFrames(int) override {}
    void Execute(std::string_view) override {}
    void Print(std::string_view) override {}
};

class ShotTest : public PeerTest {
protected:
    ShotTest() { NetSettings::Current().timeoutSeconds = kPatienceSeconds; }

    static void Shot(const std::string& file) {
        const auto& commands = PlaytestCommand::All();
        const auto shot = std::ranges::find(commands, "shot", &PlaytestCommand::name);
        ASSERT_NE(shot, commands.end());
        NoFrames playtest;
        shot->run(playtest, Arguments({file}));
    }

    Ref<PartingRoom> room = Make<PartingRoom>();
};

// A script that takes pictures one after another, on a machine where drawing is slow, keeps its guest.
TEST_F(ShotTest, APeerTakingSlowPicturesKeepsTheOthers) {
    enum { kJoined, kPictured, kStillThere };
    Fork([&] {
        ASSERT_TRUE(JoinTheFirstRoom(*this));
        ASSERT_TRUE(Await(Network::IsConnected));
        Note(kJoined) = 1;
        ASSERT_TRUE(Await([&] { return Note(kPictured) != 0 || room->partings > 0; }, 60));
        Idle(0.5);
        EXPECT_EQ(room->partings, 0) << "the host was taken for gone";
        Note(kStillThere) = 1;
    });

    Network::StartHost();
    ASSERT_TRUE(AwaitNote(kJoined));
    ASSERT_TRUE(Await([] { return Network::Connections().size() == 1; }));
    {
        const Overlay slow(0, [](Batch&) { std::this_thread::sleep_for(kSlowDrawing); });
        for (int picture = 0; picture < kPictures; ++picture) Shot(Format("{0}/shot{1}.png", DataFolder(), picture));
    }
    Idle(0.5);
    EXPECT_EQ(room->partings, 0) << "the guest was taken for gone";
    EXPECT_EQ(Network::Connections().size(), 1u);
    Note(kPictured) = 1;
    ASSERT_TRUE(AwaitNote(kStillThere));
    AwaitPeers();
    for (int picture = 0; picture < kPictures; ++picture) {
        EXPECT_TRUE(Bitmap::FromPng(files::Read(Format("{0}/shot{1}.png", DataFolder(), picture))));
    }
}

}  // namespace
}  // namespace gloam
