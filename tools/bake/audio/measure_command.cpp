// `bake measure`: every sound and piece of music against the faults that a player would hear, and the mix of a fight.
#include <algorithm>

#include "bake/audio/audio_bakers.h"
#include "bake/audio/sound_measure.h"
#include "bake/audio/synthesis.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/common/files.h"
#include "platform/common/random.h"
#include "platform/common/text.h"

#include <filesystem>

namespace gloam {
namespace {

// A relative path, so the command has to be run from the folder that holds the content.
constexpr const char* kSoundsFolder = "content/sounds";
// Has to agree with the suffix of SoundsBaker, or its files would be passed over here.
constexpr std::string_view kSoundsSuffix = ".sounds.yaml";

// Past these, a sound is marked in the table.
constexpr float kLoudnessTolerance = 1.5f;  // decibels from the recipe's level
constexpr float kLongSwell = 0.05f;   // seconds to come within 20 dB of the peak: right for a cast, late for a blow
constexpr float kAbruptShare = 0.1f;  // 20 dB under the average

// One line of the effects table: what the recipe asks for beside what its clip measures. A row
// with no faults is an unmarked sound.
struct Row {
    std::string file;
    std::string name;
    int takes = 0;
    bool loops = false;
    float level = 0;
    EffectMeasure worst;  // the worst of its takes, measure by measure
    float quietest = 0;   // loudness of the quietest take
    bool wellFormed = true;
    std::vector<std::string> faults;
};

void Worsen(EffectMeasure& worst, const EffectMeasure& take) {
    worst.seconds = std::max(worst.seconds, take.seconds);
    worst.peak = std::max(worst.peak, take.peak);
    worst.loudness = std::max(worst.loudness, take.loudness);
    worst.silence = std::max(worst.silence, take.silence);
    worst.onset = std::max(worst.onset, take.onset);
    if (std::abs(take.dcOffset) > std::abs(worst.dcOffset)) worst.dcOffset = take.dcOffset;
    if (std::abs(take.firstSample) > std::abs(worst.firstSample)) worst.firstSample = take.firstSample;
    if (std::abs(take.lastSample) > std::abs(worst.lastSample)) worst.lastSample = take.lastSample;
    worst.seam = std::max(worst.seam, take.seam);
}

// Holds the clip in the pack against the recipe in the source folder. After a recipe is edited,
// the sounds have to be baked again before the two can be compared.
Row MeasureClip(const std::string& file, const std::string& name, const SoundRecipe& recipe) {
    Row row{file, name};
    row.loops = recipe.loop;
    row.level = recipe.level;
    const Shared<AudioClip> clip = Content::Load<AudioClip>(name);
    if (!clip || clip->TakeCount() == 0) {
        // The row is still returned, with its figures at zero, so that a missing sound shows in
        // the table as marked.
        row.faults.push_back("not in the pack");
        return row;
    }
    row.takes = clip->TakeCount();
    // Starts high because only a lower loudness replaces it; from the field's own zero it would
    // never move.
    row.quietest = 1;
    std::size_t longest = 0;
    for (int take = 0; take < row.takes; ++take) {
        // The loop relies on NextTake going through the takes in turn, so that as many calls as
        // there are takes measure each of them once.
        const Recording& recording = *clip->NextTake();
        row.wellFormed &= recording.data.size() % sizeof(std::int16_t) == 0 && !recording.isScore;
        longest = std::max(longest, recording.SampleCount());
        const EffectMeasure measure = MeasureEffect(recording);
        row.quietest = std::min(row.quietest, measure.loudness);
        Worsen(row.worst, measure);
    }
    // The clip's length is that of its longest take: takes of 0.4 s and 0.5 s need a length of 0.5
    // s. The length is a float, so the product is allowed to miss the whole count by less than one
    // sample.
    row.wellFormed &= std::abs(clip->length * kSampleRate - static_cast<float>(longest)) < 1;

    const EffectMeasure& worst = row.worst;
    const float target = kEffectDecibels + recipe.level;
    if (!row.wellFormed) row.faults.push_back("not 16-bit mono of its length");
    if (worst.peak >= Audible::kNearFullScale) row.faults.push_back("near full scale");
    // Both ends of the range are checked, as one quiet take among good ones would hide behind the
    // loudest. With an aim of -20 dB, takes at -19 and -22 pass on the first and fail on the
    // second.
    if (std::abs(ToDecibels(worst.loudness) - target) > kLoudnessTolerance ||
        std::abs(ToDecibels(row.quietest) - target) > kLoudnessTolerance) {
        row.faults.push_back("off its level");
    }
    if (std::abs(worst.dcOffset) > Audible::kDcOffset) row.faults.push_back("DC offset");
    // A loop's first and last samples may be far from zero, since one runs into the other; its
    // seam is judged instead.
    if (!recipe.loop && std::abs(worst.firstSample) > Audible::kEdgeSample) row.faults.push_back("starts with a click");
    if (!recipe.loop && std::abs(worst.lastSample) > Audible::kEdgeSample) row.faults.push_back("ends with a click");
    if (recipe.loop && worst.seam > Audible::kSeamClick) row.faults.push_back("clicks at the seam");
    if (worst.silence > Audible::kLateStart) row.faults.push_back("starts late");
    if (worst.onset > kLongSwell) row.faults.push_back("swells");
    return row;
}

// Goes by the recipes rather than by the pack, so a sound that was never baked gets a row too. A
// recipe file that cannot be read throws and ends the whole report.
std::vector<Row> MeasureEffects() {
    std::vector<Row> rows;
    for (const std::string& path : files::List(kSoundsFolder)) {
        if (!path.ends_with(kSoundsSuffix)) continue;
        const std::string file = std::filesystem::path(path).filename().string();
        const SourceFile source{Format("{0}/{1}", kSoundsFolder, file),
                                files::ReadText(Format("{0}/{1}", kSoundsFolder, file))};
        for (const NamedRecipe& named : ReadRecipes(source)) {
            // The table shows the file without its suffix: "combat.sounds.yaml" becomes "combat".
            rows.push_back(
                MeasureClip(file.substr(0, file.size() - kSoundsSuffix.size()), named.source.Key(), named.recipe));
        }
    }
    return rows;
}

std::string EffectsTable(const std::vector<Row>& rows) {
    std::string table =
        "| file | sound | takes | s | peak dBFS | loudness dB (aim) | silence, swell ms | DC | first, last | seam | "
        "marks |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Row& row : rows) {
        const EffectMeasure& worst = row.worst;
        // The loudness runs from the quietest take to the loudest, with the aim in brackets. The
        // seam is left blank for sounds that do not loop. The cells must keep the order of the
        // header above.
        table += Format(
            "| {0} | {1} | {2} | {3:F2} | {4:F1} | {5:F1} to {6:F1} ({7:F0}) | {8:F0}, {9:F0} | {10:F4} | {11:F3}, "
            "{12:F3} | {13} | {14} |\n",
            row.file, row.name, row.takes, worst.seconds, ToDecibels(worst.peak), ToDecibels(row.quietest),
            ToDecibels(worst.loudness), kEffectDecibels + row.level, 1000 * worst.silence, 1000 * worst.onset,
            worst.dcOffset, worst.firstSample, worst.lastSample, row.loops ? Format("{0:F1}", worst.seam) : "",
            text::Join(row.faults, ", "));
    }
    return table;
}

// Music is found through the pack, by the mark that tells a score from an effect, and one take of
// each piece is measured. The ringing on, the onset and the opening are shown for the reader but
// mark nothing.
std::string MusicTable() {
    std::string table =
        "| piece | s | rings on s | peak dBFS | average dB (aim) | onset s | first 0.5 s dB | last 0.1 s dB | DC | "
        "marks |\n"
        "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Shared<AudioClip>& clip : Content::LoadAll<AudioClip>()) {
        if (!clip->isScore || clip->TakeCount() == 0) continue;
        const MusicMeasure measure = MeasureMusic(*clip->NextTake());
        std::vector<std::string> faults;
        if (measure.peak >= Audible::kNearFullScale) faults.push_back("near full scale");
        if (std::abs(ToDecibels(measure.average) - kMusicDecibels) > kLoudnessTolerance)
            faults.push_back("off its level");
        if (measure.lastMoment > kAbruptShare) faults.push_back("cut off");
        if (std::abs(measure.dcOffset) > Audible::kDcOffset) faults.push_back("DC offset");
        table +=
            Format("| {0} | {1:F1} | {2:F1} | {3:F1} | {4:F1} ({5:F0}) | {6:F2} | {7:F1} | {8:F1} | {9:F4} | {10} |\n",
                   clip->AssetName(), measure.seconds, measure.ringsOn, ToDecibels(measure.peak),
                   ToDecibels(measure.average), kMusicDecibels, measure.onset, ToDecibels(measure.opening),
                   ToDecibels(measure.lastMoment), measure.dcOffset, text::Join(faults, ", "));
    }
    return table;
}

