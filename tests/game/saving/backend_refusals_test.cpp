// The back-end's refusals met through the real game's own input, against a real server on loopback: each script
// checks what the player is told.
#include <gtest/gtest.h>

#include "platform/common/format.h"
#include "platform/services/https.h"
#include "support/test_server.h"

namespace gloam {
namespace {

class BackendRefusalsTest : public testing::Test {
protected:
    backend::Reply Send(backend::Request request) {
        request.title = "gloamdelvers";
        return backend::PostRequest(server.Url(), server.Certificate(), request);
    }
    // Each in a data folder of its own, so that each is a new device.
    int Play(const std::string& script) {
        const files::TemporaryFolder data;
        return std::system(Format("GLOAM_SERVER_URL='{0}' GLOAM_SERVER_CERTIFICATE='{1}' '{2}/playtest' --data '{3}' "
                                  "'tests/playtests/server/{4}'",
                                  server.Url(), server.File("certificate.pem"), files::ProgramFolder(), data.Path(),
                                  script)
                               .c_str());
    }

    TestServer server;
};

TEST_F(BackendRefusalsTest, ANetworkPastItsHourlyCapsIsToldHowLongToWait) {
    // This network spends its registrations of the hour, and then its new accounts.
    const std::string session = Send({.call = "LoginWithDevice", .device = std::string(64, 'r')}).session;
    for (int attempt = 0; attempt < 30; ++attempt) {
        Send({.call = "Register",
              .session = session,
              .email = Format("r{0}@example.org", attempt),
              .password = "deep-stairs",
              .name = "Rosalind"});
    }
    EXPECT_EQ(Play("registration_refused.play"), 0);
    for (char device = 'a'; device < 'a' + 10; ++device)
        Send({.call = "LoginWithDevice", .device = std::string(64, device)});
    EXPECT_EQ(Play("new_device_refused.play"), 0);
}

}  // namespace
}  // namespace gloam
