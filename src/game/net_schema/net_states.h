// The state types: every networked template names one. Ids, orders, ranges and packings are the wire format.
#pragma once

#include "game/net_schema/net_objects.h"
#include "platform/replication/net_state.h"

namespace gloam {

// Ids in this header run from 26 here to 40 without a gap, in the order of declaration.
struct IArrowState : NetState {
    NET_TYPE(26, "ArrowState");

    NET_TRANSFORM(ArrowTransform, .packing = kNetFinePosition, .angle = kNetFineAngle, .snap = 1);
    NET_PROPERTY(bool, Enabled, .priority = 3, .to = kNetToAll);
};

// Eight bare floats in raw packing. The schema gives the slots no names, so the code that writes
// them and the code that reads them must agree on what each index holds.
struct ICustomLocationState : NetState {
    NET_TYPE(27, "CustomLocationState");

    NET_ARRAY(float, 8, ObjectsArray, .packing = kNetRawFloat, .to = kNetToAll);
};

// An item lying on the ground.
struct IDropState : NetState {
    NET_TYPE(28, "DropState");

    NET_TRANSFORM(DropTransform, .packing = kNetCoarsePosition, .snap = 0.5f);
    NET_PROPERTY(std::string, ItemPath);
    NET_PROPERTY(int, Type, .range = {0, 12});
    NET_PROPERTY(int, Quality, .range = {0, 5});
    NET_ARRAY(std::string, 6, Effects);
    // The range starts at 1, so an empty stack has no value here.
    NET_PROPERTY(int, Count, .range = {1, 10});
    NET_PROPERTY(bool, isPlayerDrop);
    NET_PROPERTY(bool, isRecipe);
    NET_PROPERTY(bool, wasCreatedInFortress);
    NET_PROPERTY(int, emptySlots, .range = {0, 15});
    NET_PROPERTY(int, upgradeProgress, .range = {0, 15});
    NET_PROPERTY(int, removedEffectsCount, .range = {0, 31});
};

// One player of a room.
struct IPlayerInfo : NetState {
    NET_TYPE(29, "PlayerInfo");

    NET_PROPERTY(int, Index, .range = {0, 4}, .to = kNetToAll);
    NET_PROPERTY(std::string, Nickname, .to = kNetToAll);
    NET_PROPERTY(int, ColorIndex, .range = {0, 12}, .to = kNetToAll);
    NET_PROPERTY(int, ClassIndex, .range = {0, 6}, .to = kNetToAll);
    NET_PROPERTY(int, BaseLvl, .range = {1, 1024}, .to = kNetToAll);
    NET_PROPERTY(int, CharacterLvl, .range = {1, 512}, .to = kNetToAll);
    NET_PROPERTY(bool, Ready, .to = kNetToAll);
    NET_PROPERTY(bool, IsHost, .to = kNetToAll);
};

// Shared by both scenery states, so a change here alters how the two of them spawn. Only z keeps
// the default packing.
constexpr NetSpawnPacking kNetScenerySpawn{.xy = kNetFinePosition, .z = {}, .angle = kNetFineAngle};

// A scene object that needs only an identity.
struct IStaticObject : NetState {
    // With no properties and no transform declared, the spawn packing is all that this state sets
    // about its placement.
    NET_TYPE(30, "StaticObject");
    NetSpawnPacking SpawnPacking() const override { return kNetScenerySpawn; }
};

// Base of the hero and of both bosses. A property added, moved or repacked here changes the wire
// format of those three as well as of plain creatures.
struct ICreatureState : NetState {
    NET_TYPE(31, "CreatureState");

    NET_TRANSFORM(CreatureTransform, .packing = kNetFinePosition, .angle = kNetFineAngle, .snap = 1, .priority = 2);
    NET_PROPERTY(int, Faction, .range = {0, 8});
    NET_ANIMATED(float, speed, .packing = {0, 20, 7});
    NET_ANIMATED(float, speedAttack, .packing = {0, 20, 7});
    NET_ANIMATED(bool, stun);
    NET_ANIMATED(bool, Move);
    NET_ANIMATED(bool, Block);
    // A change callback on a value inside the group needs the combined path, with the group's name
    // first and the property's name after the dot.
    NET_GROUP(CreatureAtts, Attributes);
    NET_GROUP(MobStats, MobStats);
};

// The level is declared in each boss with the same range and audience. The base has none, so code
// that holds only an ICreatureState can't reach it.
struct IBossState_Pumpkinhead : ICreatureState {
    NET_TYPE(32, "BossState_Pumpkinhead");

    NET_ANIMATED(int, BossType);
    NET_ANIMATED(bool, rotate);
    NET_ANIMATED(float, angle, .packing = {-180, 2, 10});
    NET_ANIMATED_TRIGGER(GetDamage);
    NET_PROPERTY(int, Lvl, .range = {1, 256}, .to = kNetToAll);
};

// The run and its current floor. The host owns the one entity that has it.
struct IDungeonState : NetState {
    NET_TYPE(33, "DungeonState");

