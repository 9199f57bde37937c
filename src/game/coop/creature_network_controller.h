// Replicates a creature. Its owner runs it and publishes its pose, health and level; hits, attacks, effects and mind
// control travel as events, which every other peer plays on its own copy.
#pragma once

#include <optional>

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class ArrowController;
class Controller;
class Creature;
class Mob;

class CreatureNetworkController : public EntityEventListener<ICreatureState> {
public:
    Ref<Controller> ctrl;
    Ref<Creature> creature;

    // Each does nothing unless the entity is attached.
    void SendEvent_GetDamage(float damage, Ref<Controller> source, Ref<ArrowController> arrowSource, bool showPopup);
    void SendEvent_Attack(int index, bool pressed);
    void SendEvent_AttackStrength(int index, bool pressed);
    void SendEvent_AttackSpecial(bool pressed);
    // A time of -1 marks a passive buff.
    void SendEvent_GetBuff(bool buff, int type, float time, const std::string& path);
    void SendEvent_SetAsControlled(bool controlled, float time, Ref<NetEntity> wizard);
    void SendEvent_MobStats();
    // On the owner, before it removes a creature that leaves the floor alive.
    void SendEvent_Escaped();
    // On the owner, once the scene manager has taken the monster in: tells the others whether it counts.
    void WriteCounted();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnAttached() override;
    void OnDetached() override;
    void OnSimulateOwner() override;

    void OnEvent(const Event_OnGetDamage& event) override;
    void OnEvent(const AttackEvent_Spd& event) override;
    void OnEvent(const AttackEvent_Strength& event) override;
    void OnEvent(const AttackEvent_Special& event) override;
    void OnEvent(const Event_CreatureAddEffect& event) override;
    void OnEvent(const Event_CreatureSetAsControlled& event) override;
    void OnEvent(const Event_SendMobStats& event) override;
    void OnEvent(const Event_CreatureEscaped& event) override;

private:
    void PassTraitsTo(SceneObject& heir) const;
    void BecomeProxy();
    void WriteHealth();
    void ReportStealth();
    void GetHealthFromNet();
    void OnGetMobStats();
    void JoinFloorIfCounted();

    // A blow that came in parts: their sum, and what the parts shared.
    struct Blow {
        float damage = 0;
        int parts = 0;
        NetPeer from = NetPeer::none;
        Ref<NetEntity> source, arrow;
        bool showPopup = false;

        bool Continues(const Event_OnGetDamage& event) const;
    };
    void TakeHit(const Blow& blow);

    std::optional<Blow> blow_;
    Ref<Controller> lastAttacker_;
    bool wasHit_ = false;   // a removal after a hit is a death
    bool escaped_ = false;  // unless its owner said that it got away
    bool maxStatsWasUpdated_ = false;
    bool reportedStealth_ = false;
    float nextStealthReport_ = 0;
};

// True for what another peer raised on an entity of its own: nobody acts for somebody else's creature.
bool IsFromRemoteOwner(const NetEvent& event);
// The level that a monster's owner published in its stats.
int LevelSent(const MobStats& sent);

}  // namespace gloam
