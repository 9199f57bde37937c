/*
 * Plays the account flows of the login layer against a test server: registering, signing in,
 * moving a save between devices, and the words in which refusals are told. The helpers fill the
 * layer's fields, call the methods behind its buttons and run frames until the answer is in. A
 * change of account removes the layer and leaves its Instance null, so a test calls Arrive before
 * it uses Layer() again. Uploads and downloads may stop at a question, which Confirm accepts.
 */
#include "game/saving/backend_login.h"

#include <thread>

#include "game/core/file_based_prefs.h"
#include "game/saving/saving_data.h"
#include "game/ui/settings_manager.h"
#include "platform/common/text.h"
#include "platform/localization/localization.h"
#include "platform/services/https.h"
#include "platform/widgets/widgets.h"
#include "support/test_server.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using Warning = BackendLogin::WarningTypes;

constexpr char kEmail[] = "ada@example.org";
constexpr char kPassword[] = "deep-stairs";

class BackendLoginTest : public WorldTest {
protected:
    // The server's address is set before Arrive, since the layer logs in as soon as its scene is
    // loaded.
    BackendLoginTest() {
        Backend::UseServer(server.Url(), server.Certificate());
        AddContent(R"(scene account_hall: {base: any_scene, children: {Account: {base: account_layer},
            Ui: {base: ui_canvas, children: {Settings: {base: settings_screen, with: {close: []}}}}}})");
        Arrive();
    }

    static BackendLogin& Layer() { return *BackendLogin::Instance; }
    // The type alone does not tell whether the window is open, so both are asked.
    static bool Shows(Warning type) { return Layer().WarningGo->ActiveSelf() && Layer().WarningType == type; }
    static bool Says(std::string_view piece) { return text::Contains(Layer().WarningMessage->text, piece); }

    // The server answers on the real clock.
    void Await(const std::function<bool()>& condition) {
        // At 4 milliseconds a try this waits at least 20 real seconds, while game time moves on by
        // no more than 5.
        for (int tries = 0; tries < 5000 && !condition(); ++tries) {
            RunFrame(0.001f);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(condition());
    }
    void AwaitAnswer() {
        // A missing layer counts as an answer, and it is asked first because Layer() needs one.
        Await([] { return !BackendLogin::Instance || !Layer().DebugWindow->ActiveSelf(); });
    }
    // Stands in for the base that every change of account reloads.
    void Arrive() {
        // Instance is emptied before the old layer is destroyed, so the wait below cannot take the
        // old one for the new.
        if (BackendLogin::Instance) Destroy(std::exchange(BackendLogin::Instance, nullptr)->Owner());
        RunFrames();
        LoadScene("account_hall");
        // A crash ends the wait too, which lets a test arrive while its server is down.
        Await([] { return Layer().initialized || Layer().crash; });
        RunFrames(2);
    }
    void BecomeAnotherDevice() {
        // Without the key file and the preferences the next login comes from a device that the
        // server does not know.
        files::Remove(DataFolder() + "/private/device.key");
        Prefs::DeleteAll();
        Arrive();
    }

    void SignIn(const std::string& email, const std::string& password) {
        Layer().login_fieldEmail->text = email;
        Layer().login_fieldPassword->text = password;
        Layer().ButtonLoginWithEmail();
        AwaitAnswer();
    }
    void Confirm() {
        Layer().WarningConfirm();
        AwaitAnswer();
    }
    void Register(const std::string& email, const std::string& name) {
        // Signing in with an unknown e-mail is the way to the question about a new account. Each
        // account made here gets the same password.
        SignIn(email, kPassword);
        ASSERT_TRUE(Shows(Warning::CreateAccount));
        Layer().login_fieldPlayerName->SetText(name);
        const std::string question = Layer().WarningMessage->text;
        Layer().WarningConfirm();
        // A made account is linked and the scene reloaded with no window; a refused one asks again, in other words.
        Await([&] {
            return !BackendLogin::Instance || (Layer().WarningGo->ActiveSelf() && !Shows(Warning::Error) &&
                                               Layer().WarningMessage->text != question);
        });
    }
    void Upload() {
        Layer().SetSavingData(SavingData::Load()->GameDataToString());
        Await([] { return Layer().complete; });
        RunFrames(2);
        AwaitAnswer();
    }
    void Download() {
        Layer().GetSavingData(false, true);
        AwaitAnswer();
    }

    // Part of the fixture, so a test that kills its server does not touch the one of another test.
    TestServer server;
};

