// Sends and receives what concerns the whole party, and keeps the run's state in step with the scene. Every location
// has one. Each sender does nothing offline, and each receiver ignores what this peer sent.
#pragma once

#include <optional>

#include "game/net_schema/event_listeners.h"
#include "platform/common/color.h"

namespace gloam {

class GlobalEventListener_Dungeon : public GlobalEventListener {
public:
    static inline Vec2 CachedSpawnPosition;

    std::string sceneName;

    // The players' hero levels, plus their base levels divided by `calcBaseLvl`.
    static int GetGlobalLvl(int calcBaseLvl);

    // A text with a "/" is a term, which the receivers translate; `textTrans` stays here.
    static void SendEvent_ShowPopup(Vec2 worldPosition, const std::string& textDef, const std::string& textTrans,
                                    Color color);
    static void SendEvent_GetGold(int value);
    static void SendEvent_GetGems(int value);
    static void SendEvent_GetHP(int value);
    static void SendEvent_GetMP(int value);
    static void SendEvent_GetXP(int value);
    static void SendEvent_ReturnToTheFortress();
    static void SendEvent_ForceDungRequest();

    void OnEvent(const Event_ShowPopup& event) override;
    void OnEvent(const GlobalEvent_GetMoney& event) override;
    void OnEvent(const GlobalEvent_GetXP& event) override;
    void OnEvent(const GlobalEvent_ForceDungRequest& event) override;
    void OnEvent(const GlobalEvent_ReturnToTheFortress& event) override;

    void OnStartBegin() override;
    void OnLocalSceneLoaded(const std::string& scene) override;
    void OnRemoteSceneLoaded(NetPeer peer) override;
    void OnBytesReceived(NetPeer peer, const Bytes& bytes) override;
    void OnShutdownBegin(const WhenDone& whenDone) override;
    void OnDisable() override;

private:
    // A share of experience whose parts are still arriving from one peer.
    struct XpShare {
        NetPeer from = NetPeer::none;
        int value = 0;
        int parts = 0;
    };

    std::optional<XpShare> xpShare_;
    RoutineHandle xpShareEnd_;

    void TakeXpShare();
    Routine TakeXpShareLater();
};

// In a scene whose generator places no heroes: puts this peer's beside the first one that is there.
class NetworkCallbacks : public GlobalEventListener {
public:
    void OnLocalSceneLoaded(const std::string& scene) override;
};

}  // namespace gloam
