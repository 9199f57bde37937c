// The background music: draws tracks from the list that suits the state and the location, with gaps and fades between.
#pragma once

#include <vector>

#include "game/ui/limited_time_event.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioSource;

struct LimitedTimeEventSound : LimitedTimeEvent {
    std::vector<Shared<AudioClip>> audioClips;
};

class MusicController : public Component {
public:
    enum class MUSIC_STATE { MAIN_MENU, DUNGEON, AMBUSH, BOSS, CAMP, EVENTS, SUBLOC };
    using TrackList = std::vector<Shared<AudioClip>>;

    static inline Ref<MusicController> Instance;

    TrackList musicList_MENU;
    TrackList musicList_DUNGEON;
    TrackList musicList_DUNGEON_CATACOMBS;
    TrackList musicList_DUNGEON_PRISON;
    TrackList musicList_DUNGEON_CRYPT;
    TrackList musicList_DUNGEON_HILL;
    TrackList musicList_DUNGEON_GARDEN;
    TrackList musicList_DUNGEON_BORDERLANDS;
    TrackList musicList_DUNGEON_GROTTO;
    TrackList musicList_DUNGEON_AMBUSH;
    TrackList musicList_BOSS;
    TrackList musicList_BOSS_CATACOMBS;
    TrackList musicList_BOSS_PRISON;
    TrackList musicList_BOSS_GARDEN;
    TrackList musicList_MINIBOSS;
    TrackList musicList_SubLoc_UNDEADTOMB;
    TrackList musicList_CAMP;
    Shared<AudioClip> musicList_EVENTS_OnDie;
    Shared<AudioClip> musicList_EVENTS_OnReturnToTheFortress;
    Shared<AudioClip> musicList_EVENTS_tutorial;
    LimitedTimeEventSound musicList_LIMITED_EVENT_HALLOWEEN_mainMenu;
    LimitedTimeEventSound musicList_LIMITED_EVENT_HALLOWEEN_dungeons;

    MUSIC_STATE MusicState = MUSIC_STATE::MAIN_MENU;
    bool enableMute = true;  // gaps and fades between tracks
    Ref<AudioSource> AS;
    float nextClip = 3;  // real time at which the next track begins
    int curClip = kNoTrack;
    float musicVolume = 0;  // what a fade-in rises to
    bool musicEnd = false;  // the closing fade has begun

    // Asking for the current state fades over to a new draw from its list.
    void ChangeState(MUSIC_STATE state);
    // Plays one clip; no track follows it until a state is asked for.
    void ChangeStateEvent(const Shared<AudioClip>& clip);
    void Init();
    void ChangeVolumeMusic(float value);
    void NextClip();
    void Stop();
    void Continue();
    void NextSample();
    void NextSampleEvent(const Shared<AudioClip>& clip);
    void ChangeSampleFuction(const TrackList& list);

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    static constexpr int kNoTrack = -1;
    static constexpr std::uint64_t kDrawsSeed = 0x3A71;

    TrackList ChooseList();
    TrackList UnlockedMenuTracks() const;
    void BeginFadeIn();
    void BeginFadeOut();
    void StopMusicRoutines();
    Routine MusicPause();
    Routine MusicNormalize();
    Routine MusicEnd();

    RoutineHandle MusicPauseCoroutine;
    RoutineHandle MusicNormalizeCoroutine;
    RoutineHandle MusicEndCoroutine;
    RoutineHandle redraw_;
    // The tracks are drawn apart from the game's own sequence, which a track's length in real time must not touch.
    RandomSource draws_{kDrawsSeed};
};

}  // namespace gloam
