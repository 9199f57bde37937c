// Listening: which sounds were played, and what the mix came to.
#include "platform/audio/audio.h"

#include "platform/audio/recording.h"
#include "platform/common/files.h"
#include "playtest/command.h"

namespace gloam {

PLAYTEST_COMMAND("sounds", "", "lists the sounds played since it was last used") {
    for (const auto& [clip, volumeScale] : Audio::History()) playtest.Print(Format("{0} {1:F2}", clip, volumeScale));
    // `expect sound` searches this same history, so a clip listed here counts as unplayed for it
    // until it is played again.
    Audio::ClearHistory();
}

PLAYTEST_COMMAND("expect sound", "NAME", "fails unless the clip has been played") {
    if (std::ranges::count(Audio::History(), args.Text(0), &PlayedSound::clip) == 0) {
        Playtest::Fail(Format("'{0}' has not been played", args.Text(0)));
    }
}

PLAYTEST_COMMAND("record start", "", "mixes every sound that starts from now on") {
    Audio::BeginCapture();
}

PLAYTEST_COMMAND("record stop", "[FILE.wav]", "reports the level of the mix and saves it") {
    const std::vector<float> mix = Audio::EndCapture();
    // A second of the mix takes two samples for each tick of kSampleRate, as two channels do: 4 *
    // kSampleRate samples are 2.0 s.
    const float seconds = static_cast<float>(mix.size()) / (2 * kSampleRate);
    playtest.Print(Format("{0:F1} s, peak {1:F3}, average {2:F3}", seconds, Peak(mix), RootMeanSquare(mix)));
    // With no file named, the level is printed and the mix is dropped.
    if (args.Size() > 0) files::Write(args.Text(0), EncodeWaveFile(mix));
}

}  // namespace gloam
