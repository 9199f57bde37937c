#include "game/coop/creature_network_controller.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/coop/arrow_network_controller.h"
#include "game/coop/hand_over.h"
#include "game/core/game_manager.h"
#include "game/net_schema/net_events.h"
#include "game/player/player_input_manager.h"
#include "game/world/npc.h"
#include "platform/animation/animator.h"
#include "platform/replication/network.h"
#include "platform/scene/scene_ending.h"

namespace gloam {

namespace {

// The special's event with this skill index says whether the hero is in stealth.
constexpr int kStealthReport = 1;
constexpr float kStealthReportSeconds = 1;

template <class Enum>
std::optional<Enum> EnumOf(int number) {
    const auto value = static_cast<Enum>(number);
    return Contains(EnumValues<Enum>(), value) ? std::optional(value) : std::nullopt;
}

// The stats arrive again whenever one of them changes, but a captain is made once, as on the owner.
void ApplyMobStats(Mob& mob, int level, float damage, int upgrade, bool captain) {
    mob.lvl = level;
    if (captain) {
        if (mob.upper != MobUppers::HERO_CAPTAIN) mob.SetHeroCaptain();
    } else {
        mob.upper = EnumOf<MobUppers>(upgrade).value_or(MobUppers::normal);
        if (mob.upper != MobUppers::normal) {
            mob.mobPriority = MobPriority::upper;
            mob.UseUppers();
        }
    }
    mob.attackDamage = damage;
}

// A blow beyond the reach of the damage field travels in parts: whole parts at the field's end, then the rest. A part
// at either end says that more of the same blow follows, so that its receivers take it as the one blow that it is. A
// chain ends after so many parts, whatever they hold.
constexpr NetRange kDamageReach = Event_OnGetDamage::DamageRow.range;
constexpr float kHalfDamageStep = 0.5f / Event_OnGetDamage::DamageRow.packing.stepsPerUnit;
constexpr int kMostBlowParts = 64;

bool IsWholePart(float part) {
    return part >= kDamageReach.max || part <= kDamageReach.min;
}

// A private copy, since the definition is shared by all who ever get the effect.
Shared<IEffect> EffectOf(const Event_CreatureAddEffect& event) {
    const Shared<IEffect> definition = Content::Load<IEffect>(event.EffPath());
    if (!definition || static_cast<bool>(definition.As<Buff>()) != event.Buff()) return {};

    Shared<IEffect> effect = definition->Duplicate();
    const bool passive = event.Time() < 0;
    if (const Shared<Buff> buff = effect.As<Buff>()) buff->Passive = passive;
    if (!passive) effect->time = effect->timeReal = event.Time();
    return effect;
}

// How far the owner scaled its health rows down. The true maximum counts only beside rows at their top, so that one
// that arrives before or after the rows that it belongs with is not taken for theirs.
float ScaleOfHealth(const CreatureAtts& sent) {
    const float most = CreatureAtts::HP_maxRow.range.max;
    const float halfStep = 0.5f / CreatureAtts::HP_maxRow.packing.stepsPerUnit;
    return sent.HP_maxTrue() > most && sent.HP_max() > most - halfStep ? sent.HP_maxTrue() / sent.HP_max() : 1;
}

}  // namespace

// A true level counts only beside the row at its top, so that one that arrives apart from the row that it belongs with
// is not taken for its level.
int LevelSent(const MobStats& sent) {
    const int most = static_cast<int>(MobStats::LvlRow.range.max);
    return sent.LvlTrue() > most && sent.Lvl() == most ? sent.LvlTrue() : sent.Lvl();
}

REFLECT(CreatureNetworkController, NetBehaviour) {
    type.Order(kHandOverOrder);
}

bool IsFromRemoteOwner(const NetEvent& event) {
    return !event.FromSelf() && event.RaisedBy() == event.address.entity.owner;
}

void CreatureNetworkController::OnCreate() {
    ctrl = GetComponent<Controller>();
    creature = GetComponent<Creature>();
}

// The host's copy is attached as it stands where that is possible, so it keeps what the scene gave it.
void CreatureNetworkController::OnFirstFrame() {
    if (!hand_over::IsDue(*this)) return;
    if (!Network::IsHost()) return Owner()->SetActive(false);
    if (const Ref<AIController> brain = ctrl.As<AIController>(); brain && Owner()->Parent()) brain->autoAddToGM = true;
    if (const Ref<SceneObject> shared = hand_over::Share(Owner(), false); shared != Owner()) PassTraitsTo(*shared);
}

void CreatureNetworkController::PassTraitsTo(SceneObject& heir) const {
    const Ref<Mob> from = creature->AsMob();
    if (const Ref<Mob> to = heir.GetComponent<Mob>(); to && from) {
        to->autoSetLvl = from->autoSetLvl;
        to->uncheckInGM = from->uncheckInGM;
        to->faction = from->faction;
        to->lockAsTarget = from->lockAsTarget;
    }
    const Ref<AIController> brain = ctrl.As<AIController>();
    if (const Ref<AIController> newBrain = heir.GetComponent<AIController>(); newBrain && brain) {
        newBrain->SetAutoAdd(brain->autoAddToGM);
    }
}

void CreatureNetworkController::OnAttached() {
    OnCreate();  // An inactive object has not been created yet.
    State().CreatureTransform.Bind(Owner());
    State().SetAnimator(GetComponent<Animator>());
    if (ctrl) ctrl->ChangeControlled(IsOwner());
    if (!IsOwner()) return BecomeProxy();
    if (const Ref<AIController> brain = ctrl.As<AIController>()) brain->SetAutoAdd(brain->autoAddToGM);
}

void CreatureNetworkController::BecomeProxy() {
    State().AddCallback("Attributes", [this] { GetHealthFromNet(); });
    State().AddCallback("Faction", [this] { GetHealthFromNet(); });
    const Ref<Mob> mob = creature->AsMob();
    if (!mob) return;

    mob->Init();
    State().AddCallback("MobStats", [this] { OnGetMobStats(); });
    JoinFloorIfCounted();
    // Pets follow their hero to the next floor; the owner says when one does not.
    if (mob->faction == c::Factions::Human && !GetComponent<NPC>()) Owner()->KeepAcrossScenes();
}

// Nobody ticks a proxy, but its stuns and slows must still wear off.
void CreatureNetworkController::OnPhysicsStep() {
    if (!creature->buffsList.empty() && IsAttached() && !IsOwner()) creature->UpdateBuffs();
}

// A monster dies only on its owner, so here its removal is the kill. The score is nobody's to share: every peer's
// heroes earn it for themselves, whichever side the creature fought on, as the owner's heroes do.
void CreatureNetworkController::OnDetached() {
    const Ref<Mob> mob = creature->AsMob();
    if (IsOwner() || !wasHit_ || escaped_ || !mob || !Network::IsConnected() || IsSceneEnding()) return;
    if (const Ref<Character> killer = lastAttacker_ ? lastAttacker_->Hero() : nullptr) {
        creature->SetAsKilledByPlayer(killer);
    }
    if (GameManager::Instance) mob->ScoreForHeroes();
    if (const Ref<BossAI> boss = ctrl.As<BossAI>()) boss->OnDeath();
}

void CreatureNetworkController::OnSimulateOwner() {
    if (!creature->initialed) return;
    WriteHealth();
    State().Attributes.ST_max = creature->ST_max();
    State().Attributes.ST_cur = creature->ST_cur();
    State().Faction = static_cast<int>(creature->faction);
    if (ctrl && creature->AsHero()) ReportStealth();
}

// Repeated while it lasts, for a peer that was loading a scene.
void CreatureNetworkController::ReportStealth() {
    if (ctrl->stealth == reportedStealth_ && (!ctrl->stealth || Time::Now() < nextStealthReport_)) return;
    reportedStealth_ = ctrl->stealth;
    nextStealthReport_ = Time::Now() + kStealthReportSeconds;
    AttackEvent_Special::Create(Entity())->Post(kStealthReport, ctrl->stealth);
}

// The rows reach only so far. A creature with more health than they hold sends both figures scaled down alike, so that
// its bar still shows the share of its health that is left to a peer that reads the rows alone, and its true maximum
// beside them.
void CreatureNetworkController::WriteHealth() {
    const float most = CreatureAtts::HP_maxRow.range.max;
    const float full = creature->HP_max();
    const float scale = full > most ? most / full : 1;
    State().Attributes.HP_max = full * scale;
    State().Attributes.HP_cur = creature->HP_cur() * scale;
    State().Attributes.HP_maxTrue = full > most ? full : 0;
}

// This copy holds the owner's true figures, also where the rows hold them scaled down, so that what a blow here works
// out from them (a share of the maximum, whether it kills) comes out as on the owner.
void CreatureNetworkController::GetHealthFromNet() {
    const CreatureAtts& sent = State().Attributes;
    if (!creature->initialed || !sent.HP_max.WasWritten()) return;
    const float scale = ScaleOfHealth(sent);
    const float full = sent.HP_max() * scale;
    if (!std::exchange(maxStatsWasUpdated_, true)) creature->SetBaseStats(full, sent.ST_max());
    // The owner's maxima already hold the bonuses that this copy adds to its bases.
    creature->hpMax += full - creature->HP_max();
    creature->stMax += sent.ST_max() - creature->ST_max();
    creature->SetHP_cur(sent.HP_cur() * scale);
    creature->SetST_cur(sent.ST_cur());
    creature->faction = EnumOf<c::Factions>(State().Faction()).value_or(creature->faction);
}

void CreatureNetworkController::SendEvent_MobStats() {
    const Ref<Mob> mob = IsOwner() ? creature->AsMob() : nullptr;
    if (!mob) return;
    MobStats& stats = State().MobStats;
    const int most = static_cast<int>(MobStats::LvlRow.range.max);
    stats.Lvl = mob->lvl;
    stats.LvlTrue = mob->lvl > most ? mob->lvl : 0;
    stats.Damage = mob->attackDamage;
    stats.Upgrade = static_cast<int>(mob->upper);
    stats.Captain = mob->upper == MobUppers::HERO_CAPTAIN;
    stats.Price = mob->mobPrice;
    stats.Size = Owner()->LocalScale().x;
    stats.lockAsTarget = mob->lockAsTarget;
}

void CreatureNetworkController::OnGetMobStats() {
    const MobStats& stats = State().MobStats;
    Mob& mob = *creature->AsMob();
    ApplyMobStats(mob, LevelSent(stats), stats.Damage(), stats.Upgrade(), stats.Captain());
    // Its worth cannot be worked out here: the owner may have halved it or taken it away before it set the monster up.
    mob.mobPrice = stats.Price();
    if (stats.Size() > 0) Owner()->SetLocalScale(stats.Size());
    creature->lockAsTarget = stats.lockAsTarget();
    GetHealthFromNet();
    JoinFloorIfCounted();
}

// Whether a monster counts is the owner's to say. Its own copy cannot tell: a summoned servant, a shadow risen from a
// corpse and a stray let out of a crate are the same creatures as those that count, and are told apart only where
// they are made.
void CreatureNetworkController::WriteCounted() {
    const Ref<GameManager> game = GameManager::Instance;
    if (IsAttached() && IsOwner() && creature && creature->AsMob() && game)
        State().MobStats.Counted = Contains(game->mobsGo, Owner());
}

void CreatureNetworkController::JoinFloorIfCounted() {
    const Ref<Mob> mob = creature->AsMob();
    const Ref<GameManager> game = GameManager::Instance;
    if (!mob || !game || !State().MobStats.Counted() || Contains(game->mobsGo, Owner())) return;
    mob->uncheckInGM = false;
    game->AddMob(ctrl.As<AIController>(), true);
}

void CreatureNetworkController::SendEvent_Escaped() {
    if (IsAttached() && IsOwner()) Event_CreatureEscaped::Create(Entity())->Send();
}

void CreatureNetworkController::OnEvent(const Event_CreatureEscaped& event) {
    if (IsFromRemoteOwner(event)) escaped_ = true;
}

void CreatureNetworkController::OnEvent(const Event_SendMobStats& event) {
    if (!IsFromRemoteOwner(event) || !creature->AsMob()) return;
    ApplyMobStats(*creature->AsMob(), event.Level(), event.Damage(), event.Upgrade(), false);
}

void CreatureNetworkController::SendEvent_GetDamage(float damage, Ref<Controller> source,
                                                    Ref<ArrowController> arrowSource, bool showPopup) {
    if (!IsAttached()) return;
    lastAttacker_ = source;
    wasHit_ = true;  // a blow of this peer's own, which its copy does not hear back
    const Ref<NetEntity> attacker = source ? source->GetComponent<NetEntity>() : nullptr;
    const Ref<NetEntity> projectile = arrowSource ? arrowSource->Entity() : nullptr;
    for (int part = 1; part < kMostBlowParts; ++part) {
        const float end = damage > 0 ? kDamageReach.max : kDamageReach.min;
        if (!(std::abs(damage) >= std::abs(end) - kHalfDamageStep)) break;  // also for a damage that is no number
        Event_OnGetDamage::Create(Entity())->Post(end, attacker, projectile, showPopup);
        damage -= end;
    }
    Event_OnGetDamage::Create(Entity())->Post(damage, attacker, projectile, showPopup);
}

bool CreatureNetworkController::Blow::Continues(const Event_OnGetDamage& event) const {
    return event.RaisedBy() == from && event.Source() == source && event.ArrowSource() == arrow &&
           event.showPopup() == showPopup;
}

// The parts of a blow come one after another, in order, from the peer that dealt it.
void CreatureNetworkController::OnEvent(const Event_OnGetDamage& event) {
    if (event.FromSelf() || !creature->initialed) return;
    if (blow_ && !blow_->Continues(event)) TakeHit(*std::exchange(blow_, std::nullopt));
    if (!blow_) {
        blow_ = Blow{.from = event.RaisedBy(),
                     .source = event.Source(),
                     .arrow = event.ArrowSource(),
                     .showPopup = event.showPopup()};
    }
    blow_->damage += event.Damage();
    if (IsWholePart(event.Damage()) && ++blow_->parts < kMostBlowParts) return;
    TakeHit(*std::exchange(blow_, std::nullopt));
}

void CreatureNetworkController::TakeHit(const Blow& blow) {
    const Ref<ArrowNetworkController> flight = ArrowNetworkController::Of(blow.arrow);
    const Ref<ArrowController> arrow = flight ? flight->Entity()->GetComponentInChildren<ArrowController>() : nullptr;
    const bool lodges = arrow && !arrow->explOnDestr && !arrow->findNeighbours && blow.damage < creature->HP_cur();
    if (lodges) flight->StickIn(creature->Figure());

    lastAttacker_ = blow.source ? blow.source->GetComponent<Controller>() : nullptr;
    wasHit_ = true;
    creature->SetDamageRPC({.dmg = blow.damage, .source = lastAttacker_, .arrowSource = arrow}, blow.showPopup);
    if (IsOwner()) WriteHealth();
}

void CreatureNetworkController::SendEvent_Attack(int index, bool pressed) {
    if (IsAttached()) AttackEvent_Spd::Create(Entity())->Post(index, pressed);
}

void CreatureNetworkController::OnEvent(const AttackEvent_Spd& event) {
    if (!IsFromRemoteOwner(event) || !ctrl) return;
    if (event.AttackIndex() != attack::kNecromancerDrain) return ctrl->AttackRPC(event.AttackIndex());
    ctrl->Necr_AttackSpd_Health(event.Pressed());
}

void CreatureNetworkController::SendEvent_AttackStrength(int index, bool pressed) {
    if (IsAttached()) AttackEvent_Strength::Create(Entity())->Post(index, pressed);
}

void CreatureNetworkController::OnEvent(const AttackEvent_Strength& event) {
    if (!IsFromRemoteOwner(event) || !creature->AsHero() || !Creature::PIM()) return;
    Creature::PIM()->AttackStrChar(creature->AsHero(), event.Pressed());
}

void CreatureNetworkController::SendEvent_AttackSpecial(bool pressed) {
    if (IsOwner()) AttackEvent_Special::Create(Entity())->Post(0, pressed);
}

void CreatureNetworkController::OnEvent(const AttackEvent_Special& event) {
    if (!IsFromRemoteOwner(event) || !creature->AsHero() || !Creature::PIM()) return;
    if (event.SkillIndex() != kStealthReport)
        return Creature::PIM()->BlockCharacter(creature->AsHero(), event.Pressed());
    if (ctrl->stealth != event.Pressed()) ctrl->ToggleStealth();
}

// A lasting effect comes from gear or from a zone, and the owner has those too: from a proxy it would be held twice.
void CreatureNetworkController::SendEvent_GetBuff(bool buff, int type, float time, const std::string& path) {
    if (!IsAttached() || (time <= 0 && !IsOwner())) return;
    Event_CreatureAddEffect::Create(Entity())->Post(buff, type, time, path);
}

void CreatureNetworkController::OnEvent(const Event_CreatureAddEffect& event) {
    if (event.FromSelf() || (event.Time() <= 0 && !IsFromRemoteOwner(event))) return;
    creature->AddEffect(EffectOf(event), false, true);
}

void CreatureNetworkController::SendEvent_SetAsControlled(bool controlled, float time, Ref<NetEntity> wizard) {
    if (IsAttached()) Event_CreatureSetAsControlled::Create(Entity())->Post(controlled, wizard, time);
}

// A peer charms only for a hero of its own, and releases only what it owns or what its hero holds.
void CreatureNetworkController::OnEvent(const Event_CreatureSetAsControlled& event) {
    const Ref<AIController> brain = ctrl.As<AIController>();
    if (event.FromSelf() || !brain) return;
    if (!event.Controlled()) {
        const Ref<NetEntity> master = brain->followTarget ? brain->followTarget->GetComponent<NetEntity>() : nullptr;
        const bool entitled =
            event.RaisedBy() == event.address.entity.owner || (master && master->OwnerPeer() == event.RaisedBy());
        if (entitled) brain->ControllOff();
        return;
    }
    const Ref<NetEntity> wizard = event.Wizard();
    if (!wizard || wizard->OwnerPeer() != event.RaisedBy() || !wizard->GetComponent<Character>()) return;
    brain->Control(Instantiate(Content::Template("controlPrtcls"), Owner()), event.Time(), wizard->Owner());
}

}  // namespace gloam
