/*
 * Turns a score in ABC notation into a clip that holds MIDI, with the length and gain to play it
 * at. The text goes through the abc2midi program by way of a temporary folder, and a remark that
 * starts as an error or a warning stops the bake. The MIDI is then performed once, unheard, to
 * find where the music dies away and how loud it is. Those measurements set the clip's seconds and
 * gain.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "bake/audio/audio_bakers.h"
#include "platform/audio/audio.h"
#include "platform/audio/orchestra.h"
#include "platform/audio/recording.h"
#include "platform/common/files.h"
#include "platform/common/scope_exit.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

constexpr float kMusicPeak = 0.7f;
constexpr float kBlockSeconds = 0.1f;
constexpr float kFadedShare = 0.01f;  // of the average level: the last chord has died away
// At a tenth of a second each this is 900 seconds, which bounds the rehearsal of a score that does
// not finish.
constexpr std::size_t kMostBlocks = 9000;

// Returns what the converter had to say.
std::string RunConverter(std::string score, std::string midi, const std::string& report) {
    std::string program = "abc2midi";
    std::string outputOption = "-o";
    char* const arguments[] = {program.data(), score.data(), outputOption.data(), midi.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const ScopeExit release([&] { posix_spawn_file_actions_destroy(&actions); });
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, report.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);

    pid_t process = 0;
    if (posix_spawnp(&process, program.c_str(), &actions, nullptr, arguments, environ) != 0) {
        throw DataError("cannot run abc2midi: is the abcmidi package installed?");
    }
    // The report is complete only once the process has ended, so this must come before reading it.
    waitpid(process, nullptr, 0);
    return files::ReadText(report);
}

// Warnings count as mistakes too: they are bars of the wrong length.
Bytes ConvertToMidi(const SourceFile& file) {
    const files::TemporaryFolder folder;
    const std::string score = folder.Path() + "/score.abc";
    const std::string midi = folder.Path() + "/score.mid";
    files::WriteText(score, file.text);
    for (const std::string& remark : text::Split(RunConverter(score, midi, folder.Path() + "/report"), '\n')) {
        if (!remark.starts_with("Error") && !remark.starts_with("Warning")) continue;
        int line = 1;
        // Skips the first word and reads the number after "line-char"; a remark of another shape
        // leaves the line at 1.
        std::sscanf(remark.c_str(), "%*s in line-char %d", &line);
        throw DataError(Format("{0}:{1}: {2}", file.path, line, remark));
    }
    if (!files::Exists(midi)) throw DataError(Format("{0}:1: there is no tune in the file", file.path));
    return files::Read(midi);
}

struct Rehearsal {
    float seconds = 0;
    float level = 0;
    float peak = 0;
};

// Blocks of equal length let the level of the whole be taken from the block levels. With levels
// 0.2, 0.2 and 0.0005 the average is about 0.163, so the last block falls under the limit of
// 0.0016 and is dropped, leaving 0.2 seconds at level 0.2. The peak still counts the dropped tail.
Rehearsal Rehearse(const Bytes& midi) {
    Orchestra orchestra;
    orchestra.Begin(midi);
    std::vector<float> block(2 * static_cast<std::size_t>(kBlockSeconds * kSampleRate));
    std::vector<float> levels;
    Rehearsal heard;
    while (!orchestra.HasFinished() && levels.size() < kMostBlocks) {
        orchestra.Perform(block);
        levels.push_back(RootMeanSquare(block));
        heard.peak = std::max(heard.peak, Peak(block));
    }
    const float ringingToo = RootMeanSquare(levels);
    while (!levels.empty() && levels.back() < kFadedShare * ringingToo) levels.pop_back();
    // The level of what is played, since the mixer ends the piece there: a short piece has a long tail to its size.
    heard.level = RootMeanSquare(levels);
    heard.seconds = static_cast<float>(levels.size()) * kBlockSeconds;
    return heard;
}

}  // namespace

REGISTER_BAKER(ScoreBaker);

std::vector<BakedEntry> ScoreBaker::Bake(const SourceFile& file) const {
    constexpr float kSilence = 1e-5f;
    const Bytes midi = ConvertToMidi(file);
    const Rehearsal heard = Rehearse(midi);
    // Must come before the gain, which divides by the level and the peak.
    if (heard.level < kSilence) throw DataError(Format("{0}:1: the score makes no sound", file.path));

    BakedEntry clip = ClipEntry(std::filesystem::path(file.path).stem(), heard.seconds, {midi});
    clip.fields.Set("isScore", Node::Bool(true));
    // The smaller gain wins: with a peak of 0.9 it cannot pass 0.78, however quiet the average.
    clip.fields.Set("gain",
                    Node::Number(std::min(FromDecibels(kMusicDecibels) / heard.level, kMusicPeak / heard.peak)));
    clip.fields.SetOrigin(file.path, 1);
    return {clip};
}

}  // namespace gloam
