#include <thread>

#include "game/coop/open_room.h"
#include "platform/render/overlay.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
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

    // Plays `hold` on the host with a guest in the room; neither may take the other for gone meanwhile.
    void KeepTheGuestThrough(const std::function<void()>& hold) {
        enum { kJoined, kHeld, kStillThere };
        Fork([&] {
            ASSERT_TRUE(JoinTheFirstRoom(*this));
            ASSERT_TRUE(Await(Network::IsConnected));
            Note(kJoined) = 1;
            ASSERT_TRUE(Await([&] { return Note(kHeld) != 0 || room->partings > 0; }, 60));
            Idle(0.5);
            EXPECT_EQ(room->partings, 0) << "the host was taken for gone";
            Note(kStillThere) = 1;
        });

        Network::StartHost();
        ASSERT_TRUE(AwaitNote(kJoined));
        ASSERT_TRUE(Await([] { return Network::Connections().size() == 1; }));
        hold();
        Idle(0.5);
        EXPECT_EQ(room->partings, 0) << "the guest was taken for gone";
        EXPECT_EQ(Network::Connections().size(), 1u);
        Note(kHeld) = 1;
        ASSERT_TRUE(AwaitNote(kStillThere));
        AwaitPeers();
    }

    Ref<PartingRoom> room = Make<PartingRoom>();
};

// A script that takes pictures one after another, on a machine where drawing is slow, keeps its guest.
TEST_F(ShotTest, APeerTakingSlowPicturesKeepsTheOthers) {
    KeepTheGuestThrough([&] {
        const Overlay slow(0, [](Batch&) { std::this_thread::sleep_for(kSlowDrawing); });
        for (int picture = 0; picture < kPictures; ++picture) Shot(Format("{0}/shot{1}.png", DataFolder(), picture));
    });
    for (int picture = 0; picture < kPictures; ++picture) {
        EXPECT_TRUE(Bitmap::FromPng(files::Read(Format("{0}/shot{1}.png", DataFolder(), picture))));
    }
}

// The first picture of a process makes every surface and places every picture that it shows, all in one step of
// drawing, which a slow machine makes last for seconds: here each of them waits half a second, twice the patience in
// all.
enum class FirstUse { pictures, surfaces };

class FirstPictureTest : public ShotTest, public testing::WithParamInterface<FirstUse> {};

TEST_P(FirstPictureTest, KeepsTheOthersWhileItsSurfacesAreMade) {
    constexpr int kNewOnes = 16;
    constexpr auto kEach = std::chrono::milliseconds(500);
    std::vector<Shared<Sprite>> sprites;
    std::vector<std::unique_ptr<Texture>> textures;
    KeepTheGuestThrough([&] {
        const Overlay firstUses(0, [&](Batch& batch) {
            for (int index = 0; index < kNewOnes; ++index) {
                std::this_thread::sleep_for(kEach);
                Bitmap picture({4 + index, 4}, Pixel::From(colors::kWhite));
                const Rect area = Rect::FromCorners({10.f * index, 10}, {10.f * index + 8, 18});
                if (GetParam() == FirstUse::pictures) {
                    batch.DrawRect(*sprites.emplace_back(Sprite::Create(std::move(picture), {})), area, colors::kWhite);
                } else {
                    batch.DrawRect(*textures.emplace_back(std::make_unique<Texture>(std::move(picture))), area,
                                   colors::kWhite);
                }
            }
        });
        Shot(DataFolder() + "/first.png");
    });
    EXPECT_TRUE(Bitmap::FromPng(files::Read(DataFolder() + "/first.png")));
}

INSTANTIATE_TEST_SUITE_P(Shot, FirstPictureTest, testing::Values(FirstUse::pictures, FirstUse::surfaces));

}  // namespace
}  // namespace gloam
