#include "game/core/file_based_prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/storage/key_value_store.h"

namespace gloam {
namespace {

// No secret: it only keeps a progress file from being readable at a glance, and every build must share it.
constexpr std::string_view kScramblerWord = "GloamDelversEmbers";

KeyValueStore& Store() {
    return KeyValueStore::Main();
}

size_t Utf8SequenceLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Combines bits of a code point with an ASCII letter. Those seven bits lie in two bytes of a longer UTF-8
// sequence: six in `last` and one in the byte before it.
void ScrambleTail(std::string& text, size_t last, char letter) {
    text[last] ^= static_cast<char>(letter & 0x3F);
    text[last - 1] ^= static_cast<char>(letter >> 6);
}

// The same for the first of the two 16-bit units of a four-byte sequence, which holds bits 10 and up of the
// code point less 0x10000.
void ScrambleHighSurrogate(std::string& text, size_t first, char letter) {
    constexpr std::uint32_t kFirstPaired = 0x10000;
    std::uint32_t point = text[first] & 0x07;
    for (size_t i = 1; i < 4; ++i) {
        point = point << 6 | (text[first + i] & 0x3F);
    }
    point = ((point - kFirstPaired) ^ (static_cast<std::uint32_t>(letter) << 10)) + kFirstPaired;
    for (size_t i = 3; i > 0; --i, point >>= 6) {
        text[first + i] = static_cast<char>(0x80 | (point & 0x3F));
    }
    text[first] = static_cast<char>(0xF0 | (point & 0x07));
}

}  // namespace

int FileBasedPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().Get(key, defaultValue);
}

float FileBasedPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().Get(key, defaultValue);
}

std::string FileBasedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().Get(key, std::string(defaultValue));
}

void FileBasedPrefs::SetInt(std::string_view key, int value) {
    Store().Set(key, value);
}

void FileBasedPrefs::SetFloat(std::string_view key, float value) {
    Store().Set(key, value);
}

void FileBasedPrefs::SetString(std::string_view key, std::string_view value) {
    Store().Set(key, std::string(value));
}

void FileBasedPrefs::AddInt(std::string_view key, int amount) {
    using Limits = std::numeric_limits<int>;
    const std::int64_t sum = std::int64_t{GetInt(key)} + amount;
    SetInt(key, static_cast<int>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max())));
}

bool FileBasedPrefs::HasKey(std::string_view key) {
    return Store().Find(key) != nullptr;
}

void FileBasedPrefs::DeleteKey(std::string_view key) {
    Store().Erase(key);
}

void FileBasedPrefs::DeleteAll() {
    Store().Clear();
}

bool FileBasedPrefs::ManualySave() {
    return Store().Flush();
}

// The word runs over the text's 16-bit units. It changes only their low seven bits, so every character
// keeps its length in UTF-8 and can be scrambled where it stands.
std::string FileBasedPrefs::DataScramblerCustom(std::string_view data) {
    std::string text(data);
    size_t unit = 0;
    const auto nextLetter = [&] { return kScramblerWord[unit++ % kScramblerWord.size()]; };
    for (size_t at = 0, length = 0; at < text.size(); at += length) {
        length = Utf8SequenceLength(static_cast<unsigned char>(text[at]));
        if (at + length > text.size()) {
            break;
        }
        if (length == 4) {
            ScrambleHighSurrogate(text, at, nextLetter());
        }
        if (length == 1) {
            text[at] ^= nextLetter();
        } else {
            ScrambleTail(text, at + length - 1, nextLetter());
        }
    }
    return text;
}

}  // namespace gloam
