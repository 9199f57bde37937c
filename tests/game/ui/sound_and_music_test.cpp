/*
 * Sound effects and music are tested through the two singletons that spawning audio_services
 * provides. A test calls them, lets time pass with RunFor, then reads the music source or the log
 * of played sounds, Audio::History(). Heard() empties that log after reading it, so each check
 * sees just the sounds made since the last one. Stored volumes are written to FileBasedPrefs
 * before the call that should use them.
 */
#include <map>
#include <set>

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/player/camera_controller.h"
#include "game/ui/music_controller.h"
#include "game/ui/sound_components.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/common/calendar.h"
#include "platform/input/virtual_input.h"
#include "platform/widgets/slider.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using State = MusicController::MUSIC_STATE;

class SoundTest : public WorldTest {
protected:
    SoundTest() { Spawn("audio_services"); }

    static SFXController& Effects() { return *SFXController::Instance; }
    static MusicController& Music() { return *MusicController::Instance; }
    static std::string Track() { return Music().AS->clip->AssetName(); }
    // The volume of the one sound played since the last call; 0 for none.
    static float Heard() {
        const std::vector<PlayedSound> played = Audio::History();
        Audio::ClearHistory();
        EXPECT_LE(played.size(), 1u);
        return played.empty() ? 0 : played.front().volumeScale;
    }

    // A track that no draw happens to pick is missing from the set, so the number of draws is
    // large against the two to four tracks expected.
    std::set<std::string> TracksDrawn() {
        std::set<std::string> tracks;
        for (int draw = 0; draw < 60; ++draw) {
            Music().NextClip();
            tracks.insert(Track());
        }
        return tracks;
    }

    Shared<AudioClip> bell = Content::Load<AudioClip>("bell_toll");
};

TEST_F(SoundTest, PlacedSoundsFadeWithTheSquaredDistance) {
    Effects().PlaySFX(bell, {0, 0}, 0, 1, 999);
    EXPECT_EQ(Heard(), 0) << "there is no camera";
    Spawn("camera_rig");
    const Vec2 camera = CameraController::Instance->Position2D();
    Audio::ClearHistory();
    // The factor is 1 - (distance / range) squared, with a default range of 6: at 3 units it is 1
    // - 9/36 = 0.75, and times the volume 0.5 this gives 0.375.
    Effects().PlaySFX(bell, camera + Vec2(3, 0), 0, 0.5f);
    EXPECT_FLOAT_EQ(Heard(), 0.375f);
    // At the full range the factor is 0 and the sound is not even logged; nor is a set that is
    // empty or holds a null clip.
    Effects().PlaySFX(bell, camera + Vec2(6, 0));
    Effects().PlaySFX(AudioClipSet{}, camera);
    Effects().PlaySFX(AudioClipSet{nullptr}, camera);
    EXPECT_TRUE(Audio::History().empty());

    // The delay runs on scaled time, so a second with the scale at 0 uses none of it up. With the
    // volume 0.5 and range 4 passed here the result would be about 0.22, not 0.75.
    Time::SetScale(0);
    Effects().PlaySFX(bell, camera + Vec2(3, 0), 0.2f, 0.5f, 4);
    RunFor(1);
    EXPECT_EQ(Heard(), 0);
    Time::SetScale(1);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Heard(), 0.75f) << "a delayed sound has the default range and volume";

    const Ref<AudioSourceSimple> prop = Make<AudioSourceSimple>(camera);
    prop->sfx_array = {bell};
    prop->PlaySFX();
    EXPECT_EQ(Heard(), 0) << "the scene is too young";
    RunFor(2);
    prop->PlaySFX();
    EXPECT_EQ(Heard(), 1);
}

TEST_F(SoundTest, JinglesDuckTheMusicFromItsStoredVolumeAndRestoreIt) {
    FileBasedPrefs::SetFloat("music", 0.9f);
    // The second jingle starts while the music is still ducked to a third of 0.9. Ducking from the
    // current volume would take it down to 0.1 and later restore 0.3.
    for (int jingle = 0; jingle < 2; ++jingle) {
        Effects().PlaySFX_Override(bell);
        RunFor(0.5f);
        EXPECT_NEAR(Music().AS->volume, 0.3f, 0.01f);
        EXPECT_EQ(Heard(), 1);
    }
    RunFor(bell->length / 2);
    EXPECT_EQ(Music().AS->volume, 0.9f);
}

