/*
 * Parses the written form of a clip into keyframe tracks and timed events, and stores them in the
 * clip itself. Read takes the column times first, because they can lengthen the clip and later
 * times are placed among them or checked against the length. The key of a track entry gives blank
 * tracks for its property, its phrase gives their keys and curves, and the result is copied to
 * each part named. Events are then read and sorted, and at the end equal curves are shared.
 */
#include "platform/animation/clip_reader.h"

#include "platform/common/text.h"

namespace gloam {
namespace {

using Property = ClipTrack::Property;
using Ease = Keyframes::Ease;

// The name "scale" stands twice because TracksFor takes every match: it yields one track for
// scaleX and one for scaleY.
constexpr std::pair<std::string_view, Property> kPartProperties[] = {
    {"x", Property::x},           {"y", Property::y},          {"angle", Property::angle},
    {"scale", Property::scaleX},  {"scale", Property::scaleY}, {"scaleX", Property::scaleX},
    {"scaleY", Property::scaleY}, {"alpha", Property::alpha},  {"active", Property::active},
};

constexpr std::pair<std::string_view, float Color::*> kColorChannels[] = {
    {".r", &Color::r}, {".g", &Color::g}, {".b", &Color::b}, {".a", &Color::a}};

// Null unless the dotted path leads to a field.
const std::type_info* FieldType(const Class* type, std::string_view path) {
    const std::type_info* id = nullptr;
    // For "color.a", the first turn finds color and moves on to its class, where the second finds
    // a. A type without a class leaves null, so a further name fails.
    for (const std::string& name : text::Split(path, '.')) {
        const Field* field = type ? type->FindField(name) : nullptr;
        if (!field) return nullptr;
        id = field->id;
        type = Class::Find(*id);
    }
    return id;
}

const std::type_info& ValueType(const ClipTrack& track) {
    // The dereference relies on TracksFor, which has already refused a field that FieldType cannot
    // find.
    if (track.property == Property::field) return *FieldType(track.component, track.field);
    return track.property == Property::active || track.property == Property::enabled ? typeid(bool) : typeid(float);
}

// The tracks that "angle" or "Light.color.a" stands for, as yet without a part or values.
std::vector<ClipTrack> TracksFor(std::string_view property, const Node& origin) {
    std::vector<ClipTrack> tracks;
    for (const auto& [name, each] : kPartProperties) {
        if (name == property) tracks.emplace_back().property = each;
    }
    if (!tracks.empty()) return tracks;

    const std::size_t dot = property.find('.');
    ClipTrack& track = tracks.emplace_back();
    track.component = Class::Find(property.substr(0, dot));
    if (dot == std::string_view::npos || !track.component || !track.component->IsA(typeid(Component))) {
        origin.Fail(Format("'{0}' is neither a property of a part nor Component.field", property));
    }
    track.field = property.substr(dot + 1);
    // "enabled" is a property of its own, so it is not looked up among the fields.
    track.property = track.field == "enabled" ? Property::enabled : Property::field;
    if (track.property == Property::field && !FieldType(track.component, track.field)) {
        origin.Fail(Format("{0} has no field '{1}'", track.component->name, track.field));
    }
    return tracks;
}

Ease TakeEase(Phrase& phrase) {
    if (phrase.Accept("linear")) return Ease::linear;
    return phrase.Accept("step") ? Ease::step : Ease::smooth;
}

float ToSwitch(std::string_view word, const Phrase& phrase) {
    if (word == "on" || word == "true") return 1;
    if (word != "off" && word != "false") phrase.Fail(Format("'{0}' is neither on nor off", word));
    return 0;
}

}  // namespace

void ClipReader::Read() {
    clip_.tracks_.clear();
    clip_.events_.clear();
    ReadColumns();
    if (!clip_.authoredTracks_.IsMap() && !clip_.authoredTracks_.IsNull()) clip_.authoredTracks_.Fail("expected a map");
    for (const Node& entry : clip_.authoredTracks_.Items()) {
        if (!IsRemoval(entry)) ReadTrack(entry);
    }
    for (Phrase& phrase : PhrasesOf(clip_.authoredEvents_)) ReadEvent(phrase);
    // Stable, so events at the same time keep their written order.
    std::ranges::stable_sort(clip_.events_, {}, &ClipEvent::time);
    ShareCurves();
}

// The first of the tracks with the same numbers samples them for all.
void ClipReader::ShareCurves() {
    std::vector<ClipTrack>& tracks = clip_.tracks_;
    // Each track looks for the earliest equal one: of three equal tracks, the second and third
    // both sample with the first, and no chain forms.
    for (std::size_t track = 1; track < tracks.size(); ++track) {
        for (std::size_t first = 0; first < track; ++first) {
            if (!tracks[first].numbers.IsSame(tracks[track].numbers)) continue;
            tracks[track].SampleWith(tracks[first]);
            break;
        }
    }
}

void ClipReader::ReadColumns() {
    for (Phrase phrase(clip_.authoredTimes_); !phrase.AtEnd();) {
        const float time = phrase.TakeNumber();
        if (columns_.empty() ? time < 0 : time <= columns_.back()) phrase.Fail("times must rise from 0");
        columns_.push_back(time);
    }
    // The length only grows: a length of 0.5 with times up to 1 becomes 1, while a length of 2
    // stays.
    clip_.length_ = std::max(clip_.length_, columns_.empty() ? 0 : columns_.back());
}

void ClipReader::ReadEvent(Phrase& phrase) {
    ClipEvent& event = clip_.events_.emplace_back();
    event.time = ToTime(phrase.Take(), phrase);
    event.method = phrase.Take();
    while (!phrase.AtEnd()) event.args.push_back(phrase.ToNode(phrase.Take()));
}

void ClipReader::ReadTrack(const Node& entry) {
    const std::string_view key = entry.Key();
    if (key == "move" || key == "strafe") {
        (key == "move" ? clip_.forward_ : clip_.leftward_) = ReadValues({}, Phrase(entry)).front().numbers;
        return;
    }
    // Only the first dot splits, so "Lamp.Light.color.a" leaves "Light.color.a" for TracksFor, and
    // a part's name cannot contain a dot.
    const std::size_t dot = key.find('.');
    if (dot == std::string_view::npos) entry.Fail(Format("'{0}' is not of the form Part.property", key));
    for (const ClipTrack& blank : TracksFor(key.substr(dot + 1), entry)) {
        // A fresh phrase for each blank, as reading uses it up: both tracks of "scale" need the
        // same words.
        for (ClipTrack& track : ReadValues(blank, Phrase(entry))) {
            for (const std::string& part : text::Split(key.substr(0, dot), ',')) {
                // "Left,-Right.angle" gives two tracks with the same curve, the one for Right
                // mirrored.
                track.mirrored = part.starts_with('-');
                track.part = part.substr(track.mirrored ? 1 : 0);
                clip_.tracks_.push_back(track);
            }
        }
    }
}

std::vector<ClipTrack> ClipReader::ReadValues(const ClipTrack& blank, Phrase phrase) const {
    ClipTrack track = blank;
    const std::type_info& type = ValueType(track);
    if (type == typeid(float) && phrase.Accept("wave")) {
        // "wave about 1 0.2" swings between 0.8 and 1.2, with phase 0 and one cycle over the clip.
        const float centre = phrase.Accept("about") ? phrase.TakeNumber() : ClipTrack::Multiplies(track.property);
        const float amplitude = phrase.TakeNumber();
        const float phase = phrase.TakeNumber(0);
        const float cycles = phrase.TakeNumber(1);
        phrase.ExpectEnd();
        // Keyframes::Wave divides by the length.
        if (clip_.length_ <= 0) phrase.Fail("a wave needs a clip with a length");
        track.numbers = Keyframes::Wave(centre, amplitude, phase, cycles, clip_.length_);
        return {track};
    }

    const Ease ease = TakeEase(phrase);
    const std::vector<Key> keys = ReadKeys(phrase);
    if (type == typeid(Color)) return ReadColors(track, keys, ease, phrase);

    std::vector<Keyframes::Key> numbers;
    for (const auto& [time, value] : keys) {
        if (type == typeid(float) || type == typeid(int)) {
            numbers.push_back({time, phrase.ToNumber(value)});
        } else if (type == typeid(bool)) {
            numbers.push_back({time, ToSwitch(value, phrase)});
        } else {
            track.words.push_back({time, value == "~" ? Node() : phrase.ToNode(value)});
        }
    }
    // Switches always step, since any other ease would pass through values between 0 and 1. When
    // the values went into words, the numbers stay empty.
    track.numbers = Keyframes(numbers, type == typeid(bool) ? Ease::step : ease, clip_.loop_);
    return {track};
}

std::vector<ClipTrack> ClipReader::ReadColors(const ClipTrack& track, const std::vector<Key>& keys, Ease ease,
                                              const Phrase& phrase) const {
    std::vector<ClipTrack> tracks;
    // The field "color" becomes four float tracks, color.r to color.a, with the same times and
    // ease.
    for (const auto& [suffix, channel] : kColorChannels) {
        std::vector<Keyframes::Key> numbers;
        numbers.reserve(keys.size());
        for (const auto& [time, value] : keys) numbers.push_back({time, ReadAs<Color>(phrase.ToNode(value)).*channel});
        tracks.push_back(track);
        tracks.back().field += suffix;
        tracks.back().numbers = Keyframes(numbers, ease, clip_.loop_);
    }
    return tracks;
}

// Each value has its own time, or they fill the columns, or they are spread evenly over a clip without columns.
std::vector<ClipReader::Key> ClipReader::ReadKeys(Phrase& phrase) const {
    const std::vector<std::string> words = phrase.TakeRest();
    if (words.empty()) phrase.Fail("a track needs a value");
    std::vector<Key> keys;
    for (const std::string& word : words) {
        // Each word adds one key, so the index is also the word's place, even when timed and bare
        // words are mixed: with the columns 0 1 2, "5 0.5=6 7" has its keys at 0, 0.5 and 2.
        const std::size_t index = keys.size();
        if (const std::size_t sign = word.find('='); sign != std::string::npos) {
            keys.push_back({ToTime(word.substr(0, sign), phrase), word.substr(sign + 1)});
        } else if (words.size() == 1) {
            // Tested before the columns, so a single value holds for the whole clip, and the
            // spread below never divides by 0.
            keys.push_back({0, word});
        } else if (columns_.empty()) {
            // Over a length of 2, three words land at 0, 1 and 2. Over a length of 0 they all land
            // at 0 and fail the check for rising times.
            keys.push_back({clip_.length_ * static_cast<float>(index) / static_cast<float>(words.size() - 1), word});
        } else if (words.size() == columns_.size()) {
            keys.push_back({columns_[index], word});
        } else {
            phrase.Fail(Format("{0} values for {1} times", words.size(), columns_.size()));
        }
        if (index > 0 && keys[index].time <= keys[index - 1].time) phrase.Fail("the times of a track must rise");
    }
    return keys;
}

// Seconds, or a place among the columns: k0 is the first, and k2.5 lies half-way between the third and the fourth.
float ClipReader::ToTime(std::string_view word, const Phrase& phrase) const {
    if (word.starts_with('k')) {
        const float place = phrase.ToNumber(word.substr(1));
        // Rounding up also checks the later neighbour: with three columns k2 passes and k2.5
        // fails. Without columns even k0 fails.
        if (place < 0 || CeilToInt(place) >= Count(columns_)) phrase.Fail(Format("the clip has no time {0}", word));
        // With the columns 0 1 2 4, k2.5 lies between 2 and 4 and gives 3. A whole place has the
        // same column on both sides.
        return Lerp(columns_[FloorToInt(place)], columns_[CeilToInt(place)], place - std::floor(place));
    }
    const float time = phrase.ToNumber(word);
    if (time < 0 || time > clip_.length_) phrase.Fail(Format("the time {0} lies outside the clip", word));
    return time;
}

}  // namespace gloam
