// Logins, registration, devices and password recovery.
#include <algorithm>

#include "platform/common/format.h"
#include "platform/common/text.h"
#include "platform/services/secrets.h"
#include "platform/services/service.h"

namespace gloam::backend {
namespace {

using enum ServiceErrorCode;

constexpr std::int64_t kSessionSeconds = 7 * 24 * 60 * 60;
constexpr std::int64_t kRecoverySeconds = 60 * 60;

// Attempts in a quarter of an hour.
constexpr int kLoginsPerAddress = 300;
constexpr int kNewAccountsPerAddress = 30;
constexpr int kPasswordsPerAddress = 50;
constexpr int kPasswordsPerAccount = 10;
constexpr int kMailsPerAccount = 3;

void Require(bool sound, const char* problem) {
    if (!sound) throw ServiceError{InvalidParams, problem};
}

bool HasLength(const std::string& value, int least, int most) {
    return value.size() <= 4u * most && text::IsValid(value) && text::Length(value) >= least &&
           text::Length(value) <= most;
}

// Strict, because the address goes into a mail header.
const std::string& CheckedEmail(const Request& request) {
    const std::string& email = request.email;
    const auto allowed = [](unsigned char c) { return std::isalnum(c) || text::Contains("@.+-_", std::string(1, c)); };
    Require(HasLength(email, 3, 254) && std::ranges::all_of(email, allowed) && std::ranges::count(email, '@') == 1 &&
                std::isalnum(email.front()) && std::isalnum(email.back()),
            "That is not an e-mail address");
    return email;
}

const std::string& CheckedPassword(const Request& request) {
    Require(HasLength(request.password, 6, 100), "A password has 6 to 100 characters");
    return request.password;
}

const std::string& CheckedName(const Request& request) {
    const auto isControl = [](unsigned char c) { return c < ' '; };
    Require(HasLength(request.name, 3, 25) && std::ranges::none_of(request.name, isControl),
            "A name has 3 to 25 characters");
    return request.name;
}

std::string DeviceHash(const Request& request) {
    Require(request.device.size() == kTokenLength, "That is not a device secret");
    return HashToken(request.device);
}

}  // namespace

void Service::Authenticate(Call& call) {
    sql::Statement session = database_.Prepare("SELECT account FROM sessions WHERE token_hash = ? AND expires > ?");
    if (!session.With(HashToken(call.request.session), call.now).Step()) Refuse(NotSignedIn, "You are not signed in");
    call.account = session.Integer(0);
}

void Service::OpenSession(Call& call) {
    call.reply.session = NewToken();
    database_.Prepare("DELETE FROM sessions WHERE expires <= ?").With(call.now).Step();
    database_.Prepare("INSERT INTO sessions VALUES (?, ?, ?)")
        .With(HashToken(call.reply.session), call.account, call.now + kSessionSeconds)
        .Step();
    DescribeAccount(call);
}

void Service::DescribeAccount(Call& call) {
    sql::Statement names = database_.Prepare("SELECT ifnull(user_name, ''), display_name FROM accounts WHERE id = ?");
    names.With(call.account).Step();
    call.reply.accountId = ToText(call.account);
    call.reply.userName = names.Text(0);
    call.reply.displayName = names.Text(1);
}

void Service::LoginWithDevice(Call& call) {
    Limit(call, "login from " + call.peer, kLoginsPerAddress);
    const std::string device = DeviceHash(call.request);
    sql::Statement linked = database_.Prepare("SELECT account FROM devices WHERE secret_hash = ?");
    if (linked.With(device).Step()) {
        call.account = linked.Integer(0);
    } else {
        Limit(call, "account from " + call.peer, kNewAccountsPerAddress);
        sql::Statement created = database_.Prepare("INSERT INTO accounts DEFAULT VALUES RETURNING id");
        created.Step();
        call.account = created.Integer(0);
        LinkDevice(call);
    }
    OpenSession(call);
}

void Service::LoginWithEmail(Call& call) {
    Limit(call, "password from " + call.peer, kPasswordsPerAddress);
    sql::Statement account = database_.Prepare("SELECT id, password_hash FROM accounts WHERE email = ?");
    if (!account.With(CheckedEmail(call.request)).Step()) Refuse(AccountNotFound, "No account has this address");
    call.account = account.Integer(0);
    const std::string guesses = Format("password of {0}", call.account);
    Limit(call, guesses, kPasswordsPerAccount);
    if (!PasswordMatches(account.Text(1), CheckedPassword(call.request))) {
        Refuse(InvalidEmailOrPassword, "The address or the password is wrong");
    }
    attempts_.erase(guesses);
    OpenSession(call);
}

void Service::Register(Call& call) {
    Limit(call, "password from " + call.peer, kPasswordsPerAddress);
    const std::string& email = CheckedEmail(call.request);
    const std::string& name = CheckedName(call.request);
    DescribeAccount(call);
    if (!call.reply.userName.empty()) Refuse(AccountAlreadyLinked, "This account is already registered");
    if (database_.Prepare("SELECT 1 FROM accounts WHERE email = ?").With(email).Step()) {
        Refuse(EmailNotAvailable, "Another account has this address");
    }
    if (database_.Prepare("SELECT 1 FROM accounts WHERE user_name = ?").With(name).Step()) {
        Refuse(UsernameNotAvailable, "Another account has this name");
    }
    database_.Prepare("UPDATE accounts SET email = ?, user_name = ?, password_hash = ? WHERE id = ?")
        .With(email, name, HashPassword(CheckedPassword(call.request)), call.account)
        .Step();
}

// Knowing a device's secret is the right to move it.
void Service::LinkDevice(Call& call) {
    database_.Prepare("INSERT OR REPLACE INTO devices VALUES (?, ?)")
        .With(DeviceHash(call.request), call.account)
        .Step();
}

void Service::UnlinkDevice(Call& call) {
    database_.Prepare("DELETE FROM devices WHERE secret_hash = ? AND account = ?")
        .With(DeviceHash(call.request), call.account)
        .Step();
}

void Service::SetDisplayName(Call& call) {
    database_.Prepare("UPDATE accounts SET display_name = ? WHERE id = ?")
        .With(CheckedName(call.request), call.account)
        .Step();
    DescribeAccount(call);
}

void Service::SendRecoveryMail(Call& call) {
    if (!mailer_) Refuse(MailNotConfigured, "This service cannot send mail");
    Limit(call, "password from " + call.peer, kPasswordsPerAddress);
    sql::Statement account = database_.Prepare("SELECT id, email FROM accounts WHERE email = ?");
    if (!account.With(CheckedEmail(call.request)).Step()) Refuse(AccountNotFound, "No account has this address");
    Limit(call, Format("mail to {0}", account.Integer(0)), kMailsPerAccount);
    const std::string token = NewToken();
    database_.Prepare("INSERT OR REPLACE INTO recoveries VALUES (?, ?, ?)")
        .With(account.Integer(0), HashToken(token), call.now + kRecoverySeconds)
        .Step();
    call.afterCommit = [this, token, email = account.Text(1)] {
        if (!mailer_(email, token)) Refuse(InternalError, "The mail could not be sent");
    };
}

// Whoever knew the old password loses their sessions and devices with it.
void Service::ResetPassword(Call& call) {
    sql::Statement recovery = database_.Prepare("SELECT account FROM recoveries WHERE token_hash = ? AND expires > ?");
    if (!recovery.With(HashToken(call.request.key), call.now).Step()) {
        Refuse(InvalidToken, "This link has been used or is too old");
    }
    call.account = recovery.Integer(0);
    database_.Prepare("UPDATE accounts SET password_hash = ? WHERE id = ?")
        .With(HashPassword(CheckedPassword(call.request)), call.account)
        .Step();
    for (const char* table : {"recoveries", "sessions", "devices"}) {
        database_.Prepare(Format("DELETE FROM {0} WHERE account = ?", table)).With(call.account).Step();
    }
    attempts_.erase(Format("password of {0}", call.account));
}

}  // namespace gloam::backend
