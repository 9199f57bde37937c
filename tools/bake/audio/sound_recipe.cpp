/*
 * Reads one line of a sound recipe into a SoundLayer, and works out where a glide stands at a
 * given moment. A line is a wave, its notes if the wave has a pitch, a length in seconds, then
 * options in any order. Each word is cut at its separators and looked up in the tables here, and
 * the limits that involve several values are checked once the whole line is read. Anything that
 * does not fit throws std::invalid_argument with the offending text, so no half-read layer is
 * returned.
 */
#include "bake/audio/sound_recipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace gloam {
namespace {

using Wave = SoundLayer::Wave;

constexpr float kLongestLayerSeconds = 30;
constexpr float kMostRepeats = 200;

const std::map<std::string, Wave> kWaves = {
    {"sine", Wave::sine},     {"triangle", Wave::triangle}, {"saw", Wave::saw},     {"square", Wave::square},
    {"pluck", Wave::pluck},   {"bell", Wave::bell},         {"metal", Wave::metal}, {"wood", Wave::wood},
    {"voice", Wave::voice},   {"crackle", Wave::crackle},   {"noise", Wave::noise}, {"rumble", Wave::rumble},
    {"breath", Wave::breath},
};
// Options that take a single number of zero or more. A new one needs only a float member and an
// entry here.
const std::map<std::string, float SoundLayer::*> kNumbers = {
    {"at", &SoundLayer::at},       {"gain", &SoundLayer::gain},   {"attack", &SoundLayer::attack},
    {"hold", &SoundLayer::hold},   {"strum", &SoundLayer::strum}, {"q", &SoundLayer::q},
    {"rough", &SoundLayer::rough}, {"drive", &SoundLayer::drive}, {"scatter", &SoundLayer::scatter},
};
const std::map<std::string, Glide SoundLayer::*> kFilters = {
    {"low", &SoundLayer::low}, {"high", &SoundLayer::high}, {"band", &SoundLayer::band}};
// The two lowest resonances of the mouth, in hertz.
const std::map<std::string, std::pair<float, float>> kVowels = {
    {"a", {760, 1200}}, {"e", {520, 1850}}, {"i", {310, 2300}}, {"o", {500, 850}}, {"u", {330, 720}}};

// `expected` completes the sentence, as in "'x' is not a number".
[[noreturn]] void Reject(const std::string& word, const std::string& expected) {
    throw std::invalid_argument("'" + word + "' is not " + expected);
}

std::vector<std::string> Pieces(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    // The added separator keeps an empty last piece, which getline would drop. "C4>" thus gives
    // "C4" and "", and the empty piece is then rejected. Even an empty text yields one piece.
    std::istringstream stream(text + separator);
    for (std::string piece; std::getline(stream, piece, separator);) pieces.push_back(piece);
    return pieces;
}

float Number(const std::string& word) {
    float value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "3s" fails. The conversion also accepts "inf" and "nan",
    // which are turned away here.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) Reject(word, "a number");
    return value;
}

// Hertz, or a note such as C#4 or Bb3.
float Frequency(const std::string& word) {
    // A letter's place is its count of semitones above C. A is at 9, so A4 is 16.3516 times 2 to
    // the power 4.75, or 440 hertz; Bb3 takes 11 - 1 = 10 and gives about 233.
    constexpr std::string_view kScale = "C_D_EF_G_A_B";
    constexpr float kLowestC = 16.3516f;
    if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') {
        // Zero or less would break Glide::At, which divides one point by another.
        if (Number(word) <= 0) Reject(word, "a frequency");
        return Number(word);
    }
    const int accidental = word[1] == '#' ? 1 : word[1] == 'b' ? -1 : 0;
    const auto semitone = static_cast<float>(static_cast<int>(kScale.find(word[0])) + accidental);
    return kLowestC * std::exp2(Number(word.substr(accidental == 0 ? 1 : 2)) + semitone / 12);
}

Glide Frequencies(const std::string& word) {
    Glide glide;
    for (const std::string& piece : Pieces(word, '>')) glide.points.push_back(Frequency(piece));
    return glide;
}

