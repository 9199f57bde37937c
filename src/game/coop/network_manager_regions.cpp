/*
 * Pings region hosts and rooms, picks a best region and orders the rooms by average time. Both
 * jobs are coroutines of the same shape: fill a public list with pings, wait in half-second steps
 * under a time limit, sort, then call the stored callback. The region search leaves its result in
 * pingedRegions and bestRegion, the room search in pingedSessions, while PingServers fills a map
 * of its own and waits for nothing. CustomNetworkManager reuses these steps with other region
 * codes, log output and room order.
 */
#include "game/coop/network_manager_regions.h"

#include "game/coop/network_connect_manager.h"
#include "platform/replication/network.h"
#include "platform/services/deployment.h"

namespace gloam {

namespace {

struct RegionNames {
    std::string_view code, shortName, longName;
};
constexpr RegionNames kRegions[] = {
    {"asia", "Asia", "Singapore, Asia"},
    {"sa", "South America", "Sao Paulo, South America"},
    {"in", "India", "Chennai, India"},
    {"us", "USA", "Washington, USA"},
    {"eu", "Europe", "Amsterdam, Europe"},
    {"usw", "USA West", "San Jose, USA"},
    {"kr", "South Korea", "Seoul, South Korea"},
    {"au", "Australia", "Melbourne, Australia"},
    {"jp", "Japan", "Tokyo, Japan"},
    {"cn", "China", "Guangdong, China"},
    {"cae", "Canada", "Montreal, Canada"},
};
// A region's number is its position here, so reordering the entries changes what each number
// stands for, kDefaultRegion included.
constexpr std::string_view kNumberedRegions[] = {"asia", "usw", "eu", "au"};
constexpr int kDefaultRegion = 1;

constexpr int kPingsPerRegion = 5;
constexpr int kPingsPerRoom = 3;
constexpr int kImplausibleMilliseconds = 20;
constexpr float kPollSeconds = 0.5f;

RegionNames NamesOf(std::string_view code) {
    const RegionNames* found = std::ranges::find(kRegions, code, &RegionNames::code);
    return found == std::end(kRegions) ? RegionNames() : *found;
}

std::vector<Ping> StartPings(const std::string& address, int count) {
    std::vector<Ping> pings;
    while (Count(pings) < count) pings.emplace_back(address);
    return pings;
}

// A room found on the local network alone has no public end point; a listed one may also have answered there.
std::string PublicEndPoint(const NetRoom& room) {
    return room.local ? "" : room.address;
}
std::string LocalEndPoint(const NetRoom& room) {
    return room.local ? room.address : room.localAddress;
}

// Gives each unfinished ping one short wait, until the time is up.
Routine AwaitPings(std::vector<Ping> pings, float deadline) {
    // The list is this routine's own copy, so pingedRegions may change while it is suspended. The
    // deadline is tested before a wait, so the last wait can run about half a second past it.
    for (const Ping& ping : pings) {
        if (!ping.IsDone() && Time::Now() <= deadline) co_await Seconds(kPollSeconds);
    }
}

}  // namespace

REFLECT(NetworkManagerRegions, Component) {
    METHODS(FindingBestRegion, PingServers, LogPingedServers);
}

REFLECT(CustomNetworkManager, NetworkManagerRegions) {}

std::string_view NetworkManagerRegions::ConvertFromRegionCodeShort(std::string_view code) {
    return NamesOf(code).shortName;
}

std::string_view NetworkManagerRegions::ConvertFromRegionCode(std::string_view code) {
    return NamesOf(code).longName;
}

std::string_view NetworkManagerRegions::ConvertFromRegionInt(int number) {
    return kNumberedRegions[HasIndex(kNumberedRegions, number) ? number : kDefaultRegion];
}

// The round trip can lose the code: "jp" becomes 1, which ConvertFromRegionInt turns into "usw".
int NetworkManagerRegions::ConvertToRegionInt(std::string_view code) {
    return Contains(kNumberedRegions, code) ? IndexOf(kNumberedRegions, code) : kDefaultRegion;
}

// Times of 10, 50 and 71 drop the 10 and give 121 / 2 = 60, without the remainder. A time of
// exactly 20 is dropped too.
int NetworkManagerRegions::GetPingAverage(std::span<const int> milliseconds) {
    int sum = 0, count = 0;
    for (const int time : milliseconds) {
        if (time <= kImplausibleMilliseconds) continue;
        sum += time;
        ++count;
    }
    return count > 0 ? sum / count : -1;
}

int NetworkManagerRegions::GetPingAverage(const std::vector<Ping>& pings) {
    std::vector<int> times;
    times.reserve(pings.size());
    for (const Ping& ping : pings) times.push_back(ping.Milliseconds());
    return GetPingAverage(times);
}

void NetworkManagerRegions::PopulateNetworkRegionList2() {
    Write("PopulateNetworkRegionList");
    pingedRegions.clear();
    const auto& hosts = Deployment::Get().regionHosts;
    for (const std::string& code : RegionCodes()) {
        if (!hosts.contains(code)) continue;
        // The try block covers a single region, so a host that fails to resolve is logged and left
        // out while the others are still pinged.
        try {
            pingedRegions.push_back({code, hosts.at(code), StartPings(ResolveHost(hosts.at(code)), kPingsPerRegion)});
        } catch (const HostLookupError& failure) {
            Write(Format("NetworkManager::SocketException caught: {0}", failure.what()));
        }
    }
}

Routine NetworkManagerRegions::FindingBestRegion() {
    Write("FindingBestRegion");
    // Stays true until the sort has set bestRegion and is cleared before the callback, which
    // therefore finds the search finished.
    searchingForBestRegion = true;
    PopulateNetworkRegionList2();
    // All regions share one deadline. Four regions with five unfinished pings each need 20
    // half-second waits, the whole 10 seconds; with more regions the later ones may get none.
    const float deadline = Time::Now() + REGION_PING_TIMEOUT;
    // The size is read anew at each step and no reference into the list is held across co_await,
    // since the public list can be rebuilt meanwhile.
    for (int index = 0; index < Count(pingedRegions); ++index) {
        Routine waiting = AwaitPings(pingedRegions[index].ping, deadline);
        co_await waiting;
    }
    co_await Seconds(kPollSeconds);
    SortRegionsByPing();
    Write("waitForRegionPing done");
    searchingForBestRegion = false;
    if (bestRegionCompleteCallback) bestRegionCompleteCallback();
    OnBestRegionFound();
}

void NetworkManagerRegions::SortRegionsByPing() {
    Write("SortRegionsByPing");
    // False sorts before true, so regions without a usable average go last. Averages of -1, 90 and
    // 45 get the keys (true, -1), (false, 90) and (false, 45) and end up as 45, 90, -1.
    std::ranges::stable_sort(pingedRegions, {}, [](const NetworkRegion& region) {
        const int average = GetPingAverage(region.ping);
        return std::pair(average <= 0, average);
    });
    for (const NetworkRegion& region : pingedRegions)
        Write(Format("{0}ping is {1}", region.regionHostname, GetPingAverage(region.ping)));
    // Only an empty list gives "eu". If no region has a usable average, the stable sort keeps the
    // order of RegionCodes and the first entry is taken.
    bestRegion = pingedRegions.empty() ? "eu" : pingedRegions.front().regionCode;
    Write(pingedRegions.empty() ? "Couldn't ping ANY regions, so setting default region to eu"
                                : "Best Region is " + pingedRegions.front().regionHostname);
}

Routine NetworkManagerRegions::GetAndPingSessions() {
    Write("GetAndPingSessions");
    // Must be set before the loop, which ends only when something else clears it. There is no time
    // limit: once SESSION_PING_WAIT has passed, each further step calls RefreshRooms.
    waitingForSessionListReturn = true;
    for (const float begun = Time::Now(); waitingForSessionListReturn;) {
        co_await Seconds(kPollSeconds);
        if (Time::Now() - begun > SESSION_PING_WAIT) Network::RefreshRooms();
    }
    Routine pinging = PingSessions(Network::Rooms());
    co_await pinging;
}

Routine NetworkManagerRegions::PingSessions(std::vector<NetRoomPtr> rooms) {
    Write(Format("SessionCount = {0}", Count(rooms)));
    pingedSessions.clear();
    for (const NetRoomPtr& room : rooms) {
        const std::string address = PublicEndPoint(*room).empty() ? LocalEndPoint(*room) : PublicEndPoint(*room);
        pingedSessions.push_back({room, StartPings(address, kPingsPerRoom)});
        ReportPings("ps.session = " + room->id + ", ps.ping: ", pingedSessions.back().ping, "");
    }
    co_await waitForSessionsPing();
    SortPingedResults();
    if (getAndPingSessionsCallback) getAndPingSessionsCallback();
}

// Every unfinished ping of a room gets one short wait; once the time is up, the rooms after it get none.
Routine NetworkManagerRegions::waitForSessionsPing() {
    const float begun = Time::Now();
    Write(Format("startTime: {0}", begun));
    bool stopped = false;
    for (int index = 0; index < Count(pingedSessions); ++index) {
        Write("1");
        if (stopped) {
            Write("stopWaitingForPings");
            break;
        }
        Write("2");
        // The loop runs over a copy, because refilling pingedSessions during a wait would
        // invalidate its iterators.
        for (const Ping& ping : std::vector<Ping>(pingedSessions[index].ping)) {
            Write(Format("isDone: {0}", ping.IsDone()));
            if (!ping.IsDone()) {
                Write("4");
                co_await Seconds(kPollSeconds);
            }
            Write("5");
            // The flag is looked at only before the next room, so the other pings of this room
            // still get their waits. If no ping finishes, a room takes about 1.5 seconds and the
            // limit of 8 is passed in the sixth room.
            if (Time::Now() - begun > SESSION_PING_WAIT) {
                stopped = true;
                Write("StopWaiting for pings");
            }
            Write("6");
        }
    }
    Write("waitForSessionsPing done");
}

void NetworkManagerRegions::SortPingedResults() {
    std::ranges::stable_sort(pingedSessions, {}, [](const PingedSession& room) { return GetPingAverage(room.ping); });
}

void NetworkManagerRegions::PingServers() {
    PingServersOf(Network::Rooms());
}

// The first ping goes to the room's local end point, the others to its public one.
void NetworkManagerRegions::PingServersOf(const std::vector<NetRoomPtr>& rooms) {
    Write("Pinging servers");
    for (const NetRoomPtr& room : rooms) {
        if (pinged.contains(room->id)) continue;
        const std::string publicAddress = PublicEndPoint(*room);
        std::vector<Ping> pings = StartPings(LocalEndPoint(*room), 1);
        while (Count(pings) < kPingsPerRoom) pings.emplace_back(publicAddress);
        pinged[room->id] = {room, std::move(pings)};
        ReportPings("PingServers - [ip: " + publicAddress + ", ping: ", pinged[room->id].ping, "]");
    }
}

void NetworkManagerRegions::LogPingedServers() const {
    Write(Format("Pinged servers : {0}", Count(pinged)));
    // Indexing 0 to 2 relies on PingServersOf storing kPingsPerRoom, that is 3, pings for each
    // room; a smaller count would read past the end.
    for (const auto& [id, room] : pinged) {
        Write(Format("{0}:{1}:{2}", room.ping[0].Milliseconds(), room.ping[1].Milliseconds(),
                     room.ping[2].Milliseconds()));
    }
}

void CustomNetworkManager::ReportPings(const std::string& heading, const std::vector<Ping>& pings,
                                       std::string_view ending) const {
    std::string line = heading;
    for (int index = 0; index < Count(pings); ++index)
        line += (index > 0 ? ", " : "") + ToText(pings[index].Milliseconds());
    Write(line + std::string(ending));
}

// Hides the base method without parameters, which must be called through NetworkManagerRegions.
// The rooms are passed in, so there is no waiting loop, and the flag is cleared after the callback
// has run.
Routine CustomNetworkManager::GetAndPingSessions(std::vector<NetRoomPtr> rooms) {
    Routine pinging = PingSessions(std::move(rooms));
    co_await pinging;
    waitingForSessionListReturn = false;
}

void CustomNetworkManager::OnBestRegionFound() {
    if (const auto lobby = GetComponent<NetworkConnectManager>()) lobby->UpdateGameVersionString();
}

}  // namespace gloam
