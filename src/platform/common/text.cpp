/*
 * Offers text operations on UTF-8 strings. Those that count or change characters decode to one
 * code point per element and encode the result again; searching, splitting and trimming work on
 * the bytes directly. Bytes that are not valid UTF-8 become the replacement character on the way
 * through Decode.
 */
#include "platform/common/text.h"

#include <utf8proc.h>

#include <algorithm>

namespace gloam::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::string MapCase(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::u32string characters = Decode(text);
    // Maps one code point to one, so the count of characters stays the same even where the count
    // of bytes changes.
    for (char32_t& character : characters) character = map(static_cast<utf8proc_int32_t>(character));
    return Encode(characters);
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        utf8proc_int32_t character = 0;
        const auto size =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &character);
        // An error comes back as a negative size. Skipping a single byte then guarantees progress
        // and picks up again at the next readable character.
        characters += size > 0 ? static_cast<char32_t>(character) : kReplacement;
        text.remove_prefix(size > 0 ? size : 1);
    }
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        const auto code = static_cast<utf8proc_int32_t>(character);
        utf8proc_uint8_t bytes[4];
        // Surrogates and numbers past the Unicode range have no UTF-8 form, so they are replaced
        // before encoding.
        const auto size = utf8proc_encode_char(utf8proc_codepoint_valid(code) ? code : kReplacement, bytes);
        text.append(bytes, bytes + size);
    }
    return text;
}

bool IsValid(std::string_view text) {
    // A bad byte returns from the round trip as the three bytes of the replacement character, so
    // the texts differ; a replacement character already in the text survives.
    return Encode(Decode(text)) == text;
}

int Length(std::string_view text) {
    return static_cast<int>(Decode(text).size());
}

std::string Substring(std::string_view text, int first, int count) {
    const std::u32string characters = Decode(text);
    // A start outside the text is pulled to its nearest end, since substr throws past the end. A
    // negative count means the rest.
    const auto start = std::min<std::size_t>(std::max(first, 0), characters.size());
    return Encode(std::u32string_view(characters).substr(start, count < 0 ? std::u32string::npos : count));
}

std::string ToUpper(std::string_view text) {
    return MapCase(text, utf8proc_toupper);
}

std::string ToLower(std::string_view text) {
    return MapCase(text, utf8proc_tolower);
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 forever, so it leaves the text as it is. Replaced text is
    // not searched again: "aaa" with "aa" made "b" gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1)) {
        pieces.emplace_back(text.substr(0, at));
    }
    // The rest is always added, so there is one piece more than there are separators: ",a" gives
    // "" and "a", and empty text one empty piece.
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string result;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != pieces.data()) result += separator;
        result += piece;
    }
    return result;
}

}  // namespace gloam::text