TEST_F(SoundTest, ATrackPausesFadesInPlaysFadesOutAndGivesWayToAnother) {
    Music().ChangeState(State::CAMP);
    const std::string first = Track();
    const float length = Music().AS->clip->length;
    EXPECT_FALSE(Music().AS->IsPlaying());
    RunFor(0.4f);
    EXPECT_TRUE(Music().AS->IsPlaying());
    EXPECT_NEAR(Music().AS->volume, 0.27f, 0.03f);
    // Counted from ChangeState, the music is still at full volume at length + 3.4 seconds, silent
    // with the same clip at length + 4.7, and on another clip by length + 5.7.
    RunFor(length + 3);
    EXPECT_EQ(Music().AS->volume, 0.75f);
    RunFor(1.3f);
    EXPECT_EQ(Music().AS->volume, 0);
    EXPECT_EQ(Track(), first);
    RunFor(1);
    EXPECT_NE(Track(), first);
    EXPECT_TRUE(Music().AS->IsPlaying());
}

TEST_F(SoundTest, AskingForTheSameStateFadesOverButAnAmbushCutsIn) {
    Music().ChangeState(State::BOSS);
    RunFor(2);
    Music().ChangeState(State::BOSS);
    RunFor(0.9f);
    EXPECT_EQ(Music().AS->volume, 0);
    RunFor(2);
    EXPECT_EQ(Music().AS->volume, 0.75f);

    Music().ChangeState(State::BOSS);
    RunFor(0.9f);
    Music().enableMute = false;
    // No time passes between this request and the checks, so the new track must start at full
    // volume within the call, although the fade has just reached 0.
    Music().ChangeState(State::AMBUSH);
    EXPECT_TRUE(Music().AS->IsPlaying());
    EXPECT_EQ(Music().AS->volume, 0.75f);
}

TEST_F(SoundTest, AnEventClipIsHeardAndNothingFollowsIt) {
    Music().ChangeState(State::CAMP);
    RunFor(2);
    Music().ChangeState(State::CAMP);  // The new draw that it asks for is due a second later.
    // The event has to cancel that pending draw, or the bell would be replaced before the check
    // two seconds later.
    Music().ChangeStateEvent(bell);
    RunFor(2);
    EXPECT_EQ(Track(), "bell_toll");
    EXPECT_TRUE(Music().AS->IsPlaying());
    EXPECT_EQ(Music().AS->volume, 0.75f);
    RunFor(bell->length + 10);
    EXPECT_EQ(Track(), "bell_toll");
}

TEST_F(SoundTest, ProgressAndTheSeasonAddMenuTracks) {
    EXPECT_EQ(TracksDrawn().size(), 2u);
    FileBasedPrefs::SetInt("prison", 1);
    EXPECT_EQ(TracksDrawn().size(), 3u);
    FileBasedPrefs::SetInt("waterDung", 1);
    EXPECT_EQ(TracksDrawn().size(), 4u);
    Calendar::Set({2030, 10, 31});
    Spawn("audio_services");
    EXPECT_TRUE(TracksDrawn().contains("music_hallows_waltz"));
}

TEST_F(SoundTest, ALocationMostlyPlaysItsOwnList) {
    const Ref<SceneObject> dormant = SceneObject::Create("Manager");
    dormant->SetActive(false);
    GameManager::Instance = dormant->AddComponent<GameManager>();
    GameManager::Instance->location = Locations::waterDung;
    Music().ChangeState(State::DUNGEON);
    // Both lists are two long, so the first track of one of them plays every other time.
    std::map<std::string, int> plays;
    for (int track = 0; track < 400; ++track) {
        Music().NextClip();
        ++plays[Track()];
    }
    // The count can be exact because a track does not follow itself. Of the other 200 draws about
    // 150 should be the garden; the tolerance lets 130 to 170 pass, over three standard deviations
    // each way.
    EXPECT_EQ(plays["music_hollow_halls"], 200);
    EXPECT_NEAR(plays["music_garden"] / 200.0, 0.75, 0.1);
    EXPECT_EQ(plays["music_garden"] + plays["music_torchlight"], 200);

    const std::string playing = Track();
    Music().ChangeState(State::SUBLOC);
    EXPECT_EQ(Track(), playing);
}

