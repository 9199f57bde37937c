/*
 * Picks a track for the current state, starts it, and moves on when its time is up. ChangeState,
 * or OnPhysicsStep once nextClip has passed, leads to NextSample, which draws from the list that
 * ChooseList returns and starts MusicPause; that waits briefly and hands over to the fade-in. The
 * routines share the source's volume, so each hand-over stops those that would work against it. A
 * curClip of kNoTrack holds the automatic succession still, as during a single event clip.
 */
#include "game/ui/music_controller.h"

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "platform/audio/audio_source.h"

namespace gloam {
namespace {

using TrackList = MusicController::TrackList;

constexpr float kDefaultVolume = 0.75f;
constexpr float kOwnListChance = 0.75f;
constexpr float kGapSeconds = 5;
constexpr float kPauseSeconds = 0.3f;
// Longer than a fade-out from full volume, which takes half a second at kFadeOutPerSecond.
constexpr float kRedrawDelay = 1;
constexpr float kEndFadeLead = 1.2f;
constexpr float kFadeInFrom = 0.2f;
constexpr float kFullFadeInSeconds = 1.5f;
constexpr float kFadeOutPerSecond = 2;

// Pairs a location with a pointer to a member, so that the tables can be constant and are resolved
// against the controller at the time of the draw.
struct OwnList {
    Locations location;
    TrackList MusicController::*tracks;
};

constexpr OwnList kDungeonLists[] = {
    {Locations::catacombs, &MusicController::musicList_DUNGEON_CATACOMBS},
    {Locations::crypt, &MusicController::musicList_DUNGEON_CRYPT},
    {Locations::prison, &MusicController::musicList_DUNGEON_PRISON},
    {Locations::tomb, &MusicController::musicList_DUNGEON_HILL},
    {Locations::waterDung, &MusicController::musicList_DUNGEON_GARDEN},
    {Locations::ruins, &MusicController::musicList_DUNGEON_BORDERLANDS},
    {Locations::dirtDung, &MusicController::musicList_DUNGEON_GROTTO},
    {Locations::subloc_undeadTomb, &MusicController::musicList_SubLoc_UNDEADTOMB},
};

constexpr OwnList kBossLists[] = {
    {Locations::catacombsBoss, &MusicController::musicList_BOSS_CATACOMBS},
    {Locations::prisonBoss, &MusicController::musicList_BOSS_PRISON},
    {Locations::waterDungBoss, &MusicController::musicList_BOSS_GARDEN},
    {Locations::miniBossArena, &MusicController::musicList_MINIBOSS},
};

float StoredVolume() {
    return Clamp01(FileBasedPrefs::GetFloat("music", kDefaultVolume));
}

// Mostly the location's own list, and now and then the common one.
const TrackList& DrawList(const MusicController& music, RandomSource& draws, std::span<const OwnList> ownLists,
                          const TrackList& common) {
    // Without a game manager no number is drawn. In the crypt, a draw of 0.5 gives the crypt's own
    // list and 0.8 the common one; a location that is not in the table gets the common list either
    // way.
    if (!GameManager::Instance || draws.Value() >= kOwnListChance) return common;
    const auto own = std::ranges::find(ownLists, GameManager::Instance->location, &OwnList::location);
    return own == ownLists.end() ? common : music.*own->tracks;
}

// Appends to the list itself and is called on creation, so the date at that moment decides for as
// long as the controller lives.
void AddIfInSeason(TrackList& list, const LimitedTimeEventSound& season) {
    if (season.IsNow()) list.insert(list.end(), season.audioClips.begin(), season.audioClips.end());
}

}  // namespace

REFLECT_ENUM(MusicController::MUSIC_STATE, MAIN_MENU, DUNGEON, AMBUSH, BOSS, CAMP, EVENTS, SUBLOC);

REFLECT(LimitedTimeEventSound, LimitedTimeEvent) {
    FIELDS(audioClips);
}

REFLECT(MusicController, Component) {
    FIELDS(musicList_MENU, musicList_DUNGEON, musicList_DUNGEON_CATACOMBS, musicList_DUNGEON_PRISON,
           musicList_DUNGEON_CRYPT, musicList_DUNGEON_HILL, musicList_DUNGEON_GARDEN, musicList_DUNGEON_BORDERLANDS,
           musicList_DUNGEON_GROTTO, musicList_DUNGEON_AMBUSH, musicList_BOSS, musicList_BOSS_CATACOMBS,
           musicList_BOSS_PRISON, musicList_BOSS_GARDEN, musicList_MINIBOSS, musicList_SubLoc_UNDEADTOMB,
           musicList_CAMP, musicList_EVENTS_OnDie, musicList_EVENTS_OnReturnToTheFortress, musicList_EVENTS_tutorial,
           musicList_LIMITED_EVENT_HALLOWEEN_mainMenu, musicList_LIMITED_EVENT_HALLOWEEN_dungeons, MusicState,
           enableMute);
    METHODS(ChangeState, ChangeVolumeMusic, NextClip, NextSample, Stop, Continue);
}

void MusicController::OnCreate() {
    Instance = this;
    AS = GetComponent<AudioSource>();
    Init();
    // Silent until a fade-in or a volume change. Nothing plays by itself either, as curClip is
    // still kNoTrack until a state is asked for.
    AS->volume = 0;
    AddIfInSeason(musicList_MENU, musicList_LIMITED_EVENT_HALLOWEEN_mainMenu);
    AddIfInSeason(musicList_DUNGEON, musicList_LIMITED_EVENT_HALLOWEEN_dungeons);
}

void MusicController::OnPhysicsStep() {
    if (curClip == kNoTrack) return;
    if (Time::RealNow() > nextClip) {
        NextClip();
    } else if (enableMute && !musicEnd && nextClip - Time::RealNow() < kEndFadeLead) {
        // Without this flag each further step before nextClip would start the fade again.
        musicEnd = true;
        BeginFadeOut();
    }
}

// Also run at the start of every fade-in, so a newly stored volume is picked up there.
void MusicController::Init() {
    musicVolume = StoredVolume();
}

void MusicController::ChangeVolumeMusic(float value) {
    // A track that was due while the music was off has never been started.
    const bool wakes = musicVolume == 0 && value > 0 && curClip != kNoTrack && !AS->IsPlaying();
    // Sets the source along with the target, so a fade-in under way finds its goal reached and
    // ends.
    musicVolume = AS->volume = Clamp01(value);
    if (wakes) AS->Play();
}

void MusicController::ChangeState(MUSIC_STATE state) {
    // Clearing curClip keeps OnPhysicsStep from drawing during the delay. It also means that a
    // second request in that time skips this branch and draws at once, and that the old track may
    // be drawn again.
    if (state == MusicState && curClip != kNoTrack && enableMute) {
        curClip = kNoTrack;
        BeginFadeOut();
        redraw_ = After(kRedrawDelay, [this] { NextSample(); });
        return;
    }
    // An index into the old state's list says nothing about the new one, so it must not exclude a
    // track there.
    if (state != MusicState) curClip = kNoTrack;
    MusicState = state;
    NextSample();
}

void MusicController::ChangeStateEvent(const Shared<AudioClip>& clip) {
    curClip = kNoTrack;
    // A redraw still pending from ChangeState would otherwise replace the event's clip.
    redraw_.Stop();
    BeginFadeOut();
    NextSampleEvent(clip);
}

void MusicController::NextSampleEvent(const Shared<AudioClip>& clip) {
    // Without a clip the fade-out begun by ChangeStateEvent runs on into silence.
    if (!clip) return;
    nextClip = Time::RealNow() + clip->length + kGapSeconds;
    AS->clip = clip;
    // The fade-out was meant for the old track; left running, it would silence this one for good.
    BeginFadeIn();
}

void MusicController::NextClip() {
    StopMusicRoutines();
    NextSample();
}

void MusicController::Stop() {
    AS->Pause();
}

void MusicController::Continue() {
    AS->Play();
}

void MusicController::NextSample() {
    // This draw takes the place of a delayed one.
    redraw_.Stop();
    ChangeSampleFuction(ChooseList());
    MusicPauseCoroutine.Stop();
    MusicPauseCoroutine = Start(MusicPause());
    if (!AS->clip) return;
    // A clip of 60 seconds drawn at 100 sets this to 165; with fades enabled the closing fade then
    // begins after 163.8.
    nextClip = Time::RealNow() + AS->clip->length + kGapSeconds;
    musicEnd = false;
}

TrackList MusicController::ChooseList() {
    switch (MusicState) {
        case MUSIC_STATE::MAIN_MENU: return UnlockedMenuTracks();
        case MUSIC_STATE::DUNGEON: return DrawList(*this, draws_, kDungeonLists, musicList_DUNGEON);
        case MUSIC_STATE::AMBUSH: return musicList_DUNGEON_AMBUSH;
        case MUSIC_STATE::BOSS: return DrawList(*this, draws_, kBossLists, musicList_BOSS);
        case MUSIC_STATE::CAMP: return musicList_CAMP;
        case MUSIC_STATE::EVENTS: return {};
        case MUSIC_STATE::SUBLOC: break;
    }
    // The undead tomb is the one sublocation with a list here.
    const bool inTomb = GameManager::Instance && GameManager::Instance->location == Locations::subloc_undeadTomb;
    return inTomb ? musicList_SubLoc_UNDEADTOMB : TrackList();
}

// The last two tracks of the menu are earned by reaching further locations.
TrackList MusicController::UnlockedMenuTracks() const {
    const auto reached = [](std::string_view location) { return FileBasedPrefs::GetInt(location) == 1; };
    const int locked = reached("ruins") || reached("waterDung") ? 0 : reached("prison") ? 1 : 2;
    // With six tracks and only the prison reached, the first five remain. The minimum keeps the
    // end from falling before the beginning in a list shorter than the locked count.
    return {musicList_MENU.begin(), musicList_MENU.end() - std::min(locked, Count(musicList_MENU))};
}

void MusicController::ChangeSampleFuction(const TrackList& list) {
    if (list.empty()) return;
    // Zero is the answer for a list of one, which repeats its track. A longer list is drawn from
    // until the index differs from the previous one; kNoTrack is negative and so excludes nothing.
    const int previous = std::exchange(curClip, 0);
    if (list.size() > 1) {
        do curClip = draws_.Range(0, Count(list));
        while (curClip == previous);
    }
    if (!list[curClip]) return;
    AS->clip = list[curClip];
    // Needed when enableMute is off, since MusicPause then leaves the source running. With fades
    // on, MusicPause stops it and MusicNormalize starts it again.
    AS->Play();
}

// Stops an earlier fade-in before its handle is overwritten; MusicNormalize itself stops the other
// two routines.
void MusicController::BeginFadeIn() {
    MusicNormalizeCoroutine.Stop();
    MusicNormalizeCoroutine = Start(MusicNormalize());
}

void MusicController::BeginFadeOut() {
    StopMusicRoutines();
    MusicEndCoroutine = Start(MusicEnd());
}

void MusicController::StopMusicRoutines() {
    MusicPauseCoroutine.Stop();
    MusicNormalizeCoroutine.Stop();
    MusicEndCoroutine.Stop();
}

Routine MusicController::MusicPause() {
    if (!enableMute) {
        // No fade-in follows, so a fade that was under way must not decide how loud this track is.
        MusicEndCoroutine.Stop();
        ChangeVolumeMusic(StoredVolume());
        co_return;
    }
    AS->Stop();
    co_await RealSeconds(kPauseSeconds);
    BeginFadeIn();
}

Routine MusicController::MusicNormalize() {
    Init();
    MusicEndCoroutine.Stop();
    MusicPauseCoroutine.Stop();
    // Leaves the track unstarted while the music is off; ChangeVolumeMusic starts it when the
    // volume is raised.
    if (enableMute && musicVolume == 0) co_return;
    // A target of 0.2 or less skips this jump, which would overshoot it.
    if (enableMute && musicVolume > kFadeInFrom) AS->volume = kFadeInFrom;
    AS->Play();
    while (enableMute && AS->volume < musicVolume) {
        // The rate is that of a rise from 0 to 1, so going from 0.2 to 0.75 takes about 0.8
        // seconds.
        AS->volume = MoveTowards(AS->volume, musicVolume, Time::Delta() / kFullFadeInSeconds);
        co_await NextFrame();
    }
}

// Lowers the volume but leaves the source playing; from 0.75 it takes about 0.4 seconds.
Routine MusicController::MusicEnd() {
    while (enableMute && AS->volume > 0) {
        AS->volume = MoveTowards(AS->volume, 0, kFadeOutPerSecond * Time::Delta());
        co_await NextFrame();
    }
}

}  // namespace gloam