// A boss fight at the volumes that the settings start with: blows from every side, in frames of a 60 Hz game.
std::string FightTable() {
    constexpr float kMusicVolume = 0.65f;
    constexpr float kEffectsVolume = 0.8f;
    constexpr float kFightSeconds = 12;
    constexpr float kQuietSeconds = 6;
    constexpr std::size_t kFrame = kSampleRate / 60;
    constexpr float kRangeSquared = 36;
    constexpr int kMusicBus = 1;
    constexpr int kEffectsBus = 2;
    // Single samples at the ceiling are ordinary peaks; only a run of this length counts as a flat
    // top.
    constexpr std::size_t kFlatRun = 4;  // samples in a row at the ceiling: a wave's top cut flat
    const std::vector<std::string> blows{"hit_flesh",   "hit_slash",     "hit_critical",  "swing_sword",  "swing_heavy",
                                         "explosion",   "fire_hit",      "boss_roar",     "coin_drop",    "brute_hurt",
                                         "brute_death", "skeleton_hurt", "lightning_hit", "block_shield", "step_stone"};
    std::string table =
        "| blows a second | peak dBFS | tops cut flat | least limiter gain dB | time held down 6 dB | most voices | "
        "voices left |\n"
        "|---|---|---|---|---|---|---|\n";
    for (const float perSecond : {4.0f, 15.0f, 40.0f, 120.0f}) {
        Mixer mixer;
        // The seed is fixed, so each run of the command draws the same blows at the same moments,
        // and figures from before and after a change to the mixer can be compared. The mixer is
        // new for each rate, so no voice or gain carries over.
        RandomSource random(7);
        mixer.SetVolume(kMusicBus, kMusicVolume);
        mixer.SetVolume(kEffectsBus, kEffectsVolume);
        mixer.Play(kMusicBus, {Content::Load<AudioClip>("music_boss")->NextTake(), 1, true, true});
        std::vector<float> frame(2 * kFrame);
        float peak = 0;
        float leastGain = 1;
        // Kept outside the loop over frames, so that a flat top which crosses from one frame into
        // the next is still one run.
        std::array<std::size_t, 2> runs{};  // per channel: samples in a row at the ceiling
        std::size_t flattened = 0;
        std::size_t heldFrames = 0;
        std::size_t frames = 0;
        std::size_t mostVoices = 0;
        for (float seconds = 0; seconds < kFightSeconds + kQuietSeconds; seconds += 1.0f / 60, ++frames) {
            // In the quiet seconds no blow starts and the music is told to stop, so the voices can
            // run out. Any that the last column still counts did not end in that time.
            if (seconds >= kFightSeconds) mixer.StopMain(kMusicBus);
            // Starts from a random fraction and steps by one, which gives the right number of
            // blows on average even when a frame's share is not whole. At 15 a second the limit is
            // 0.25, so a quarter of the frames get one blow; at 120 it is 2, so each gets two.
            for (float due = random.Value(); seconds < kFightSeconds && due < perSecond / 60; due += 1) {
                const Shared<AudioClip> clip = Content::Load<AudioClip>(blows[random.Range(0, Count(blows))]);
                // This is a squared distance, drawn evenly, which spreads the blows evenly over
                // the area of a circle of radius 6. The volume falls with the square: 3 units away
                // gives 9, and so 1 - 9 / 36 = 0.75.
                const float distance = random.Range(0.0f, kRangeSquared);
                if (clip) mixer.Play(kEffectsBus, {clip->NextTake(), 1 - distance / kRangeSquared});
            }
            mixer.Mix(frame);
            peak = std::max(peak, Peak(frame));
            for (std::size_t index = 0; index < frame.size(); ++index) {
                std::size_t& run = runs[index % 2];
                run = std::abs(frame[index]) >= Mixer::kCeiling - 1e-4f ? run + 1 : 0;
                // Equality counts each flat top once, at its fourth sample: a run of ten adds one,
                // a run of three none.
                flattened += run == kFlatRun;
            }
            leastGain = std::min(leastGain, mixer.LimiterGain());
            // Half the gain is about 6 dB down. The share in the table is of all the frames, the
            // quiet ones included.
            heldFrames += mixer.LimiterGain() < 0.5f;
            mostVoices = std::max(mostVoices, mixer.VoiceCount());
        }
        table +=
            Format("| {0} | {1:F2} | {2} | {3:F1} | {4:F0} % | {5} | {6} |\n", perSecond, ToDecibels(peak), flattened,
                   ToDecibels(leastGain), 100.0f * static_cast<float>(heldFrames) / static_cast<float>(frames),
                   mostVoices, mixer.VoiceCount());
    }
    return table;
}

// With no argument the full report goes to the standard output, with a file name it goes there,
// and with --fight only the fight is mixed and printed. Marks do not make the command fail.
void Measure(const std::vector<std::string>& arguments) {
    const bool fightOnly = !arguments.empty() && arguments.front() == "--fight";
    const std::vector<Row> rows = fightOnly ? std::vector<Row>() : MeasureEffects();
    const std::string report =
        fightOnly ? FightTable() : EffectsTable(rows) + "\n" + MusicTable() + "\n" + FightTable();
    if (arguments.empty() || fightOnly) {
        std::fputs(report.c_str(), stdout);
    } else {
        files::WriteText(arguments.front(), report);
    }
    // Counts effects only: marks on music stand in its table alone, and after --fight both numbers
    // are zero.
    const auto marked = std::ranges::count_if(rows, [](const Row& row) { return !row.faults.empty(); });
    Log::Info("{0} sounds measured, {1} marked", rows.size(), marked);
}

}  // namespace

REGISTER_BAKE_COMMAND("measure", "[OUT.md | --fight]", Measure);

}  // namespace gloam