// Whether a sound is heard depends on where the cameras are, and a track's end on real time: neither may move the
// game's own sequence, which a seed and the players' inputs alone decide.
TEST_F(SoundTest, SoundsAndMusicLeaveTheGamesDrawsAlone) {
    Spawn("camera_rig");
    const Vec2 camera = CameraController::Instance->Position2D();
    const AudioClipSet takes = {bell, Content::Load<AudioClip>("ui_error"), bell};
    Random::Seed(17);
    // This is the first value after the seed. A draw from Random by the sounds below would shift
    // the sequence, and the last check would get a later value.
    const float untouched = Random::Value();

    Random::Seed(17);
    Audio::ClearHistory();
    Effects().PlaySFX(takes, camera + Vec2(1, 0));
    Effects().PlaySFX(takes, 0.5f);
    Effects().PlaySFX(takes, camera + Vec2(0, 1), 0.1f);
    RunFor(0.2f);
    EXPECT_EQ(Audio::History().size(), 3u);
    Music().ChangeState(State::DUNGEON);
    for (int track = 0; track < 5; ++track) Music().NextClip();
    EXPECT_EQ(Random::Value(), untouched);
}

TEST_F(SoundTest, TheSlidersApplyTheStoredVolumesAndClickOnlyWhenLetGo) {
    Spawn("camera_rig");
    FileBasedPrefs::SetFloat("sound", 0.5f);
    const Ref<AudioSource> torch = Make<AudioSource>();
    torch->Owner()->AddComponent<AudioVolume>()->volumeMod = 0.5f;
    const Ref<SoundManager> manager = Make<SoundManager>();
    manager->soundSlider = Spawn<Slider>("ui_slider");
    manager->musicSlider = Spawn<Slider>("ui_slider");
    manager->sound = bell;
    manager->LoadSoundVolume();
    manager->SaveSoundVolume();
    EXPECT_EQ(torch->volume, 0.25f);

    Audio::ClearHistory();
    manager->ChangeVolume();
    RunFor(0.1f);
    EXPECT_GT(Heard(), 0);
    EXPECT_EQ(Effects().AS->volume, 0.5f);
    EXPECT_EQ(Music().AS->volume, 0.65f);
    VirtualInput::Press(MouseButton::left);
    manager->ChangeVolume();
    RunFor(0.1f);
    EXPECT_EQ(Heard(), 0);
}

TEST(LimitedTimeEventTest, BothEndsCountAndASeasonMaySpanTheNewYear) {
    const LimitedTimeEvent autumn{{10, 25}, {11, 5}};
    const LimitedTimeEvent winter{{12, 20}, {1, 10}};
    // A span wraps round the new year by its months: December to January does, but a range that
    // runs backwards within one month is empty and not almost a year long.
    const LimitedTimeEvent never{{3, 20}, {3, 10}};
    EXPECT_TRUE(autumn.Includes({10, 25}) && autumn.Includes({11, 5}) && !autumn.Includes({11, 6}));
    EXPECT_TRUE(winter.Includes({12, 31}) && winter.Includes({1, 10}) && !winter.Includes({1, 11}));
    EXPECT_FALSE(never.Includes({3, 25}) || never.Includes({7, 1}));
}

TEST_F(SoundTest, MusicTurnedUpFromSilenceIsHeardAtOnce) {
    FileBasedPrefs::SetFloat("music", 0);
    Music().ChangeState(State::CAMP);
    RunFor(1);
    ASSERT_FALSE(Music().AS->IsPlaying());
    // The track was held back by the volume of 0, and this call itself must start it, as no time
    // passes before the check.
    Music().ChangeVolumeMusic(0.5f);
    EXPECT_TRUE(Music().AS->IsPlaying());
}

}  // namespace
}  // namespace gloam
