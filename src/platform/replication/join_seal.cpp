/*
 * Protects requests to join with libsodium's sealed boxes. SealJoinRequest() puts the challenge
 * before the request, pads both and seals them for the room's public key; RoomKeys::Open() undoes
 * this and returns the request alone. The same key pair also serves AgreeWith(), which derives a
 * separate key for each direction of a connection. Malformed input gives nothing rather than an
 * exception.
 */
#include "platform/replication/join_seal.h"

#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>

namespace gloam {
namespace {

constexpr size_t kChallengeBytes = 16;
// Requests are padded to a multiple of this, so that their size does not give away a password's length.
constexpr size_t kPaddingBlock = 256;

void PrepareLibrary() {
    if (sodium_init() < 0) throw std::runtime_error("Cannot start the cryptography library");
}

Bytes RandomBytes(size_t count) {
    PrepareLibrary();
    Bytes bytes(count);
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

RoomKeys::RoomKeys() : publicKey_(crypto_box_PUBLICKEYBYTES), secretKey_(crypto_box_SECRETKEYBYTES) {
    PrepareLibrary();
    crypto_box_keypair(publicKey_.data(), secretKey_.data());
}

RoomKeys::~RoomKeys() {
    // Wiped before the vector frees its memory, so that the secret does not linger on the heap.
    sodium_memzero(secretKey_.data(), secretKey_.size());
}

std::optional<Bytes> RoomKeys::Open(ByteSpan sealed, ByteSpan challenge) const {
    // Sealing adds 48 bytes and padding fills at least one block, so nothing under 304 bytes can
    // be a request. The check also keeps the subtraction below from wrapping.
    if (sealed.size() < crypto_box_SEALBYTES + kPaddingBlock) return std::nullopt;
    Bytes plain(sealed.size() - crypto_box_SEALBYTES);
    size_t length = 0;
    if (crypto_box_seal_open(plain.data(), sealed.data(), sealed.size(), publicKey_.data(), secretKey_.data()) != 0 ||
        sodium_unpad(&length, plain.data(), plain.size(), kPaddingBlock) != 0 || length < kChallengeBytes ||
        !std::ranges::equal(challenge, ByteSpan(plain).first(kChallengeBytes))) {
        return std::nullopt;
    }
    return Bytes(plain.begin() + kChallengeBytes, plain.begin() + length);
}

std::optional<SessionKeys> RoomKeys::AgreeWith(ByteSpan guestPublic) const {
    if (guestPublic.size() != crypto_kx_PUBLICKEYBYTES) return std::nullopt;
    SessionKeys keys{Bytes(crypto_kx_SESSIONKEYBYTES), Bytes(crypto_kx_SESSIONKEYBYTES)};
    if (crypto_kx_server_session_keys(keys.receive.data(), keys.transmit.data(), publicKey_.data(), secretKey_.data(),
                                      guestPublic.data()) != 0) {
        return std::nullopt;
    }
    return keys;
}

Bytes NewChallenge() {
    return RandomBytes(kChallengeBytes);
}

std::optional<Bytes> SealJoinRequest(ByteSpan request, ByteSpan challenge, ByteSpan publicKey) {
    PrepareLibrary();
    if (challenge.size() != kChallengeBytes || publicKey.size() != crypto_box_PUBLICKEYBYTES) return std::nullopt;
    Bytes plain(challenge.begin(), challenge.end());
    plain.insert(plain.end(), request.begin(), request.end());
    size_t length = plain.size();
    // Padding adds at least one byte, hence the room for a whole extra block: after the
    // challenge's 16 bytes, a request of 239 fills 256, but one of 240 takes 512.
    plain.resize(length + kPaddingBlock);
    if (sodium_pad(&length, plain.data(), length, kPaddingBlock, plain.size()) != 0) return std::nullopt;
    Bytes sealed(length + crypto_box_SEALBYTES);
    if (crypto_box_seal(sealed.data(), plain.data(), length, publicKey.data()) != 0) return std::nullopt;
    return sealed;
}

std::string NewRoomId() {
    Bytes bytes = RandomBytes(16);
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    std::string id = fmt::format("{:02x}", fmt::join(bytes, ""));
    // Ascending, since each position counts the dashes already inserted: 32 hex digits become 36
    // characters.
    for (const size_t dash : {8, 13, 18, 23}) id.insert(dash, "-");
    return id;
}

}  // namespace gloam
