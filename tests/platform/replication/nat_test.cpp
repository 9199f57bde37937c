// Two players, each behind a home router of their own, find each other through the server and play a floor: straight
// where the routers allow it, else through the server's relay. A recorder on the public network between them shows
// that what they said and who they are cannot be read on the way.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <thread>

#include "platform/common/files.h"
#include "platform/common/format.h"
#include "platform/common/text.h"
#include "support/net_lab.h"

namespace gloam {
namespace {

// Each case builds a lab network with two homes, starts the server and then the recorder, and runs
// the playtest script that suits the guest's router. Once the play ends and the recorder has
// closed its file, the capture is split into UDP datagrams, and payload bytes are summed by
// addresses, ports and first byte to tell which way the play went. The search for secrets runs
// over the raw capture instead, so it covers TCP traffic as well. The processes meet through files
// in the lab's folder: their logs, the certificate and the capture.
constexpr const char* kChatLine = "Meet me by the stairs";
constexpr int kServerPort = 8443;
constexpr int kRelayPort = 3478;
constexpr double kPlaySeconds = 300;

struct Datagram {
    uint32_t from = 0, to = 0;
    uint16_t fromPort = 0, toPort = 0;
    Bytes payload;
};

// Folds the dotted parts in from the left, so parts 1, 2, 3, 4 give 0x01020304, the same order in
// which ReadCapture builds its addresses. A part that is no number counts as 0.
uint32_t Address(std::string_view text) {
    uint32_t address = 0;
    for (const std::string& part : text::Split(text, '.')) address = address << 8 | ParseInt(part).value_or(0);
    return address;
}

// The UDP datagrams of a capture of Ethernet frames.
std::vector<Datagram> ReadCapture(const Bytes& capture) {
    constexpr size_t kFileHeader = 24, kRecordHeader = 16, kEthernet = 14;
    std::vector<Datagram> datagrams;
    // The capture's own headers are read low byte first, while the network headers inside a frame
    // are read high byte first by be32.
    const auto word = [&](size_t at) {
        return uint32_t{capture[at]} | capture[at + 1] << 8 | capture[at + 2] << 16 | uint32_t{capture[at + 3]} << 24;
    };
    for (size_t at = kFileHeader; at + kRecordHeader <= capture.size();) {
        const size_t length = word(at + 8);
        const size_t frame = at + kRecordHeader;
        // The position moves to the next record before any check, so each `continue` below skips
        // just one frame. A last record cut short puts it past the end, which also ends the loop.
        at = frame + length;
        // 28 is the shortest IPv4 header, 20 bytes, plus the UDP header of 8. This keeps the fixed
        // offsets read below inside the frame.
        if (at > capture.size() || length < kEthernet + 28) continue;
        if (capture[frame + 12] != 0x08 || capture[frame + 13] != 0x00) continue;
        const size_t ip = frame + kEthernet;
        // The low four bits count 32-bit words: 0x45 gives 5 * 4 = 20 bytes. Options make the
        // header longer, so the length is checked again with the real size.
        const size_t headerLength = (capture[ip] & 0x0F) * 4;
        if (capture[ip + 9] != 17 || length < kEthernet + headerLength + 8) continue;
        const auto be32 = [&](size_t p) {
            return uint32_t{capture[p]} << 24 | capture[p + 1] << 16 | capture[p + 2] << 8 | capture[p + 3];
        };
        const size_t udp = ip + headerLength;
        Datagram datagram{be32(ip + 12), be32(ip + 16), static_cast<uint16_t>(capture[udp] << 8 | capture[udp + 1]),
                          static_cast<uint16_t>(capture[udp + 2] << 8 | capture[udp + 3])};
        datagram.payload.assign(capture.begin() + udp + 8, capture.begin() + at);
        datagrams.push_back(std::move(datagram));
    }
    return datagrams;
}

bool Holds(const Bytes& bytes, std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

class NatTest : public testing::TestWithParam<NetLab::Router> {
protected:
    void SetUp() override {
        // The skip returns from SetUp with lab_ still empty. The test body does not run then, so
        // it can use lab_ without a check.
        if (const std::optional<std::string> why = NetLab::Unavailable()) GTEST_SKIP() << "Skipped: " << *why;
        lab_.emplace();
    }

    std::string File(std::string_view name) const { return Format("{0}/{1}", lab_->Folder().Path(), name); }

    // Waits until a process has written a line that holds the text.
    static bool AwaitText(const std::string& file, std::string_view text, double seconds) {
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
             std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
            // The log may not exist until its process has started, so a missing file just means
            // another round.
            if (files::Exists(file) && text::Contains(files::ReadText(file), text)) return true;
        }
        return false;
    }

    void StartServer() {
        const std::string command = Format(
            "openssl req -x509 -newkey ed25519 -nodes -subj /CN=lab -addext subjectAltName=IP:{0} -keyout {1} -out {2} "
            "2>/dev/null",
            NetLab::kServerAddress, File("key.pem"), File("certificate.pem"));
        // A failed ASSERT leaves only this function, which is why the test wraps the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(std::system(command.c_str()), 0);
        lab_->Start(lab_->Server(),
                    {files::ProgramFolder() + "/gloamdelvers-server", "--address", NetLab::kServerAddress, "--port",
                     ToText(kServerPort), "--relay-port", ToText(kRelayPort), "--database", File("server.db"),
                     "--certificate", File("certificate.pem"), "--key", File("key.pem")},
                    File("server.log"));
        ASSERT_TRUE(AwaitText(File("server.log"), "relaying on UDP port", 20)) << files::ReadText(File("server.log"));
    }

    pid_t StartRecorder() {
        // -U writes each packet out as it comes, -s 0 keeps packets whole, and -Z root keeps the
        // rights needed to write into the lab's folder.
        const pid_t recorder = lab_->Start(
            lab_->Public(), {"tcpdump", "-i", "br0", "-U", "-n", "-s", "0", "-Z", "root", "-w", File("wire.pcap")},
            File("recorder.log"));
        // Waiting here keeps the first datagrams of the play from being missed. It is an EXPECT
        // because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(AwaitText(File("recorder.log"), "listening on", 20)) << files::ReadText(File("recorder.log"));
        return recorder;
    }

    std::optional<NetLab> lab_;
};

TEST_P(NatTest, ThePartyPlaysAFloorThroughTheRoutersAndNothingThatTheySayCanBeReadOnTheWay) {
    const bool straight = GetParam() == NetLab::Router::keepsPorts;
    const std::string host = lab_->AddHome(2, NetLab::Router::keepsPorts);
    // Only the guest's router varies between the cases. One router that picks random ports is
    // enough to send the play through the relay.
    const std::string guest = lab_->AddHome(3, GetParam());
    ASSERT_NO_FATAL_FAILURE(StartServer());
    const pid_t recorder = StartRecorder();

    const std::string script = straight ? "tests/playtests/nat/straight.play" : "tests/playtests/nat/relayed.play";
    const pid_t play =
        lab_->Start(host,
                    {"env", Format("GLOAM_SERVER_URL=https://{0}:{1}", NetLab::kServerAddress, kServerPort),
                     "GLOAM_SERVER_CERTIFICATE=" + File("certificate.pem"), "GLOAM_NETNS=" + host,
                     "GLOAM_GUEST_NETNS=" + guest, files::ProgramFolder() + "/playtest", script},
                    File("play.log"));
    EXPECT_EQ(lab_->Wait(play, kPlaySeconds), 0) << files::ReadText(File("play.log"));
    // The pause lets the last packets reach the recorder, and SIGINT makes it finish its file
    // before that is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    lab_->End(recorder, SIGINT);

    const Bytes capture = files::Read(File("wire.pcap"));
    const std::vector<Datagram> datagrams = ReadCapture(capture);
    const uint32_t hostRouter = Address("198.51.100.2"), guestRouter = Address("198.51.100.3");
    const uint32_t server = Address(NetLab::kServerAddress);
    size_t straightSealed = 0, relayed = 0;
    for (const Datagram& datagram : datagrams) {
        const bool betweenRouters = (datagram.from == hostRouter && datagram.to == guestRouter) ||
                                    (datagram.from == guestRouter && datagram.to == hostRouter);
        const bool atRelay = (datagram.to == server && datagram.toPort == kRelayPort) ||
                             (datagram.from == server && datagram.fromPort == kRelayPort);
        // Bytes count as played only under this first byte, so other datagrams between the
        // routers, such as attempts to open a way, do not make a relayed play look straight.
        if (betweenRouters && !datagram.payload.empty() && datagram.payload[0] == 0xD2) {
            straightSealed += datagram.payload.size();
        }
        if (atRelay && !datagram.payload.empty() && datagram.payload[0] == 0xE6) relayed += datagram.payload.size();
    }
    // High enough that a few stray datagrams cannot pass for a played floor.
    constexpr size_t kPlayedBytes = 20'000;
    if (straight) {
        EXPECT_GT(straightSealed, kPlayedBytes);
        EXPECT_EQ(relayed, 0u);
    } else {
        EXPECT_EQ(straightSealed, 0u);
        EXPECT_GT(relayed, kPlayedBytes);
    }
    // The recorder reads text where there is any: the relay's tickets name their room.
    EXPECT_TRUE(std::regex_search(std::string(capture.begin(), capture.end()),
                                  std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}")));
    // An empty capture would pass this loop too; the byte counts and the room's name found above
    // show that there was something to read.
    for (const char* secret : {kChatLine, "Meet me", "Aldric", "Brenna"}) {
        EXPECT_FALSE(Holds(capture, secret)) << secret << " crossed the public network in the clear";
    }
}

INSTANTIATE_TEST_SUITE_P(Routers, NatTest, testing::Values(NetLab::Router::keepsPorts, NetLab::Router::randomPorts),
                         [](const auto& info) {
                             return info.param == NetLab::Router::keepsPorts ? "Straight" : "Relayed";
                         });

}  // namespace
}  // namespace gloam
