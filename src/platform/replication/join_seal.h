// Keeps a request to join, which may hold the room's password, secret from all but the room's host. The request
// includes a challenge from that host, so a recording of it opens no other connection.
#pragma once

#include <optional>
#include <string>

#include "platform/common/bytes.h"
#include "platform/replication/datagram_seal.h"

namespace gloam {

class RoomKeys {
public:
    RoomKeys();
    RoomKeys(const RoomKeys&) = delete;
    ~RoomKeys();

    const Bytes& PublicKey() const { return publicKey_; }
    // Nothing unless it was sealed for this key and this challenge.
    std::optional<Bytes> Open(ByteSpan sealed, ByteSpan challenge) const;
    // The host's half of the keys of a guest's connection. Nothing if that is not a key.
    std::optional<SessionKeys> AgreeWith(ByteSpan guestPublic) const;

private:
    Bytes publicKey_;
    Bytes secretKey_;
};

Bytes NewChallenge();
// Nothing if the key or the challenge is not one.
std::optional<Bytes> SealJoinRequest(ByteSpan request, ByteSpan challenge, ByteSpan publicKey);
// A random UUID as text.
std::string NewRoomId();

}  // namespace gloam
