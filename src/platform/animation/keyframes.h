// A number that changes over the time of a clip.
#pragma once

#include <vector>

namespace gloam {

class Keyframes {
public:
    // A smooth curve never overshoots its keys, and eases into every turning point.
    enum class Ease { smooth, linear, step };

    struct Key {
        float time = 0;
        float value = 0;
        float slope = 0;
    };

    Keyframes() = default;
    // The keys come in rising time. A looping curve passes from its last key into its first without easing.
    Keyframes(std::vector<Key> keys, Ease ease, bool loops);
    // A sine about `centre`; the phase is in cycles.
    static Keyframes Wave(float centre, float amplitude, float phase, float cycles, float length);

    // Before the first key and after the last, their values hold.
    float At(float time) const;
    // Then At() is 0 throughout.
    bool IsEmpty() const { return keys_.empty(); }
    // Whether At() gives the same, to the bit, at every time.
    bool IsSame(const Keyframes& other) const;

private:
    // The place of the first key after `time`.
    [[gnu::always_inline]] inline int NextKey(float time) const;
    void MeasureSpacing();

    std::vector<Key> keys_;
    Ease ease_ = Ease::smooth;
    // Keys per second from the first to the last, by which a key is looked for where it would lie if evenly spaced.
    float keysPerSecond_ = 0;
};

}  // namespace gloam
