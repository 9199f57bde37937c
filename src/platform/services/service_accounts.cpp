// Logins, registration, devices and password recovery.
#include <algorithm>

#include "platform/common/format.h"
#include "platform/common/text.h"
#include "platform/services/secrets.h"
#include "platform/services/service.h"

namespace gloam::backend {
namespace {

using enum ServiceErrorCode;

// Counted from the login; using a session does not prolong it.
constexpr std::int64_t kSessionSeconds = 7 * 24 * 60 * 60;
constexpr std::int64_t kRecoverySeconds = 60 * 60;

// Attempts in an hour. Many players may share one address behind a router.
constexpr int kLoginsPerAddress = 1200;
// Counted only when a login comes from an unknown device, beside the count of logins.
constexpr int kNewAccountsPerAddress = 10;
constexpr int kRegistrationsPerAddress = 30;
constexpr int kMailsPerAddress = 10;
// Counted whatever address asks, so that many askers together cannot fill one mailbox.
constexpr int kMailsPerAccount = 3;

// Wrong passwords: so many are free, and each after them doubles the wait for the next attempt, up to a longest.
// An address that guesses waits long; an account that others guess at makes its owner wait a minute at most.
constexpr int kFreeFailuresPerAddress = 10;
constexpr std::int64_t kLongestWaitOfAddress = 15 * 60;
constexpr int kFreeFailuresPerAccount = 10;
constexpr std::int64_t kLongestWaitOfAccount = 60;

void Require(bool sound, const char* problem) {
    if (!sound) throw ServiceError{InvalidParams, problem};
}

bool HasLength(const std::string& value, int least, int most) {
    // Lengths are in characters, not bytes. A character takes at most 4 bytes in UTF-8, so a name
    // of at most 25 is turned away above 100 bytes before its text is scanned, and it must be
    // valid before it is counted.
    return value.size() <= 4u * most && text::IsValid(value) && text::Length(value) >= least &&
           text::Length(value) <= most;
}

// Strict, because the address goes into a mail header.
const std::string& CheckedEmail(const Request& request) {
    const std::string& email = request.email;
    const auto allowed = [](unsigned char c) { return std::isalnum(c) || text::Contains("@.+-_", std::string(1, c)); };
    // The length comes first, so front and back are never asked of an empty string. Spaces and
    // line breaks are not among the allowed characters, which keeps an address on one header line.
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
    // Unsigned, because the bytes of characters beyond ASCII would be negative in a signed char
    // and pass for control characters.
    const auto isControl = [](unsigned char c) { return c < ' '; };
    Require(HasLength(request.name, 3, 25) && std::ranges::none_of(request.name, isControl),
            "A name has 3 to 25 characters");
    return request.name;
}

std::string DeviceHash(const Request& request) {
    // Only the length is checked; the secret is then used solely through its hash.
    Require(request.device.size() == kTokenLength, "That is not a device secret");
    return HashToken(request.device);
}

// Charging and forgetting must name the same key, so both get it from here.
std::string AddressKey(const std::string& from) {
    return "failures from " + from;
}

std::string AccountKey(std::int64_t account) {
    return Format("failures of {0}", account);
}

}  // namespace

void Service::Authenticate(Call& call) {
    // The table holds hashes, so the token is hashed to find its row. An expired session is
    // answered just like an unknown one, and a session ends at the very second it expires.
    Rows session = call.db->Run("SELECT account FROM sessions WHERE token_hash = ? AND expires > ?",
                                HashToken(call.request.session), call.now);
    if (!session.Step()) Refuse(NotSignedIn, "You are not signed in");
    call.account = session.Integer(0);
}

// The account must be set before this. The token itself goes only into the reply; the table gets
// its hash.
void Service::OpenSession(Call& call) {
    call.reply.session = NewToken();
    call.db->Run("INSERT INTO sessions VALUES (?, ?, ?)", HashToken(call.reply.session), call.account,
                 call.now + kSessionSeconds);
    DescribeAccount(call);
}

void Service::DescribeAccount(Call& call) {
    // The user name is null until the account is registered and is read as empty, which is how
    // Register tells whether it has been done.
    Rows names = call.db->Run("SELECT coalesce(user_name, ''), display_name FROM accounts WHERE id = ?", call.account);
    // The result is not looked at: the account must be one that exists.
    names.Step();
    call.reply.accountId = ToText(call.account);
    call.reply.userName = names.Text(0);
    call.reply.displayName = names.Text(1);
}

void Service::LoginWithDevice(Call& call) {
    Limit(call, "login from " + call.from, kLoginsPerAddress);
    const std::string device = DeviceHash(call.request);
    Rows linked = call.db->Run("SELECT account FROM devices WHERE secret_hash = ?", device);
    if (linked.Step()) {
        call.account = linked.Integer(0);
    } else {
        Limit(call, "account from " + call.from, kNewAccountsPerAddress);
        Rows created = call.db->Run("INSERT INTO accounts DEFAULT VALUES RETURNING id");
        created.Step();
        call.account = created.Integer(0);
        // The account is already set, so the same secret finds it at the next login instead of
        // making another.
        LinkDevice(call);
    }
    OpenSession(call);
}

// Every guess is charged as a failure to its address, and to the account of a known e-mail, before it comes here; a
// right one clears both.
void Service::ChargeGuess(Call& call) {
    Rows account = call.db->Run("SELECT id FROM accounts WHERE lower(email) = lower(?)", CheckedEmail(call.request));
    // The address is charged even when no account has the e-mail, so trying unknown ones is not
    // free. A malformed e-mail is refused before this and costs nothing.
    Charge(call, AddressKey(call.from), kFreeFailuresPerAddress, kLongestWaitOfAddress);
    if (account.Step()) Charge(call, AccountKey(account.Integer(0)), kFreeFailuresPerAccount, kLongestWaitOfAccount);
}

void Service::LoginWithEmail(Call& call) {
    Rows account = call.db->Run("SELECT id, password_hash FROM accounts WHERE lower(email) = lower(?)",
                                CheckedEmail(call.request));
    if (!account.Step()) Refuse(AccountNotFound, "No account has this address");
    call.account = account.Integer(0);
    // Register stores the e-mail and the password's hash in one statement, so a row found by its
    // e-mail has a hash to check against.
    if (!PasswordMatches(account.Text(1), CheckedPassword(call.request))) {
        Refuse(InvalidEmailOrPassword, "The address or the password is wrong");
    }
    // Reached only with the right password; a wrong one leaves its charges standing.
    Forget(call, AddressKey(call.from));
    Forget(call, AccountKey(call.account));
    OpenSession(call);
}

void Service::Register(Call& call) {
    Limit(call, "registration from " + call.from, kRegistrationsPerAddress);
    const std::string& email = CheckedEmail(call.request);
    const std::string& name = CheckedName(call.request);
    // Called for the present user name, which the next line tests.
    DescribeAccount(call);
    if (!call.reply.userName.empty()) Refuse(AccountAlreadyLinked, "This account is already registered");
    // Asking first lets the caller learn which of the two is taken, where a broken constraint
    // would end as a general failure. Both sides are lowered, so "Ann" and "ann" are one name.
    if (call.db->Run("SELECT 1 FROM accounts WHERE lower(email) = lower(?)", email).Step()) {
        Refuse(EmailNotAvailable, "Another account has this address");
    }
    if (call.db->Run("SELECT 1 FROM accounts WHERE lower(user_name) = lower(?)", name).Step()) {
        Refuse(UsernameNotAvailable, "Another account has this name");
    }
    // Hashing a password is slow on purpose, so it waits until nothing else can refuse the call.
    call.db->Run("UPDATE accounts SET email = ?, user_name = ?, password_hash = ? WHERE id = ?", email, name,
                 HashPassword(CheckedPassword(call.request)), call.account);
}

// Knowing a device's secret is the right to move it.
void Service::LinkDevice(Call& call) {
    // A secret belongs to one account, so linking it again moves it here from wherever it was.
    call.db->Run("INSERT INTO devices VALUES (?, ?) ON CONFLICT (secret_hash) DO UPDATE SET account = excluded.account",
                 DeviceHash(call.request), call.account);
}

void Service::UnlinkDevice(Call& call) {
    // The account is part of the condition, so a device that has moved to another account stays
    // there. Finding nothing to delete is no error, and open sessions go on.
    call.db->Run("DELETE FROM devices WHERE secret_hash = ? AND account = ?", DeviceHash(call.request), call.account);
}

void Service::SetDisplayName(Call& call) {
    // Display names, unlike user names, may be shared.
    call.db->Run("UPDATE accounts SET display_name = ? WHERE id = ?", CheckedName(call.request), call.account);
    DescribeAccount(call);
}

void Service::SendRecoveryMail(Call& call) {
    if (!mailer_) Refuse(MailNotConfigured, "This service cannot send mail");
    // Counted before the lookup, so asking for unknown addresses uses up the limit too.
    Limit(call, "mail from " + call.from, kMailsPerAddress);
    Rows account =
        call.db->Run("SELECT id, email FROM accounts WHERE lower(email) = lower(?)", CheckedEmail(call.request));
    if (!account.Step()) Refuse(AccountNotFound, "No account has this address");
    // The key is the account's id, so writing the address in other letter cases does not get round
    // the limit.
    Limit(call, Format("mail to {0}", account.Integer(0)), kMailsPerAccount);
    const std::string token = NewToken();
    // A newer mail replaces the token of the one before, so only the latest link works.
    call.db->Run(R"(INSERT INTO recoveries VALUES (?, ?, ?) ON CONFLICT (account) DO UPDATE SET
                        token_hash = excluded.token_hash, expires = excluded.expires)",
                 account.Integer(0), HashToken(token), call.now + kRecoverySeconds);
    // Everything is captured by value because the rows are gone when this runs. It runs after the
    // commit, so the token is stored before the mail can arrive, and it stays stored if the mail
    // fails.
    call.afterCommit = [this, token, email = account.Text(1)] {
        if (!mailer_(email, token)) Refuse(InternalError, "The mail could not be sent");
    };
}

// Whoever knew the old password loses their sessions and devices with it.
void Service::ResetPassword(Call& call) {
    Rows recovery = call.db->Run("SELECT account FROM recoveries WHERE token_hash = ? AND expires > ?",
                                 HashToken(call.request.key), call.now);
    if (!recovery.Step()) Refuse(InvalidToken, "This link has been used or is too old");
    call.account = recovery.Integer(0);
    call.db->Run("UPDATE accounts SET password_hash = ? WHERE id = ?", HashPassword(CheckedPassword(call.request)),
                 call.account);
    // Deleting the recovery makes its token good for one use. A table's name cannot be a bound
    // parameter, so it is formatted in, from this fixed list alone.
    for (const char* table : {"recoveries", "sessions", "devices"}) {
        call.db->Run(Format("DELETE FROM {0} WHERE account = ?", table), call.account);
    }
    // The owner need not wait out what others' wrong guesses added. The failures of the caller's
    // address stay.
    Forget(call, AccountKey(call.account));
}

}  // namespace gloam::backend