TEST_F(BackendLoginTest, AnAccountCarriesProgressToAnotherDeviceAndIsLeftAgain) {
    EXPECT_TRUE(Layer().connected && !Layer().login_success);
    Register(kEmail, "Adelaide");
    EXPECT_EQ(Prefs::GetString("loc"), "Base");
    // The default of 1 tells a stored 0 from a missing entry.
    EXPECT_EQ(Prefs::GetInt("set_autosaveCloud", 1), 0);
    Arrive();
    EXPECT_EQ(SettingsManager::Instance->_tab, SettingsManager::tabs::account);
    EXPECT_EQ(SettingsManager::Instance->login_inAccount->GetComponent<Label>()->text, "ACCOUNT:\nAdelaide");
    Download();
    EXPECT_TRUE(Says("no save yet"));
    Prefs::SetInt("money", 777);
    Upload();
    EXPECT_TRUE(Says("is saved"));

    BecomeAnotherDevice();
    SignIn(kEmail, kPassword);
    Arrive();
    EXPECT_EQ(Layer().PlayerName, "Adelaide");
    // This device has no gold and the copy in the account holds 777, so the upload stops to ask.
    Upload();
    EXPECT_TRUE(Shows(Warning::Saving));
    EXPECT_EQ(SavingData::Load()->DATA().gold, 777) << "the question reads the copy that it would replace";
    Layer().HideWarning();
    Download();
    ASSERT_TRUE(Shows(Warning::Loading));
    // Asking has changed nothing yet; only the confirmation brings the 777.
    EXPECT_EQ(Prefs::GetInt("money"), 0);
    Confirm();
    EXPECT_EQ(Prefs::GetInt("money"), 777);

    Arrive();
    Layer().ShowSignInScreen();
    Await([] { return !BackendLogin::Instance; });
    Arrive();
    EXPECT_FALSE(Layer().login_success);
}

TEST_F(BackendLoginTest, FailedAttemptsLeaveTheDeviceWithItsAccount) {
    Register(kEmail, "Adelaide");
    BecomeAnotherDevice();
    const std::string own = Layer().BackendID;
    std::vector<int> offers;
    for (int attempt = 1; attempt <= 8; ++attempt) {
        SignIn(kEmail, "not-this-one");
        if (Shows(Warning::ResetPassword)) offers.push_back(attempt);
        // Closed by hand, so that the next round does not see the window of this one.
        Layer().WarningGo->SetActive(false);
    }
    // The reset of the password is offered at the fifth failure and again three failures later.
    EXPECT_EQ(offers, (std::vector{5, 8}));
    // The e-mail is new but the name is taken, so this registration is refused as well.
    Register("bea@example.org", "Adelaide");
    EXPECT_TRUE(Shows(Warning::CreateAccount) && Says("taken")) << Layer().WarningMessage->text;
    Arrive();
    EXPECT_EQ(Layer().BackendID, own);
}

// Past the free wrong passwords the service makes the guesser wait, and the game says for how long in the player's own
// words rather than in the service's English.
TEST_F(BackendLoginTest, AWaitForTheNextAttemptIsToldInThePlayersWords) {
    Register(kEmail, "Adelaide");
    BecomeAnotherDevice();
    // A wait may run out before the next attempt, which then counts as one more failure and doubles the wait.
    const auto refusedIn = [this](std::string_view words) {
        // All three languages use the same account, so failures from an earlier round still count
        // in the next.
        for (int attempt = 1; attempt <= 16; ++attempt) {
            SignIn(kEmail, "not-this-one");
            if (text::Contains(Layer().ErrorMessage->text, words)) return true;
            Layer().WarningGo->SetActive(false);
        }
        return false;
    };
    for (const auto& [language, words] : {std::pair{Language::english, "Too many attempts for now; try again in "},
                                          {Language::russian, "Слишком много попыток; попробуйте снова через "},
                                          {Language::ukrainian, "Забагато спроб; спробуйте знову через "}}) {
        Localization::SetLanguage(language);
        ASSERT_TRUE(refusedIn(words)) << Layer().ErrorMessage->text;
        EXPECT_FALSE(text::Contains(Layer().ErrorMessage->text, "wrong passwords")) << "the service's own message";
        EXPECT_TRUE(Shows(Warning::Error) && Says(words)) << Layer().WarningMessage->text;
    }
}

