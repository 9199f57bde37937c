// The events that peers exchange. Ids, orders, ranges and packings are the wire format.
#pragma once

#include "platform/replication/net_event.h"

namespace gloam {

// Each struct names its wire id and its properties, and NetEventReceiver::Dispatch uses the id to
// find the struct again on arrival. A new event needs an id of its own here and an entry in
// NET_FOR_EACH_EVENT. Changing an id, a range or the order of properties breaks the exchange with
// peers that still use the old layout.
struct AttackEvent_Spd : NetEventOf<AttackEvent_Spd> {
    NET_TYPE(2, "AttackEvent_Spd");
    NET_PROPERTY(int, AttackIndex, .range = {0, 48});
    NET_PROPERTY(bool, Pressed);
};

// Carries no data: its arrival on an entity is the whole message.
struct Event_OnUseUO : NetEventOf<Event_OnUseUO> {
    NET_TYPE(3, "Event_OnUseUO");
    bool MustArrive() const override { return true; }
};

// Damage travels in tenths: the range of 160 units makes 1600 steps, which fit the 2048 values of
// 11 bits. Widening the range means checking the bits as well. Because a big blow comes in parts,
// a lost part would make the sum too small, hence MustArrive.
struct Event_OnGetDamage : NetEventOf<Event_OnGetDamage> {
    NET_TYPE(4, "Event_OnGetDamage");
    bool MustArrive() const override { return true; }
    // A blow beyond this range is sent in parts, each part at an end of it saying that more follows
    // (CreatureNetworkController).
    NET_PROPERTY(float, Damage, .range = {-32, 128}, .packing = {-32, 10, 11});
    NET_PROPERTY(Ref<NetEntity>, Source);
    NET_PROPERTY(Ref<NetEntity>, ArrowSource);
    NET_PROPERTY(bool, showPopup);
};

struct Event_OnGetItem : NetEventOf<Event_OnGetItem> {
    NET_TYPE(5, "Event_OnGetItem");
    bool MustArrive() const override { return true; }
    NET_PROPERTY(bool, IsRecipe);
};

struct Event_ContainerDamage : NetEventOf<Event_ContainerDamage> {
    NET_TYPE(6, "Event_ContainerDamage");
    bool MustArrive() const override { return true; }
    // Eight units in tenths are 80 steps, within the 128 values of 7 bits.
    NET_PROPERTY(float, Damage, .range = {0, 8}, .packing = {0, 10, 7});
    // The range leaves room for -1 beside the indices 0 to 3.
    NET_PROPERTY(int, index, .range = {-1, 3});
    NET_PROPERTY(Ref<NetEntity>, ArrowSource);
};

struct Event_ShowPopup : NetEventOf<Event_ShowPopup> {
    NET_TYPE(7, "Event_ShowPopup");
    NET_PROPERTY(Vec3, Position, .packing = kNetRawFloat);
    NET_PROPERTY(std::string, PopupText);
    // The type is qualified because the property has the same name and would hide it inside the
    // struct.
    NET_PROPERTY(gloam::Color, Color);
};

// Covers four of the nine worn places; rings and artifacts have no field here. Items travel as
// strings, not as references.
struct Event_CharChangeEquip : NetEventOf<Event_CharChangeEquip> {
    NET_TYPE(8, "Event_CharChangeEquip");
    NET_PROPERTY(std::string, HeadPath);
    NET_PROPERTY(std::string, WeaponPath);
    NET_PROPERTY(std::string, BodyPath);
    NET_PROPERTY(std::string, ShieldPath);
};

struct Event_DungeonGenerated : NetEventOf<Event_DungeonGenerated> {
    NET_TYPE(9, "Event_DungeonGenerated");
    NET_PROPERTY(NetTokenPtr, Floor);
};

// One event holds at most 127 gold and 63 gems; a larger sum does not fit the range.
struct GlobalEvent_GetMoney : NetEventOf<GlobalEvent_GetMoney> {
    NET_TYPE(10, "GlobalEvent_GetMoney");
    NET_PROPERTY(int, ValueGold, .range = {0, 127});
    NET_PROPERTY(int, ValueGems, .range = {0, 63});
    NET_PROPERTY(int, GetHeal, .range = {0, 7});
    NET_PROPERTY(int, GetMana, .range = {0, 7});
};

struct GlobalEvent_GetXP : NetEventOf<GlobalEvent_GetXP> {
    NET_TYPE(11, "GlobalEvent_GetXP");
    // Starts at 1, so an award of zero cannot be expressed; the 2048 values fill 11 bits exactly.
    NET_PROPERTY(int, Value, .range = {1, 2048});
    NET_PROPERTY(Ref<NetEntity>, XpSource);
};

struct GlobalEvent_PlayerSpawn : NetEventOf<GlobalEvent_PlayerSpawn> {
    NET_TYPE(12, "GlobalEvent_PlayerSpawn");
    NET_PROPERTY(Ref<NetEntity>, Character);
    // From -64 to 128 in tenths is 1920 steps, within 11 bits, so a position arrives to the
    // nearest tenth or so.
    NET_PROPERTY(Vec3, Position, .range = {-64, 128}, .packing = {-64, 10, 11});
};

// Level stops at 255 here, while the Lvl row of MobStats reaches 512.
struct Event_SendMobStats : NetEventOf<Event_SendMobStats> {
    NET_TYPE(13, "Event_SendMobStats");
    NET_PROPERTY(int, Level, .range = {0, 255});
    NET_PROPERTY(int, Upgrade, .range = {0, 15});
    NET_PROPERTY(float, Damage, .range = {0, 512}, .packing = {0, 10, 13});
    NET_PROPERTY(int, Armor, .range = {0, 255});
    NET_PROPERTY(gloam::Color, Color);
    // Size has finer steps than the damage, twentieths: 3 * 20 = 60, within the 64 values of 6
    // bits.
    NET_PROPERTY(float, Size, .range = {0, 3}, .packing = {0, 20, 6});
};

struct AttackEvent_Strength : NetEventOf<AttackEvent_Strength> {
    NET_TYPE(14, "AttackEvent_Strength");
    NET_PROPERTY(int, SkillIndex, .range = {0, 255});
    NET_PROPERTY(bool, Pressed);
};

// Has the same fields as AttackEvent_Strength; only the type tells a listener which attack was
// meant.
struct AttackEvent_Special : NetEventOf<AttackEvent_Special> {
    NET_TYPE(15, "AttackEvent_Special");
    NET_PROPERTY(int, SkillIndex, .range = {0, 255});
    NET_PROPERTY(bool, Pressed);
};

struct Event_OnRoll : NetEventOf<Event_OnRoll> {
    NET_TYPE(16, "Event_OnRoll");
};

// An effect or a charm lasts, and one that a peer missed would leave its copy of the creature at odds with the owner.
struct Event_CreatureAddEffect : NetEventOf<Event_CreatureAddEffect> {
    NET_TYPE(17, "Event_CreatureAddEffect");
    bool MustArrive() const override { return true; }
    NET_PROPERTY(bool, Buff);
    // The upper end counts, so there are 129 values, one more than 7 bits can hold.
    NET_PROPERTY(int, EffectType, .range = {0, 128});
    // The range begins at -1, which sets the packing's offset: 201 units in tenths are 2010 steps
    // out of 2048, so there is hardly room for a longer time without another bit.
    NET_PROPERTY(float, Time, .range = {-1, 200}, .packing = {-1, 10, 11});
    NET_PROPERTY(std::string, EffPath);
};

struct Event_ChangeBloodType : NetEventOf<Event_ChangeBloodType> {
    NET_TYPE(18, "Event_ChangeBloodType");
    NET_PROPERTY(bool, Poison);
    // From -1 to 62 there are 64 values, exactly 6 bits.
    NET_PROPERTY(int, RandomSpriteIndex, .range = {-1, 62});
};

struct Event_CreatureSetAsControlled : NetEventOf<Event_CreatureSetAsControlled> {
    NET_TYPE(19, "Event_CreatureSetAsControlled");
    bool MustArrive() const override { return true; }
    NET_PROPERTY(bool, Controlled);
    NET_PROPERTY(Ref<NetEntity>, Wizard);
    // Unlike the time in Event_CreatureAddEffect, this one cannot be negative. 100 units in tenths
    // are 1000 steps out of 1024.
    NET_PROPERTY(float, Time, .range = {0, 100}, .packing = {0, 10, 10});
};

struct GlobalEvent_ForceDungRequest : NetEventOf<GlobalEvent_ForceDungRequest> {
    NET_TYPE(20, "GlobalEvent_ForceDungRequest");
};

struct AttackEvent_BossAttack : NetEventOf<AttackEvent_BossAttack> {
    NET_TYPE(21, "AttackEvent_BossAttack");
    NET_PROPERTY(int, attackIndex, .range = {0, 255});
};

struct LobbyEvent_KickPlayer : NetEventOf<LobbyEvent_KickPlayer> {
    NET_TYPE(22, "LobbyEvent_KickPlayer");
    bool MustArrive() const override { return true; }
    NET_PROPERTY(bool, ServerDisconnect);
};

// Each side of the floor is limited to 255, the same bound as SizeX and SizeY in
// DungeMapStringArray.
struct GlobalEvent_ForceDungSend : NetEventOf<GlobalEvent_ForceDungSend> {
    NET_TYPE(23, "GlobalEvent_ForceDungSend");
    NET_PROPERTY(int, DungSizeX, .range = {0, 255});
    NET_PROPERTY(int, DungSizeY, .range = {0, 255});
};

struct Chat_SendMessage : NetEventOf<Chat_SendMessage> {
    NET_TYPE(24, "Chat_SendMessage");
    bool MustArrive() const override { return true; }
    // Allows eleven values, 0 to 10; a larger sender number needs a wider range on all peers.
    NET_PROPERTY(int, Sender, .range = {0, 10});
    NET_PROPERTY(std::string, Message);
};

struct GlobalEvent_ReturnToTheFortress : NetEventOf<GlobalEvent_ReturnToTheFortress> {
    NET_TYPE(25, "GlobalEvent_ReturnToTheFortress");
};

// The owner's word that a creature leaves the floor alive, sent before its removal, which comes after it: the copies
// must not take the removal for its death.
struct Event_CreatureEscaped : NetEventOf<Event_CreatureEscaped> {
    // The id does not follow on from 25, and need not: Dispatch switches on the value, not on the
    // place in the list.
    NET_TYPE(51, "Event_CreatureEscaped");
    bool MustArrive() const override { return true; }
};

}  // namespace gloam
