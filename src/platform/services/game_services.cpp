/*
 * Turns achievement, leaderboard and saved-game calls into back-end requests, sends them through
 * Client and translates each reply for the caller's callback. Plain calls report just success or
 * failure. Saved games go through SendForSavedGame, which counts the copies in the reply: one is
 * the result, two are a conflict that a resolver settles with a further request. Being signed in
 * is a flag on Client, separate from the account's login, and it changes only in SignIn and
 * SignOut.
 */
#include "platform/services/game_services.h"

#include "platform/services/client.h"

namespace gloam {
namespace {

using backend::Client;
using backend::Entry;
using backend::Reply;
using backend::Request;

// Another device may commit while we choose; then we choose again, but not for ever.
constexpr int kMostResolutions = 3;

void SendForResult(Request request, GameServices::OnResult onResult) {
    // Without a callback both outcomes are dropped here, so the lambdas below never call an empty
    // function.
    if (!onResult) return Client::Get().Send(std::move(request), {}, {});
    Client::Get().Send(
        std::move(request), [onResult](const Reply&) { onResult(true); },
        [onResult](const ServiceError&) { onResult(false); });
}

SavedGameStatus StatusOf(const ServiceError& error) {
    switch (error.code) {
        case ServiceErrorCode::NotSignedIn: return SavedGameStatus::NotSignedIn;
        case ServiceErrorCode::InvalidParams:
        case ServiceErrorCode::TooMuchData: return SavedGameStatus::BadInput;
        case ServiceErrorCode::ServiceUnavailable: return SavedGameStatus::Unreachable;
        default: return SavedGameStatus::InternalError;
    }
}

// None if the reply is malformed.
std::vector<SavedGame> CopiesIn(const Reply& reply) {
    std::vector<SavedGame> copies;
    try {
        for (const Entry& entry : reply.entries) {
            copies.push_back({entry.key, FromBase64(entry.value), entry.number, entry.revision});
        }
    } catch (const DataError&) {
        // A DataError can come after some copies were read. Those go too, or one good copy of two
        // would pass for a settled game.
        copies.clear();
    }
    return copies;
}

GameServices::Keep LongestPlayed(const SavedGame& original, const SavedGame& unmerged) {
    // A tie goes to the unmerged copy: 600 s against 600 s keeps Unmerged, 601 s against 600 s
    // keeps Original.
    return original.playSeconds > unmerged.playSeconds ? GameServices::Keep::Original : GameServices::Keep::Unmerged;
}

// Each conflict sends another request with one resolution fewer, until a single copy or a failure
// reaches onDone. The resolver must not be empty unless resolutionsLeft is 0.
void SendForSavedGame(Request request, GameServices::ConflictResolver resolver, GameServices::OnSavedGame onDone,
                      int resolutionsLeft) {
    if (!onDone) onDone = [](SavedGameStatus, const SavedGame&) {};
    // Takes the name before the request is moved away; failures hand it back, and a resolution
    // needs it as its key.
    const SavedGame nothing{.name = request.key};
    // Captures by value, since the reply arrives after this function has returned.
    const auto onReply = [=](const Reply& reply) {
        const std::vector<SavedGame> copies = CopiesIn(reply);
        if (copies.size() == 1) return onDone(SavedGameStatus::Success, copies.front());
        // Starting from 3, up to three resolutions are sent, and a conflict in the reply to the
        // third ends as InternalError.
        if (copies.empty() || resolutionsLeft == 0) return onDone(SavedGameStatus::InternalError, nothing);
        // The order in the reply matters: the first copy is the original, the second the unmerged
        // one.
        const bool keepUnmerged = resolver(copies[0], copies[1]) == GameServices::Keep::Unmerged;
        // The number carries the choice: 1 keeps the unmerged copy, 0 the original.
        SendForSavedGame(
            {.call = "ResolveSavedGame", .key = nothing.name, .number = keepUnmerged, .revision = copies[0].revision},
            resolver, onDone, resolutionsLeft - 1);
    };
    Client::Get().Send(std::move(request), onReply,
                       [=](const ServiceError& error) { onDone(StatusOf(error), nothing); });
}

}  // namespace

REFLECT_ENUM(SavedGameStatus, Success, NotSignedIn, BadInput, Unreachable, InternalError);

// An account that is logged in stays so: its device may be unlinked at this moment.
void GameServices::SignIn(OnResult onResult) {
    SendForResult({.call = Client::Get().IsLoggedIn() ? "LoadAchievements" : "LoginWithDevice"}, [=](bool success) {
        // Set before the callback runs, so that IsSignedIn already gives the new answer inside it.
        // A failed attempt clears the flag.
        Client::Get().gameServicesSignedIn = success;
        if (onResult) onResult(success);
    });
}

void GameServices::SignOut() {
    // Sends nothing and leaves the account logged in.
    Client::Get().gameServicesSignedIn = false;
}

bool GameServices::IsSignedIn() {
    // The flag alone is not enough, as it says nothing about whether the account is still logged
    // in.
    return Client::Get().gameServicesSignedIn && Client::Get().IsLoggedIn();
}

void GameServices::ReportAchievement(std::string id, int progress, OnResult onResult) {
    SendForResult({.call = "ReportAchievement", .key = id, .number = progress}, onResult);
}

void GameServices::LoadAchievements(std::function<void(const std::vector<std::string>&)> onSuccess,
                                    OnServiceError onError) {
    const auto onReply = [onSuccess](const Reply& reply) {
        std::vector<std::string> completed;
        completed.reserve(reply.entries.size());
        for (const Entry& entry : reply.entries) completed.push_back(entry.key);
        if (onSuccess) onSuccess(completed);
    };
    Client::Get().Send({.call = "LoadAchievements"}, onReply, onError);
}

void GameServices::ReportScore(std::string leaderboard, std::int64_t score, OnResult onResult) {
    SendForResult({.call = "ReportScore", .key = leaderboard, .number = score}, onResult);
}

void GameServices::LoadLeaderboard(std::string leaderboard,
                                   std::function<void(const std::vector<LeaderboardRow>&)> onSuccess,
                                   OnServiceError onError) {
    const auto onReply = [onSuccess](const Reply& reply) {
        std::vector<LeaderboardRow> rows;
        rows.reserve(reply.entries.size());
        for (const Entry& entry : reply.entries) rows.push_back({entry.key, entry.number});
        if (onSuccess) onSuccess(rows);
    };
    Client::Get().Send({.call = "LoadLeaderboard", .key = leaderboard}, onReply, onError);
}

void GameServices::OpenSavedGame(std::string name, ConflictResolver resolver, OnSavedGame onOpened) {
    SendForSavedGame({.call = "OpenSavedGame", .key = name}, resolver ? resolver : LongestPlayed, onOpened,
                     kMostResolutions);
}

void GameServices::CommitSavedGame(SavedGame game, OnSavedGame onCommitted) {
    // With no resolutions left the resolver is never asked: a reply with two copies reports
    // InternalError, and the choice waits for the next opening.
    SendForSavedGame({.call = "CommitSavedGame",
                      .key = game.name,
                      .value = ToBase64(game.data),
                      .number = game.playSeconds,
                      .revision = game.revision},
                     LongestPlayed, onCommitted, 0);
}

}  // namespace gloam
