#include "platform/services/relay_wire.h"

namespace gloam::relay {

void WriteAddress(ByteWriter& out, Address address) {
    const std::uint8_t bytes[kAddressBytes] = {
        static_cast<std::uint8_t>(address.host >> 24), static_cast<std::uint8_t>(address.host >> 16),
        static_cast<std::uint8_t>(address.host >> 8),  static_cast<std::uint8_t>(address.host),
        static_cast<std::uint8_t>(address.port >> 8),  static_cast<std::uint8_t>(address.port)};
    out.WriteRaw(bytes);
}

Address ReadAddress(ByteReader& in) {
    const ByteSpan bytes = in.ReadRaw(kAddressBytes);
    return {static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
                static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3],
            static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5])};
}

void WriteId(ByteWriter& out, std::uint16_t id) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
    out.WriteRaw(bytes);
}

std::uint16_t ReadId(ByteReader& in) {
    const ByteSpan bytes = in.ReadRaw(2);
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

Bytes WhereAmI() {
    Bytes question(kQuestionBytes);
    question[0] = static_cast<std::uint8_t>(Kind::whereAmI);
    return question;
}

Bytes Join(ByteSpan cookie, ByteSpan ticket) {
    ByteWriter out;
    out.Write(static_cast<std::uint8_t>(Kind::join));
    Bytes padded(cookie.begin(), cookie.end());
    padded.resize(kCookieBytes);
    out.WriteRaw(padded);
    WriteId(out, static_cast<std::uint16_t>(ticket.size()));
    out.WriteRaw(ticket);
    Bytes question = out.Take();
    question.resize(std::max(question.size(), kQuestionBytes));
    return question;
}

Bytes Data(std::uint16_t id, ByteSpan payload) {
    ByteWriter out;
    out.Write(static_cast<std::uint8_t>(Kind::data));
    WriteId(out, id);
    out.WriteRaw(payload);
    return out.Take();
}

Bytes Signal(Kind kind) {
    return {static_cast<std::uint8_t>(kind)};
}

Bytes Leave(ByteSpan cookie) {
    Bytes leave{static_cast<std::uint8_t>(Kind::leave)};
    leave.insert(leave.end(), cookie.begin(), cookie.end());
    leave.resize(1 + kCookieBytes);
    return leave;
}

}  // namespace gloam::relay
