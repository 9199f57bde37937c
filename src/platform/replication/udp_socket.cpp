/*
 * Wraps an ENet datagram socket together with the address helpers its users need. A constructed
 * UdpSocket is bound and does not block; a caller empties it by calling Receive() until that gives
 * nothing. In an ENetAddress the host is in network byte order and the port in the machine's own,
 * so the functions here convert the one and not the other.
 */
#include "platform/replication/udp_socket.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>

namespace gloam {
namespace {

constexpr uint32_t kLoopbackAddress = 0x7F000001;

ENetBuffer BufferOf(ByteSpan data) {
    ENetBuffer buffer;
    // ENet's buffer has no const form, though sending only reads it. Nothing is copied, so the
    // data must outlive the buffer.
    buffer.data = const_cast<uint8_t*>(data.data());
    buffer.dataLength = data.size();
    return buffer;
}

}  // namespace

double NetNow() {
    // The steady clock never runs backwards, but its zero is arbitrary: use these seconds only for
    // intervals and deadlines within this machine.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ENetAddress LocalAddress(bool loopbackOnly, uint16_t port) {
    return {loopbackOnly ? ENET_HOST_TO_NET_32(kLoopbackAddress) : ENET_HOST_ANY, port};
}

std::optional<ENetAddress> ParseAddress(const std::string& address, uint16_t port) {
    ENetAddress parsed{.host = 0, .port = port};
    if (enet_address_set_host_ip(&parsed, address.c_str()) != 0) return std::nullopt;
    return parsed;
}

std::string AddressText(const ENetAddress& address) {
    char text[INET_ADDRSTRLEN] = "";
    enet_address_get_host_ip(&address, text, sizeof text);
    return text;
}

bool IsLoopback(const ENetAddress& address) {
    // Compares the first byte alone, so all of 127/8 counts, not just 127.0.0.1.
    return ENET_NET_TO_HOST_32(address.host) >> 24 == kLoopbackAddress >> 24;
}

bool IsPrivate(const ENetAddress& address) {
    // 10/8, 172.16/12, 192.168/16 and the link's own 169.254/16, besides the loopback's.
    const uint32_t host = ENET_NET_TO_HOST_32(address.host);
    return IsLoopback(address) || host >> 24 == 10 || host >> 20 == 0xAC1 || host >> 16 == 0xC0A8 ||
           host >> 16 == 0xA9FE;
}

void SendDatagram(ENetSocket socket, const ENetAddress& to, ByteSpan data) {
    const ENetBuffer buffer = BufferOf(data);
    // The result is ignored, so a failed send looks to the caller like a lost datagram.
    enet_socket_send(socket, &to, &buffer, 1);
}

UdpSocket::UdpSocket(bool loopbackOnly, uint16_t port) : socket_(enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM)) {
    if (socket_ == ENET_SOCKET_NULL) throw std::runtime_error("Cannot open a UDP socket");
    enet_socket_set_option(socket_, ENET_SOCKOPT_NONBLOCK, 1);
    enet_socket_set_option(socket_, ENET_SOCKOPT_BROADCAST, !loopbackOnly);
    const ENetAddress address = LocalAddress(loopbackOnly, port);
    if (enet_socket_bind(socket_, &address) == 0) return;
    // The destructor does not run for an object whose constructor throws, so the socket is closed
    // here.
    enet_socket_destroy(socket_);
    throw std::runtime_error("Cannot bind a UDP socket");
}

UdpSocket::~UdpSocket() {
    enet_socket_destroy(socket_);
}

uint16_t UdpSocket::Port() const {
    return Address().port;
}

ENetAddress UdpSocket::Address() const {
    ENetAddress address{};
    enet_socket_get_address(socket_, &address);
    return address;
}

std::optional<UdpSocket::Datagram> UdpSocket::Receive() {
    uint8_t data[ENET_PROTOCOL_MAXIMUM_MTU];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // The library's own call answers 0 both for an empty datagram and for none, and fails on one too long, so the
    // caller could not tell that more were waiting behind it.
    const ssize_t size =
        recvfrom(socket_, data, sizeof data, MSG_DONTWAIT | MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &length);
    if (size < 0 || from.sin_family != AF_INET) return std::nullopt;
    const ENetAddress address{.host = from.sin_addr.s_addr, .port = ntohs(from.sin_port)};
    // MSG_TRUNC makes `size` the datagram's full length, even beyond the buffer. One too long
    // comes back empty rather than as nothing, so a loop that reads until nothing is left goes on
    // to those behind it.
    if (static_cast<size_t>(size) > sizeof data) return Datagram{address, {}};
    return Datagram{address, Bytes(data, data + size)};
}

}  // namespace gloam