    NET_PROPERTY(bool, DungIsActive, .to = kNetToAll);
    NET_PROPERTY(int, FloorDeep, .range = {1, 512}, .to = kNetToAll);
    // A trigger is declared without a value type: it marks a moment, while the depth and the
    // countdown travel as properties of their own.
    NET_TRIGGER(NextFloor, .priority = 2, .to = kNetToAll);
    NET_PROPERTY(int, NextFloorTimer, .range = {0, 10}, .to = kNetToAll);
    NET_PROPERTY(int, StartFloorIndex, .range = {0, 5});
    NET_PROPERTY(int, NextFloorCounter, .range = {0, 4}, .to = kNetToAll);
    // The member's type is DungeMapStringArray. DungeonMap is also the name of a separate
    // registered type, so take care which of the two a piece of code means.
    NET_GROUP(DungeMapStringArray, DungeonMap);
    NET_TRIGGER(DungeonUpdated, .to = kNetToAll);
    NET_TRIGGER(ReturnFortress_Complete);
    NET_GROUP(DungeonSurfaces, Surfaces);
};

// A scene object with moving parts.
struct IStaticObjectCustomArray : NetState {
    NET_TYPE(34, "StaticObjectCustomArray");
    NetSpawnPacking SpawnPacking() const override { return kNetScenerySpawn; }

    // Not interchangeable with the array of the same name in ICustomLocationState: these eight
    // elements are CustomObject groups, those are floats.
    NET_GROUP_ARRAY(CustomObject, 8, ObjectsArray);
};

// Registered with the other states but left out of the list that StateSerializerTypeIds returns.
struct IChatState : NetState {
    NET_TYPE(35, "ChatState");

    NET_ARRAY(std::string, 12, MessagesList, .to = kNetToAll);
};

struct IBloodState : NetState {
    NET_TYPE(36, "BloodState");

    // The range admits -1, so a reader that uses this as an array index has to test for it first.
    NET_PROPERTY(int, RandomIndex, .range = {-1, 62});
    NET_PROPERTY(bool, UsePoison);
};

// A hero.
struct ICharacterState : ICreatureState {
    // The hero's own properties come on top of the creature's, so attributes and movement are read
    // through the base.
    NET_TYPE(37, "CharacterState");

    NET_PROPERTY(bool, Died, .priority = 2, .to = kNetToAll);
    NET_ANIMATED(bool, bersRotateLoop);
    NET_ANIMATED(bool, WizSpecial);
    NET_PROPERTY(int, GameState, .range = {0, 15});
    NET_ARRAY(std::string, 6, EquipmentArray);
    NET_GROUP(NetCharacterStats, Stats);
    NET_ANIMATED(float, Move_H, .packing = {-1, 10, 5}, .snap = 10);
    NET_ANIMATED(float, Move_F, .packing = {-1, 10, 5}, .snap = 10);
};

struct IBossState_Butcher : ICreatureState {
    NET_TYPE(38, "BossState_Butcher");

    // Both speeds go in raw packing, unlike the base's speed and speedAttack, which name a packing
    // of their own.
    NET_ANIMATED(float, MoveSpeed, .packing = kNetRawFloat);
    NET_ANIMATED(float, animSpeed_move, .packing = kNetRawFloat);
    NET_ANIMATED(bool, SecondPhase);
    NET_ANIMATED_TRIGGER(blade180);
    NET_ANIMATED_TRIGGER(blade180_short);
    NET_ANIMATED_TRIGGER(axeAttack);
    NET_ANIMATED_TRIGGER(attack360);
    NET_ANIMATED_TRIGGER(attackLunge);
    NET_ANIMATED_TRIGGER(attackKick);
    NET_ANIMATED_TRIGGER(throwKnives);
    NET_ANIMATED_TRIGGER(BossGetDamage);
    NET_ANIMATED_TRIGGER(attackRun);
    NET_ANIMATED_TRIGGER(attackRunStop);
    NET_PROPERTY(int, Lvl, .range = {1, 256}, .to = kNetToAll);
};

// The state doesn't say what its flag means. A reader must already know which kind of object it
// belongs to.
struct IUsableObjectState : NetState {
    NET_TYPE(39, "UsableObjectState");

    NET_PROPERTY(bool, CustomBool);  // a door needs a key, a torch is lit
};

struct IContainerState : NetState {
    NET_TYPE(40, "ContainerState");

    // The one transform here that names world space and goes to all. Its snap of 10 is also far
    // larger than the 0.5 of drops and the 1 of arrows and creatures.
    NET_TRANSFORM(ContainerTransform, .packing = kNetCoarsePosition, .angle = {0, 2, 10}, .space = NetSpace::world,
                  .snap = 10, .to = kNetToAll);
    NET_PROPERTY(int, HP, .range = {0, 255});
};

}  // namespace gloam
