/*
 * Runs one FluidSynth synthesizer, looked up at run time, with one MIDI player at a time. The
 * constructor applies the settings and loads the sound font; each Begin replaces the player and
 * sets the channels up afresh. Perform then pulls samples, which is also what moves the player
 * through the score. The class takes no lock of its own: the mixer calls Begin and Perform while
 * holding its mutex.
 */
#include "platform/audio/orchestra.h"

#include <fluidsynth.h>

#include <stdexcept>
#include <string>

#include "platform/audio/audio.h"
#include "platform/common/shared_library.h"

namespace gloam {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// A stone hall.
constexpr std::pair<const char*, double> kSettings[] = {
    {"synth.sample-rate", kSampleRate}, {"synth.reverb.room-size", 0.78}, {"synth.reverb.damp", 0.35},
    {"synth.reverb.width", 0.9},        {"synth.reverb.level", 0.8},
};
constexpr float kReverbSend = 380;  // per mille

// Where each MIDI channel sits, from 0 on the left to 127 on the right.
constexpr int kSeating[] = {58, 82, 64, 42, 76, 50, 88, 36, 64, 64};
constexpr int kPanControl = 10;

// The synthesizer's calls, looked up when music first plays: a game that never plays any loads none of it.
// clang-format off
#define GLOAM_SYNTHESIZER_CALLS(CALL)                                                                      \
    CALL(new_fluid_settings) CALL(delete_fluid_settings) CALL(fluid_set_log_function)                      \
    CALL(fluid_settings_setnum) CALL(fluid_settings_setint) CALL(fluid_settings_setstr)                    \
    CALL(new_fluid_synth) CALL(delete_fluid_synth) CALL(fluid_synth_sfload) CALL(fluid_synth_system_reset) \
    CALL(fluid_synth_cc) CALL(fluid_synth_set_gen) CALL(fluid_synth_write_float)                           \
    CALL(new_fluid_player) CALL(delete_fluid_player) CALL(fluid_player_add_mem)                            \
    CALL(fluid_player_play) CALL(fluid_player_get_status)
// clang-format on
struct Synth {
    SharedLibrary library{GLOAM_SYNTHESIZER_LIBRARY, "music synthesizer"};
    // Makes a member for each call in the list above, so a further FluidSynth call has to be
    // listed there before it can be used.
    GLOAM_SYNTHESIZER_CALLS(GLOAM_LIBRARY_FUNCTION)
};

// The delete functions are known only once the library is open, so the deleter is a function
// pointer held beside the object.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

}  // namespace

// The order of the members matters: they are destroyed from the last to the first, so the player
// goes before the synth it plays on, and the synth before its settings.
struct Orchestra::Synthesizer {
    const Synth& calls = OpenedOnce<Synth>();
    Owned<fluid_settings_t> settings{calls.new_fluid_settings(), calls.delete_fluid_settings};
    Owned<fluid_synth_t> synth{nullptr, calls.delete_fluid_synth};
    Owned<fluid_player_t> player{nullptr, calls.delete_fluid_player};
};

Orchestra::Orchestra() : synthesizer_(std::make_unique<Synthesizer>()) {
    const Synth& fluid = synthesizer_->calls;
    fluid.fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_settings_t* settings = synthesizer_->settings.get();
    // The settings must be in place before new_fluid_synth, which builds the synth from them.
    for (const auto& [name, value] : kSettings) fluid.fluid_settings_setnum(settings, name, value);
    fluid.fluid_settings_setint(settings, "synth.lock-memory", 0);
    // Begin resets the synth itself and then seats the channels; a reset by the player would drop
    // that setup.
    fluid.fluid_settings_setint(settings, "player.reset-synth", 0);
    fluid.fluid_settings_setint(settings, "synth.chorus.active", 0);
    // The player advances with the samples rendered and not with a system timer, so a capture
    // mixed in bursts keeps the right tempo.
    fluid.fluid_settings_setstr(settings, "player.timing-source", "sample");
    synthesizer_->synth.reset(fluid.new_fluid_synth(settings));
    // When this throws, the members already built are released, and the mixer's SeatOrchestra
    // catches the error and goes on without music.
    if (!synthesizer_->synth || fluid.fluid_synth_sfload(synthesizer_->synth.get(), kSoundFont, 1) == FLUID_FAILED) {
        throw std::runtime_error(std::string("Cannot load the sound font ") + kSoundFont);
    }
}

// Defined here because unique_ptr needs the complete Synthesizer to delete it.
Orchestra::~Orchestra() = default;

void Orchestra::Begin(std::span<const std::uint8_t> midi) {
    auto& [fluid, settings, synth, player] = *synthesizer_;
    player.reset();
    // Silences the previous score and puts the controllers back to their defaults, so the seating
    // has to come after it.
    fluid.fluid_synth_system_reset(synth.get());
    for (int channel = 0; channel < std::ssize(kSeating); ++channel) {
        fluid.fluid_synth_cc(synth.get(), channel, kPanControl, kSeating[channel]);
        fluid.fluid_synth_set_gen(synth.get(), channel, GEN_REVERBSEND, kReverbSend);
    }
    player.reset(fluid.new_fluid_player(synth.get()));
    // FluidSynth copies the data, so the span need not outlive this call.
    fluid.fluid_player_add_mem(player.get(), midi.data(), midi.size());
    fluid.fluid_player_play(player.get());
}

bool Orchestra::HasFinished() const {
    const auto& [fluid, settings, synth, player] = *synthesizer_;
    return !player || fluid.fluid_player_get_status(player.get()) == FLUID_PLAYER_DONE;
}

void Orchestra::Perform(std::span<float> stereo) {
    const int frames = static_cast<int>(stereo.size() / 2);
    float* samples = stereo.data();
    // Both channels go into the same buffer, with offsets 0 and 1 and a stride of 2: left fills 0,
    // 2, 4 and right 1, 3, 5.
    synthesizer_->calls.fluid_synth_write_float(synthesizer_->synth.get(), frames, samples, 0, 2, samples, 1, 2);
}

}  // namespace gloam
