// The names of all events, in the order of their ids, for code that does the same for each.
#pragma once

// Applies DO to each event name. The declarations below, the empty OnEvent overloads in
// NetEventReceiver and the cases in Dispatch all grow from this list, so an event missing here
// cannot reach a listener. A name's place does not set its id; that comes from its struct.
#define NET_FOR_EACH_EVENT(DO)          \
    DO(AttackEvent_Spd)                 \
    DO(Event_OnUseUO)                   \
    DO(Event_OnGetDamage)               \
    DO(Event_OnGetItem)                 \
    DO(Event_ContainerDamage)           \
    DO(Event_ShowPopup)                 \
    DO(Event_CharChangeEquip)           \
    DO(Event_DungeonGenerated)          \
    DO(GlobalEvent_GetMoney)            \
    DO(GlobalEvent_GetXP)               \
    DO(GlobalEvent_PlayerSpawn)         \
    DO(Event_SendMobStats)              \
    DO(AttackEvent_Strength)            \
    DO(AttackEvent_Special)             \
    DO(Event_OnRoll)                    \
    DO(Event_CreatureAddEffect)         \
    DO(Event_ChangeBloodType)           \
    DO(Event_CreatureSetAsControlled)   \
    DO(GlobalEvent_ForceDungRequest)    \
    DO(AttackEvent_BossAttack)          \
    DO(LobbyEvent_KickPlayer)           \
    DO(GlobalEvent_ForceDungSend)       \
    DO(Chat_SendMessage)                \
    DO(GlobalEvent_ReturnToTheFortress) \
    DO(Event_CreatureEscaped)

namespace gloam {

#define NET_DECLARE_EVENT(Name) struct Name;
// Forward declarations are enough for the OnEvent signatures, which take references; Dispatch
// needs the full types for its casts.
NET_FOR_EACH_EVENT(NET_DECLARE_EVENT)
#undef NET_DECLARE_EVENT

}  // namespace gloam
