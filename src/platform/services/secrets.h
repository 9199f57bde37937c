// Random tokens and the hashes under which the back-end stores secrets.
#pragma once

#include <string>
#include <string_view>

namespace gloam::backend {

inline constexpr std::size_t kTokenLength = 64;

// 256 random bits in hexadecimal.
std::string NewToken();
// For tokens, which are too random to be guessed from their hash.
std::string HashToken(std::string_view token);
// Argon2id.
std::string HashPassword(std::string_view password);
bool PasswordMatches(const std::string& hash, std::string_view password);

}  // namespace gloam::backend
