/*
 * Makes random tokens and hashes tokens and passwords with libsodium, starting the library before
 * each use. Tokens and their hashes are both 32 bytes written as 64 hex digits. A token's hash can
 * be searched for, while a password's can only be verified.
 */
#include "platform/services/secrets.h"

#include <sodium.h>

#include "platform/common/bytes.h"

namespace gloam::backend {
namespace {

using Digest = std::array<std::uint8_t, kTokenLength / 2>;

void StartSodium() {
    // Starting it again is harmless: sodium_init returns 1 then, and only a negative result is a
    // failure.
    if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
}

std::string ToHex(const Digest& digest) {
    // One more than the digits, for the terminating zero.
    char text[kTokenLength + 1];
    return sodium_bin2hex(text, sizeof text, digest.data(), digest.size());
}

}  // namespace

std::string NewToken() {
    StartSodium();
    Digest bits;
    randombytes_buf(bits.data(), bits.size());
    return ToHex(bits);
}

std::string HashToken(std::string_view token) {
    StartSodium();
    Digest digest;
    // Without key or salt, a token hashes the same each time, so its row can be found by the hash.
    crypto_generichash(digest.data(), digest.size(), AsBytes(token).data(), token.size(), nullptr, 0);
    return ToHex(digest);
}

std::string HashPassword(std::string_view password) {
    StartSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("there is no memory to hash a password");
    }
    // The text holds the salt and the cost settings, so verifying needs nothing else, and hashing
    // one password twice gives two different texts.
    return hash;
}

bool PasswordMatches(const std::string& hash, std::string_view password) {
    StartSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace gloam::backend
