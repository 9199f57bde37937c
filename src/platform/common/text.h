// UTF-8 text. Lengths, indexes and case go by character; an invalid byte counts as one U+FFFD.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::text {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
bool IsValid(std::string_view text);

int Length(std::string_view text);
// The range is cut to what the text has; a negative count takes the rest.
std::string Substring(std::string_view text, int first, int count = -1);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

std::string_view Trim(std::string_view text);
bool Contains(std::string_view text, std::string_view piece);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// Keeps empty pieces, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

}  // namespace gloam::text