// "3:.05:-1" into as many of the targets as it has numbers.
void ReadNumbers(const std::string& word, const std::vector<float*>& targets) {
    const std::vector<std::string> pieces = Pieces(word, ':');
    // Targets without a number keep their defaults, so a repeat may give just its count and gap.
    // Negative numbers pass here, which lets repeats step down in pitch.
    if (pieces.size() < 2 || pieces.size() > targets.size()) Reject(word, "the right count of numbers");
    for (std::size_t index = 0; index < pieces.size(); ++index) *targets[index] = Number(pieces[index]);
}

// Both formants gain a point for each vowel, so they move in step.
void ReadVowels(SoundLayer& layer, const std::string& word) {
    for (const std::string& vowel : Pieces(word, '>')) {
        if (!kVowels.contains(vowel)) Reject(vowel, "a vowel");
        layer.firstFormant.points.push_back(kVowels.at(vowel).first);
        layer.secondFormant.points.push_back(kVowels.at(vowel).second);
    }
}

void ReadOption(SoundLayer& layer, const std::string& word) {
    const std::string name = word.substr(0, word.find('='));
    // A word without "=" gives an empty value; the limit keeps substr from throwing past the end.
    const std::string value = word.substr(std::min(name.size() + 1, word.size()));
    if (kNumbers.contains(name)) {
        if (Number(value) < 0) Reject(word, "zero or more");
        layer.*kNumbers.at(name) = Number(value);
    } else if (kFilters.contains(name)) {
        layer.*kFilters.at(name) = Frequencies(value);
    } else if (name == "vibrato" || name == "tremolo") {
        Wobble& wobble = name == "vibrato" ? layer.vibrato : layer.tremolo;
        ReadNumbers(value, {&wobble.rate, &wobble.depth});
    } else if (name == "repeat") {
        ReadNumbers(value, {&layer.repeat.count, &layer.repeat.gap, &layer.repeat.semitones, &layer.repeat.gain});
    } else if (name == "vowel") {
        ReadVowels(layer, value);
    } else if (word == "steady") {
        layer.steady = true;
    } else {
        Reject(word, "an option of a layer");
    }
}

}  // namespace

// Moves by equal ratios, so that pitch changes evenly to the ear: for 100>400>200 a progress of
// 0.25 lies halfway to the second point and gives 200, not 250. Needs at least one point.
float Glide::At(float progress) const {
    const float place = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    // At the end, or with a single point, there is no next point to move towards.
    if (index + 1 == points.size()) return points.back();
    return points[index] * std::pow(points[index + 1] / points[index], place - static_cast<float>(index));
}

SoundLayer SoundLayer::Parse(const std::string& line) {
    std::istringstream stream(line);
    const auto nextWord = [&] {
        std::string word;
        stream >> word;
        return word;
    };

    SoundLayer layer;
    const std::string wave = nextWord();
    if (!kWaves.contains(wave)) Reject(wave, "a wave");
    layer.wave = kWaves.at(wave);
    // Relies on the order of Wave: those declared before noise take a pitch word, the others do
    // not.
    const bool hasPitch = layer.wave < Wave::noise;
    // Notes are split before glides, so "C4>D4+G4" is two notes, the first of them gliding. A wave
    // without pitch gets one note of 1 hertz, so that the list is not empty.
    for (const std::string& note : Pieces(hasPitch ? nextWord() : "1", '+')) layer.notes.push_back(Frequencies(note));
    layer.seconds = Number(nextWord());
    for (std::string word = nextWord(); !word.empty(); word = nextWord()) ReadOption(layer, word);

    // Allows one gap for each repeat: at 1, with 4 repeats 0.5 apart and a length of 2, the layer
    // counts as 5 seconds.
    const float lastRepeat = layer.at + layer.repeat.count * layer.repeat.gap;
    if (layer.seconds <= 0 || lastRepeat + layer.seconds > kLongestLayerSeconds) Reject(line, "of a sensible length");
    if (layer.repeat.count < 1 || layer.repeat.count > kMostRepeats || layer.repeat.gap < 0) {
        Reject(line, "repeated sensibly");
    }
    // Some time must be left after the hold: 0.25 and 0.25 in a layer of 0.5 seconds is rejected.
    if (layer.attack + layer.hold >= layer.seconds) Reject(line, "longer than its attack and hold");
    return layer;
}

}  // namespace gloam
