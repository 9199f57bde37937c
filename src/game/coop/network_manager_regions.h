// Measures the round trip to the regions' hosts and to the listed rooms. The lobby itself does not need it.
#pragma once

#include <map>

#include "platform/replication/net_room.h"
#include "platform/scene/scene.h"
#include "platform/services/ping.h"

namespace gloam {

class NetworkManagerRegions : public Component {
public:
    struct NetworkRegion {
        std::string regionCode, regionHostname;
        std::vector<Ping> ping;
    };
    struct PingedSession {
        NetRoomPtr session;
        std::vector<Ping> ping;
    };

    static constexpr float REGION_PING_TIMEOUT = 10;
    static constexpr float SESSION_PING_WAIT = 8;
    static inline Ref<NetworkManagerRegions> Instance;

    std::vector<NetworkRegion> pingedRegions;
    std::string bestRegion;
    bool searchingForBestRegion = false;
    std::function<void()> bestRegionCompleteCallback;

    std::vector<PingedSession> pingedSessions;
    std::map<std::string, PingedSession> pinged;  // by room id
    bool waitingForSessionListReturn = false;
    std::function<void()> getAndPingSessionsCallback;

    // An unknown code gives the empty text; an unknown number or code stands for "usw".
    static std::string_view ConvertFromRegionCodeShort(std::string_view code);
    static std::string_view ConvertFromRegionCode(std::string_view code);
    static std::string_view ConvertFromRegionInt(int number);
    static int ConvertToRegionInt(std::string_view code);
    static std::string_view ConvertFromRegionIntLong(int number) {
        return ConvertFromRegionCode(ConvertFromRegionInt(number));
    }

    // Of the times above 20 ms; -1 when there is none.
    static int GetPingAverage(std::span<const int> milliseconds);
    static int GetPingAverage(const std::vector<Ping>& pings);

    Routine FindingBestRegion();
    void PopulateNetworkRegionList2();
    void SortRegionsByPing();

    // Waits for SessionListUpdated, which whoever gets the list of rooms must call.
    Routine GetAndPingSessions();
    void SessionListUpdated(const std::vector<NetRoomPtr>& /*rooms*/) { waitingForSessionListReturn = false; }
    Routine waitForSessionsPing();
    virtual void SortPingedResults();
    void PingServers();
    void PingServersOf(const std::vector<NetRoomPtr>& rooms);
    void LogPingedServers() const;

    void OnCreate() override { Instance = this; }

protected:
    virtual std::vector<std::string> RegionCodes() const { return {"asia", "au", "eu", "usw"}; }
    virtual void Write(const std::string& line) const { Log::Info("{0}", line); }
    virtual void OnBestRegionFound() {}
    // The fuller twin writes which pings it started.
    virtual void ReportPings(const std::string& /*heading*/, const std::vector<Ping>& /*pings*/,
                             std::string_view /*ending*/) const {}
    Routine PingSessions(std::vector<NetRoomPtr> rooms);
};

struct DLog {
    static void Log(const std::string& text) { gloam::Log::Info("DLOG: {0}", text); }
};

// The same for more regions, beside a lobby.
class CustomNetworkManager : public NetworkManagerRegions {
public:
    Routine GetAndPingSessions(std::vector<NetRoomPtr> rooms);
    void SortPingedResults() override {}
    void OnCreate() override {}

protected:
    std::vector<std::string> RegionCodes() const override {
        return {"asia", "au", "cae", "eu", "ru", "rue", "sa", "us"};
    }
    void Write(const std::string& line) const override { DLog::Log(line); }
    void OnBestRegionFound() override;
    void ReportPings(const std::string& heading, const std::vector<Ping>& pings,
                     std::string_view ending) const override;
};

}  // namespace gloam