TEST_F(BackendLoginTest, EntriesAreCheckedBeforeTheyAreSent) {
    // With no server to answer, each fault reported below must have been found by the game itself.
    server.Kill();
    for (const auto& [email, password, fault] : {std::tuple{"", kPassword, "E-mail"},
                                                 {kEmail, "", "Password"},
                                                 {kEmail, "12345", "6 to 25"},
                                                 {kEmail, "abcdefghijklmnopqrstuvwxyz", "6 to 25"}}) {
        SignIn(email, password);
        EXPECT_TRUE(text::Contains(Layer().ErrorMessage->text, fault)) << fault;
    }
    Layer().ShowWarning(Warning::CreateAccount);
    // Names of 4 to 19 characters can be confirmed; 3 and 20 are the nearest lengths that cannot.
    for (const auto& [length, allowed] : {std::pair{3, false}, {4, true}, {19, true}, {20, false}}) {
        Layer().login_fieldPlayerName->SetText(std::string(length, 'a'));
        EXPECT_EQ(Layer().WarningConfirmBtn->interactable, allowed) << length;
    }
    // Long enough for the button, so it is the word itself that gets refused.
    Layer().login_fieldPlayerName->SetText("admin");
    Confirm();
    EXPECT_TRUE(Shows(Warning::CreateAccount) && Says("Name has words"));
}

TEST_F(BackendLoginTest, ADeadServerIsReportedAndNothingIsOverwrittenOrLost) {
    Register(kEmail, "Adelaide");
    Arrive();
    Prefs::SetInt("money", 777);
    Upload();
    server.Kill();

    Prefs::SetInt("money", 1);
    // The copy in the account is read before it is replaced. That read fails here, so nothing is
    // sent.
    Upload();
    EXPECT_TRUE(Layer().readFailed && Says("Could not read"));
    Layer().ShowSignInScreen();
    Await([] { return Says("Could not sign out"); });
    EXPECT_TRUE(Layer().login_success);
    Arrive();
    EXPECT_FALSE(Layer().connected);

    server.Start();
    LoadScene("account_hall");  // The layer that stays tries its login again.
    Await([] { return Layer().login_success; });
    Download();
    Confirm();
    // The local 1 gives way to the 777, which the failed upload and the restart have left in
    // place.
    EXPECT_EQ(Prefs::GetInt("money"), 777);
}

// A document that the account has no room for is refused in the player's words, and the copy in the cloud stays.
TEST_F(BackendLoginTest, AFullAccountIsToldInThePlayersWords) {
    Register(kEmail, "Adelaide");
    Arrive();
    Prefs::SetInt("money", 777);
    Upload();
    // About 6.3 million spaces, handed over directly so that no question about the older copy
    // comes first.
    Layer().CloudSaveConfirm(std::string(6 << 20, ' '), true);
    // The flag is also set after a refusal, so it marks the end of the attempt and the message
    // tells how it went.
    Await([] { return Layer().savingSucces; });
    EXPECT_TRUE(Says("Could not save") && Says("no more room")) << Layer().WarningMessage->text;
    Prefs::SetInt("money", 1);
    Download();
    Confirm();
    EXPECT_EQ(Prefs::GetInt("money"), 777);
}

// The saves of one network may grow by only so much in an hour; past it a save is told how long to wait.
TEST_F(BackendLoginTest, ASavePastTheNetworksHourIsToldHowLongToWait) {
    // Four devices store 4 and 1 MiB each, 20 MiB together, which uses up the hour for the game's
    // own upload.
    for (char device = 'a'; device < 'e'; ++device) {
        const backend::Request login{
            .call = "LoginWithDevice", .title = "gloamdelvers", .device = std::string(64, device)};
        const std::string session = backend::PostRequest(server.Url(), server.Certificate(), login).session;
        for (const auto& [key, bytes] : {std::pair{"a", 4 << 20}, {"b", 1 << 20}}) {
            const backend::Request fill{.call = "SetUserData",
                                        .title = "gloamdelvers",
                                        .session = session,
                                        .key = key,
                                        .value = std::string(bytes, 'x')};
            // Each of these must succeed, so that the first refusal is the one the player sees.
            ASSERT_EQ(backend::PostRequest(server.Url(), server.Certificate(), fill).code, ServiceErrorCode::Success);
        }
    }
    Upload();
    EXPECT_TRUE(Says("Could not save") && Says("saved from your network this hour; try again in 60"))
        << Layer().WarningMessage->text;
}

TEST_F(BackendLoginTest, ADamagedCopyIsRefused) {
    // Stored without a question; the text is valid but holds nothing of a save.
    Layer().SetSavingData_Silent("{}");
    Await([] { return Layer().savingSucces; });
    Download();
    EXPECT_TRUE(Shows(Warning::Error) && Says("damaged"));
}

}  // namespace
}  // namespace gloam
