// A sound effect as it is authored: layers, each one line of text. docs/content/sounds.md is the reference.
#pragma once

#include <string>
#include <vector>

namespace gloam {

// A value that glides through evenly spaced points, by equal ratios as pitch is heard.
struct Glide {
    std::vector<float> points;

    float At(float progress) const;
    explicit operator bool() const { return !points.empty(); }
};

struct Wobble {
    float rate = 0;  // per second
    float depth = 0;
};

struct SoundLayer {
    enum class Wave { sine, triangle, saw, square, pluck, bell, metal, wood, voice, crackle, noise, rumble, breath };

    struct Repeat {
        float count = 1;
        float gap = 0;        // seconds
        float semitones = 0;  // from one to the next
        float gain = 1;       // likewise
    };

    // Throws std::invalid_argument, naming the word that it could not read.
    static SoundLayer Parse(const std::string& line);

    Wave wave = Wave::sine;
    std::vector<Glide> notes;
    float seconds = 0;
    float at = 0;
    float gain = 1;
    float attack = 0.002f;
    float hold = 0;
    bool steady = false;
    float strum = 0;
    Glide low;
    Glide high;
    Glide band;
    float q = 0.9f;
    Glide firstFormant;
    Glide secondFormant;
    float rough = 0;
    float drive = 0;
    Wobble vibrato;
    Wobble tremolo;
    Repeat repeat;
    float scatter = 0;
};

struct SoundRecipe {
    std::vector<SoundLayer> layers;
    float takes = 1;
    float vary = 0.07f;  // how far the takes differ in pitch and speed
    float pitch = 1;
    float speed = 1;
    float room = 0;   // share of reverberation
    float level = 0;  // decibels from the common loudness
    bool loop = false;
};

}  // namespace gloam
