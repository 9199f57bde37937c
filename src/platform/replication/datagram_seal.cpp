/*
 * Agrees keys between a guest and a room, derives each link's own keys from them, and seals and
 * opens datagrams with ChaCha20-Poly1305. GuestSessionKeys gives the agreed pair, LinkKeys mixes
 * in the link's salt, and a DatagramSeal is built from keys of that length. A sealed datagram is
 * the clear header, an 8-byte number, the encrypted text and a 16-byte tag. The number makes the
 * nonce and also feeds the replay window, so it must not repeat under one key.
 */
#include "platform/replication/datagram_seal.h"

#include <sodium.h>

namespace gloam {
namespace {

void PrepareLibrary() {
    // sodium_init may be called repeatedly and returns 1 when the library is already up; only a
    // negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("Cannot start the cryptography library");
}

void NonceOf(uint64_t number, uint8_t (&nonce)[crypto_aead_chacha20poly1305_IETF_NPUBBYTES]) {
    std::fill(std::begin(nonce), std::end(nonce), 0);
    // Four zero bytes, then the number with its lowest byte first: 258 gives 0 0 0 0 2 1 0 0 0 0 0
    // 0.
    for (int i = 0; i < 8; ++i) nonce[4 + i] = static_cast<uint8_t>(number >> (8 * i));
}

}  // namespace

// The header spells these sizes as plain numbers and does without sodium.h; the build stops if
// they ever differ from the library's.
static_assert(DatagramSeal::kOverhead == 8 + crypto_aead_chacha20poly1305_IETF_ABYTES);
static_assert(kSessionPublicKeyBytes == crypto_kx_PUBLICKEYBYTES);

std::pair<Bytes, Bytes> NewGuestKeys() {
    PrepareLibrary();
    Bytes publicKey(crypto_kx_PUBLICKEYBYTES), secretKey(crypto_kx_SECRETKEYBYTES);
    crypto_kx_keypair(publicKey.data(), secretKey.data());
    return {publicKey, secretKey};
}

std::optional<SessionKeys> GuestSessionKeys(ByteSpan guestPublic, ByteSpan guestSecret, ByteSpan roomPublic) {
    PrepareLibrary();
    // The library takes bare pointers and would read past a key that is too short.
    if (guestPublic.size() != crypto_kx_PUBLICKEYBYTES || guestSecret.size() != crypto_kx_SECRETKEYBYTES ||
        roomPublic.size() != crypto_kx_PUBLICKEYBYTES) {
        return std::nullopt;
    }
    SessionKeys keys{Bytes(crypto_kx_SESSIONKEYBYTES), Bytes(crypto_kx_SESSIONKEYBYTES)};
    if (crypto_kx_client_session_keys(keys.receive.data(), keys.transmit.data(), guestPublic.data(), guestSecret.data(),
                                      roomPublic.data()) != 0) {
        return std::nullopt;
    }
    return keys;
}

namespace {

Bytes KeyedHash(ByteSpan key, ByteSpan message, size_t length) {
    PrepareLibrary();
    Bytes hash(length);
    crypto_generichash(hash.data(), hash.size(), message.data(), message.size(), key.data(), key.size());
    return hash;
}

}  // namespace

SessionKeys LinkKeys(const SessionKeys& agreed, ByteSpan salt) {
    // Each direction is derived apart. The guest's receiving key is the host's transmitting one,
    // so the same salt gives both ends matching pairs.
    return {KeyedHash(agreed.receive, salt, crypto_aead_chacha20poly1305_IETF_KEYBYTES),
            KeyedHash(agreed.transmit, salt, crypto_aead_chacha20poly1305_IETF_KEYBYTES)};
}

Bytes SaltTag(ByteSpan key, ByteSpan salt, bool relayed) {
    constexpr std::string_view kPurpose = "the link's salt";
    // The tag gets a key of its own, so the agreed key is never used directly for two purposes.
    Bytes tagKey = KeyedHash(key, AsBytes(kPurpose), crypto_auth_KEYBYTES);
    Bytes covered(salt.begin(), salt.end());
    covered.push_back(relayed ? 1 : 0);
    uint8_t mac[crypto_auth_BYTES];
    crypto_auth(mac, covered.data(), covered.size(), tagKey.data());
    sodium_memzero(tagKey.data(), tagKey.size());
    // Only the first 16 of the 32 bytes are kept, and whoever compares tags must cut theirs alike.
    return {mac, mac + kSaltTagBytes};
}

// Numbers start at a random point, so that even two seals that were given the same keys would use no nonce twice.
DatagramSeal::DatagramSeal(SessionKeys keys) : keys_(std::move(keys)) {
    if (keys_.receive.size() != crypto_aead_chacha20poly1305_IETF_KEYBYTES ||
        keys_.transmit.size() != crypto_aead_chacha20poly1305_IETF_KEYBYTES) {
        throw std::invalid_argument("A session key has the wrong length");
    }
    PrepareLibrary();
    randombytes_buf(&sent_, sizeof sent_);
    // Leaves a start below 2^62, and so at least 3 * 2^62 numbers before the counter would wrap.
    sent_ >>= 2;
}

DatagramSeal::~DatagramSeal() {
    for (Bytes* key : {&keys_.receive, &keys_.transmit}) sodium_memzero(key->data(), key->size());
}

Bytes DatagramSeal::Seal(ByteSpan header, ByteSpan plain) {
    const uint64_t number = ++sent_;
    Bytes sealed(header.begin(), header.end());
    for (int i = 0; i < 8; ++i) sealed.push_back(static_cast<uint8_t>(number >> (8 * i)));
    const size_t start = sealed.size();
    // Grown before any pointer into it is taken, since growing may move the bytes. A 1-byte header
    // and 100 bytes of text make 1 + 8 + 100 + 16 = 125.
    sealed.resize(start + plain.size() + crypto_aead_chacha20poly1305_IETF_ABYTES);
    uint8_t nonce[crypto_aead_chacha20poly1305_IETF_NPUBBYTES];
    NonceOf(number, nonce);
    unsigned long long length = 0;
    crypto_aead_chacha20poly1305_ietf_encrypt(sealed.data() + start, &length, plain.data(), plain.size(), sealed.data(),
                                              start, nullptr, nonce, keys_.transmit.data());
    return sealed;
}

std::optional<Bytes> DatagramSeal::Open(ByteSpan header, ByteSpan sealed) {
    // Exactly 24 bytes is allowed and opens to an empty text.
    if (sealed.size() < kOverhead) return std::nullopt;
    uint64_t number = 0;
    for (int i = 0; i < 8; ++i) number |= static_cast<uint64_t>(sealed[i]) << (8 * i);
    if (!received_.IsFresh(number)) return std::nullopt;
    // Rebuilds the bytes that Seal covered, header and then number; any difference makes the tag
    // fail.
    Bytes covered(header.begin(), header.end());
    covered.insert(covered.end(), sealed.begin(), sealed.begin() + 8);
    uint8_t nonce[crypto_aead_chacha20poly1305_IETF_NPUBBYTES];
    NonceOf(number, nonce);
    Bytes plain(sealed.size() - kOverhead);
    unsigned long long length = 0;
    if (crypto_aead_chacha20poly1305_ietf_decrypt(plain.data(), &length, nullptr, sealed.data() + 8, sealed.size() - 8,
                                                  covered.data(), covered.size(), nonce, keys_.receive.data()) != 0) {
        return std::nullopt;
    }
    // Only after the tag has proved the number. Remembering it earlier would let a forged datagram
    // use up numbers that genuine ones still need.
    received_.Remember(number);
    return plain;
}

}  // namespace gloam
