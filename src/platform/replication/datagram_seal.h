// Seals the datagrams of one connection with the keys that its two peers agreed when it was made, and opens theirs:
// a datagram that was changed, sealed with other keys, or seen before does not open.
#pragma once

#include <optional>

#include "platform/common/bytes.h"
#include "platform/common/replay_window.h"

namespace gloam {

struct SessionKeys {
    Bytes receive;
    Bytes transmit;
};

// A guest's half: from its own key pair and the room's public key. Nothing if that is not a key.
std::optional<SessionKeys> GuestSessionKeys(ByteSpan guestPublic, ByteSpan guestSecret, ByteSpan roomPublic);
// A fresh key pair for one attempt to join: the public key, then the secret one.
std::pair<Bytes, Bytes> NewGuestKeys();
inline constexpr size_t kSessionPublicKeyBytes = 32;

// A host makes each link's keys from the keys that it and the guest agreed and a salt of its own, fresh for the link,
// so that a recording of one link's datagrams opens on no other link, even one made again from the same hello.
SessionKeys LinkKeys(const SessionKeys& agreed, ByteSpan salt);
inline constexpr size_t kLinkSaltBytes = 16;
inline constexpr size_t kSaltTagBytes = 16;
// The host's word for the salt, which only a holder of the agreed keys can give: `key` is the host's transmitting
// key, which is the guest's receiving one. It names the path that the host heard the hello on, straight or through
// the relay, so that a welcome carried over to the other path chooses nothing there.
Bytes SaltTag(ByteSpan key, ByteSpan salt, bool relayed);

class DatagramSeal {
public:
    // What sealing adds to a datagram: its number, and the tag that proves who sealed it.
    static constexpr size_t kOverhead = 8 + 16;

    explicit DatagramSeal(SessionKeys keys);
    DatagramSeal(const DatagramSeal&) = delete;
    DatagramSeal(DatagramSeal&&) = default;
    ~DatagramSeal();

    // `header` goes first and in the clear, but is covered by the tag.
    Bytes Seal(ByteSpan header, ByteSpan plain);
    // Nothing if it is forged, damaged or a repeat, or too old to tell.
    std::optional<Bytes> Open(ByteSpan header, ByteSpan sealed);

private:
    SessionKeys keys_;
    uint64_t sent_ = 0;  // starts at random, far enough below the end never to reach it
    ReplayWindow received_;
};

}  // namespace gloam
