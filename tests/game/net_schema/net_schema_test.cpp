/*
 * Pins down the network schema: ids, table lengths, property places, value ranges and the bits
 * that values take on the wire. Objects come from New or from an event's Create, and a write to a
 * field is clamped as it is stored. The helpers then pass a property through the wire functions,
 * so a test can tell what the sender holds from what a peer receives. The last tests cover
 * callbacks, which wait for RunCallbacks, and the pool that events return to.
 */
#include <gtest/gtest.h>

#include "game/net_schema/net_events.h"
#include "game/net_schema/net_property_names.h"
#include "game/net_schema/net_scenes.h"
#include "game/net_schema/net_states.h"
#include "game/net_schema/net_templates.h"
#include "game/net_schema/player_commands.h"
#include "platform/replication/net_codec.h"

namespace gloam {
namespace {

template <class T>
NetPooled<T> New() {
    return NetType::Of<T>().template Create<T>();
}

// Writes the property alone into an empty writer, so the count holds nothing but its value.
size_t BitsOf(const NetProperty& property) {
    NetWriter out;
    wire::WriteValue(out, property, {});
    return out.BitCount();
}

// Gives the value as a peer would hold it, after writing and reading it back. T has to be the type
// that the row decodes to, or std::get throws.
template <class T>
T Received(const NetReadOnly<T>& property) {
    NetWriter out;
    wire::WriteValue(out, property, {});
    NetReader in(out.Data());
    return std::get<T>(wire::ReadValue(in, property.Row(), {}));
}

TEST(NetSchema, EveryTypeKeepsItsIdAndTheLengthOfItsTable) {
    const size_t kProperties[] = {8, 2, 0, 4,  1, 3, 3,  4,  1,   4,  2,  2, 6,  2,  2, 0, 4, 2,  3, 0,  1,   1,  2,  2,
                                  0, 2, 8, 17, 8, 0, 22, 27, 189, 32, 12, 2, 45, 36, 1, 2, 5, 11, 4, 10, 256, 53, 128};
    NetRegistry registry = NetRegistry::FromSchema();
    // And one event after the command's three ids, which are not registered.
    ASSERT_EQ(registry.Types().size(), std::size(kProperties) + 1);
    // Ids start at 1, so the count for an id stands at id - 1: id 3 has 0 properties and id 47 has
    // 128. Changing a type's properties means changing its entry here.
    for (int id = 1; id <= 47; ++id) {
        ASSERT_TRUE(registry.Find(id)) << id;
        EXPECT_EQ(registry.Find(id)->Create()->Properties().size(), kProperties[id - 1]) << id;
    }
    ASSERT_TRUE(registry.Find(51));
    EXPECT_EQ(registry.Find(51)->name, "Event_CreatureEscaped");
    EXPECT_FALSE(registry.Find(PlayerCommandsInput::kTypeId));
    // A type that the schema has already registered must be refused, not quietly put in place of
    // the first.
    EXPECT_THROW(registry.Add<IDropState>(), std::logic_error);
}

TEST(NetSchema, NestedPropertiesKeepTheirPlacesInTheFlatTable) {
    const auto hero = New<ICharacterState>();
    // A field inside a nested struct is numbered from the start of the whole object, so adding a
    // property ahead of it moves its index.
    EXPECT_EQ(hero->Attributes.HP_max.Index(), 7);
    EXPECT_EQ(hero->Died.Index(), 22);
    EXPECT_EQ(hero->Stats.Level.Index(), 42);
    const auto dungeon = New<IDungeonState>();
    EXPECT_EQ(dungeon->DungeonUpdated.Index(), 59);
    EXPECT_EQ(dungeon->Surfaces.SurfacesList[127].Index(), 188);
    // An index past the array throws; it must not run on into the properties that follow in the
    // flat table.
    EXPECT_THROW(dungeon->DungeonMap.Map[48], std::out_of_range);
    EXPECT_EQ(New<IStaticObjectCustomArray>()->ObjectsArray[3].ObjectRotation.Index(), 14);
    // The id has to hold the highest index: the dungeon reaches 188, too much for 7 bits, which
    // end at 127, so it takes 8.
    EXPECT_EQ(wire::PropertyIdBits(*dungeon), 8);
    EXPECT_EQ(wire::PropertyIdBits(*New<IArrowState>()), 2);
    EXPECT_EQ(wire::PropertyIdBits(*New<IStaticObject>()), 1);
}

TEST(NetSchema, ScenesAndTemplatesKeepTheirNumbers) {
    EXPECT_EQ(NetScenes::GetSceneIndex("_loadingScreen"), 18);
    EXPECT_EQ(NetScenes::GetSceneName(28), "_miniBoss_BUTCHER");
    // An unknown scene name gives -1 and does not throw, so a caller has to check the index before
    // using it.
    EXPECT_EQ(NetScenes::GetSceneIndex("EDITOR_Scene"), -1);
    EXPECT_EQ(NetScenes::GetSceneName(29), "");
    EXPECT_EQ(NetTemplates().IdOf("Stairs"), 357);
    EXPECT_EQ(NetTemplates().NameOf(407), "PoisonMonster");
    EXPECT_EQ(NetTemplates().NameOf(0), "");
}

// Sends both ends of each packed range through its packing. If the bits were too few or the offset
// wrong, a value that the clamp allows would reach the peer as another.
TEST(NetSchema, EveryRangeFitsItsPacking) {
    const NetRegistry registry = NetRegistry::FromSchema();
    for (const NetType* type : registry.Types()) {
        const NetPooled<NetObject> object = type->Create();
        for (const NetProperty* property : object->Properties()) {
            const NetRow& row = property->Row();
            // A row without packing loses nothing to it, and one whose maximum is the default has
            // no end of its own to test.
            if (row.packing.bits == 0 || row.range.max == NetRange().max) continue;
            EXPECT_NEAR(wire::AsReceived(row.range.min, row.packing), row.range.min, 1e-3) << row.name;
            EXPECT_NEAR(wire::AsReceived(row.range.max, row.packing), row.range.max, 1e-3) << row.name;
        }
    }
}

TEST(NetSchema, WritesAreClamped) {
    const auto creature = New<IBossState_Butcher>();
    creature->Faction = 9;
    creature->MobStats.Lvl = 0;
    creature->Attributes.HP_cur = -3;
    creature->Attributes.HP_max = 5000;
    // NaN compares false with both ends of a range, so a plain clamp would let it through; it has
    // to be stored as 0.
    creature->Attributes.ST_cur = std::nanf("");
    EXPECT_EQ(creature->Faction(), 8);
    EXPECT_EQ(creature->MobStats.Lvl(), 1);
    EXPECT_EQ(creature->Attributes.HP_cur(), 0);
    EXPECT_EQ(creature->Attributes.HP_max(), 2048);
    EXPECT_EQ(creature->Attributes.ST_cur(), 0);

    const auto parts = New<IStaticObjectCustomArray>();
    auto& position = parts->ObjectsArray[0].ObjectPosition;
    position = {200, -100, 7};
    EXPECT_EQ(position(), Vec3(128, -64, 7));
    // Z stays with the writer and does not travel: 7 is stored here, but 0 arrives.
    EXPECT_EQ(Received(position), Vec3(128, -64, 0));
}

// The ranges are part of what peers share: a row that clamps elsewhere than its peers' cuts values they rely on.
TEST(NetSchema, EveryRowClampsWhereItsPeersDo) {
    const auto dungeon = New<IDungeonState>();
    const auto blood = New<IBloodState>();
    const auto drop = New<IDropState>();
    const auto player = New<IPlayerInfo>();
    const auto hero = New<ICharacterState>();
    const auto pumpkin = New<IBossState_Pumpkinhead>();
    const auto butcher = New<IBossState_Butcher>();
    const auto attack = AttackEvent_Spd::Create();
    const auto crate = Event_ContainerDamage::Create();
    const auto xp = GlobalEvent_GetXP::Create();
    // Holding the field by reference lets fields of different objects share one table; the objects
    // above must outlive it.
    struct Case {
        NetField<int>& field;
        int written;
        int stored;
    };
    // Some fields appear twice to test both ends, as RandomIndex does: -5 becomes -1 and 70
    // becomes 62. The attack levels differ on purpose: SpecAttack_Lvl may be 0, while the other
    // two start at 1.
    const Case kCases[] = {{dungeon->FloorDeep, 0, 1},
                           {dungeon->FloorDeep, 600, 512},
                           {dungeon->NextFloorTimer, 12, 10},
                           {dungeon->NextFloorCounter, 5, 4},
                           {dungeon->DungeonMap.SizeX, 300, 255},
                           {blood->RandomIndex, -5, -1},
                           {blood->RandomIndex, 70, 62},
                           {drop->Count, 0, 1},
                           {player->BaseLvl, 2000, 1024},
                           {player->Index, 7, 4},
                           {hero->Faction, 9, 8},
                           {pumpkin->Faction, 9, 8},
                           {pumpkin->Lvl, 300, 256},
                           {butcher->Lvl, 300, 256},
                           {hero->MobStats.Upgrade, 64, 31},
                           {hero->Stats.SpecAttack_Lvl, 0, 0},
                           {hero->Stats.SpdAttack_Lvl, 0, 1},
                           {hero->Stats.StrAttack_Lvl, 0, 1},
                           {attack->AttackIndex, 49, 48},
                           {attack->AttackIndex, -3, 0},
                           {crate->index, -7, -1},
                           {crate->index, 9, 3},
                           {xp->Value, 0, 1},
                           {xp->Value, 5000, 2048}};
    for (const auto& [field, written, stored] : kCases) {
        // Rows may write the same field again, so each result is checked before the next write.
        field = written;
        EXPECT_EQ(field(), stored) << field.Row().name << " written as " << written;
    }
    EXPECT_EQ(dungeon->DungeonMap.SizeX.Priority(), 100);

    const auto hit = Event_OnGetDamage::Create();
    hit->Damage = 500;
    EXPECT_EQ(hit->Damage(), 128);
    hit->Damage = -100;
    EXPECT_EQ(hit->Damage(), -32);
    hit->Damage = 12.34f;
    // The wire keeps fewer decimals than the float, so 12.34 arrives as 12.3 and the two sides
    // should not be compared exactly.
    EXPECT_NEAR(Received(hit->Damage), 12.3f, 1e-4);

    auto& rotation = New<IStaticObjectCustomArray>()->ObjectsArray[7].ObjectRotation;
    rotation = 400;
    EXPECT_EQ(rotation(), 360);
    // The packing could carry up to 409.55, so it is the clamp on writing that holds a rotation to
    // 360.
    EXPECT_NEAR(wire::AsReceived(1000, rotation.Row().packing), 409.55f, 1e-3);

    const auto spawn = GlobalEvent_PlayerSpawn::Create();
    spawn->Position = {-100, 300, 7};
    EXPECT_EQ(spawn->Position(), Vec3(-64, 128, 7));
    const auto popup = Event_ShowPopup::Create();
    popup->Position = {1000, -1000, 3};
    // Unlike the spawn's position, this one is not clamped at these values, though Z is still left
    // out on the wire.
    EXPECT_EQ(popup->Position(), Vec3(1000, -1000, 3));
    EXPECT_EQ(Received(popup->Position), Vec3(1000, -1000, 0));

    const auto command = PlayerCommands::Create();
    command->Input.Direction = {1.5f, -3, 7};
    // Each axis is clamped by itself, not by the vector's length: (1.5, -3) becomes (1, -1), and
    // the direction changes with it.
    EXPECT_EQ(command->Input.Direction(), Vec3(1, -1, 7));
    EXPECT_EQ(Received(command->Input.Direction), Vec3(1, -1, 0));
    command->Result.Position = {300, -70, 0};
    command->Result.Velocity = {20, 0, 0};
    EXPECT_EQ(command->Result.Position(), Vec3(256, -64, 0));
    EXPECT_EQ(command->Result.Velocity(), Vec3(16, 0, 0));

    // The writes above have left their own marks on the dungeon. Taking them first empties the
    // set, so that the bit of the fired trigger stands alone below.
    std::ignore = dungeon->TakeUnsent();
    dungeon->DungeonUpdated.Fire();
    EXPECT_EQ(dungeon->TakeUnsent(), NetPropertySet().set(dungeon->DungeonUpdated.Index()));
}

TEST(NetSchema, ValuesTravelInTheirWireForms) {
    // In tenths 0.25 is 2.5 and goes to 2, while 0.75 is 7.5 and goes to 8: a half is rounded to
    // the even number.
    EXPECT_EQ(wire::Quantize(0.25f, {0, 10, 8}), 2u);
    EXPECT_EQ(wire::Quantize(0.75f, {0, 10, 8}), 8u);
    // Zero goes out as 1280, which leaves room below it for negative positions. 500 is more than
    // the bits can hold and arrives as their highest value, 140.75.
    EXPECT_EQ(wire::Quantize(0, kNetFinePosition), 1280u);
    EXPECT_EQ(wire::AsReceived(500, kNetFinePosition), 140.75f);

    const auto creature = New<ICreatureState>();
    creature->Attributes.HP_cur = 100.04f;
    EXPECT_FLOAT_EQ(Received(creature->Attributes.HP_cur), 100);
    EXPECT_EQ(BitsOf(creature->Attributes.HP_cur), 15u);
    creature->Attributes.HP_maxTrue = 123456.74f;
    EXPECT_FLOAT_EQ(Received(creature->Attributes.HP_maxTrue), 123456.7f);
    // In tenths 123456.7 is 1234567, which fits in 24 bits but not in the 15 of HP_cur.
    EXPECT_EQ(BitsOf(creature->Attributes.HP_maxTrue), 24u);
    creature->MobStats.Lvl = 700;
    EXPECT_EQ(Received(creature->MobStats.Lvl), 512);
    // The same 700 that Lvl cuts to 512 passes whole through LvlTrue.
    creature->MobStats.LvlTrue = 700;
    EXPECT_EQ(Received(creature->MobStats.LvlTrue), 700);
    creature->MobStats.Price = 4'900'001;
    EXPECT_EQ(Received(creature->MobStats.Price), 4'900'001);
    creature->MobStats.Captain = true;
    EXPECT_TRUE(Received(creature->MobStats.Captain));
    EXPECT_EQ(BitsOf(creature->MobStats.Captain), 1u);
    // Faction costs a full 32-bit integer, where a packed field takes just the bits it needs.
    EXPECT_EQ(BitsOf(creature->Faction), 32u);

    const auto effect = Event_CreatureAddEffect::Create();
    effect->Time = -5;
    effect->EffPath = "Яд";
    EXPECT_EQ(Received(effect->Time), -1);
    EXPECT_EQ(Received(effect->EffPath), "Яд");
    // UTF-8 takes two bytes for each of the two Cyrillic letters, so 4 bytes follow the 16 bits
    // that go ahead of the text.
    EXPECT_EQ(BitsOf(effect->EffPath), 16u + 4 * 8);

    const auto popup = Event_ShowPopup::Create();
    popup->Color = {1, 0.5f, 0, 2};
    // A channel is scaled to a byte and rounded, 0.5 giving 127.5 and then 128; an alpha of 2 ends
    // at 255.
    EXPECT_EQ(Received(popup->Color), Color::FromBytes(255, 128, 0, 255));
}

TEST(NetSchema, CallbacksRunOnceForWhatChangedUnderTheirPath) {
    const auto hero = New<ICharacterState>();
    std::string calls;
    hero->AddCallback("Attributes", [&] { calls += "A"; });
    hero->AddCallback(NetPropertyNames::Combine("Attributes", CreatureAtts::ST_curRow.name), [&] { calls += "S"; });
    // A bare field name is not a path from the object's root, so this callback must stay silent
    // when Attributes.HP_cur changes.
    hero->AddCallback("HP_cur", [&] { calls += "!"; });
    const auto died = hero->AddCallback("Died", [&] { calls += "D"; });
    hero->AddElementCallback("EquipmentArray[]", [&](int element) { calls += std::to_string(element); });
    // Empties the record after each run, so that an expectation sees the calls of its own step.
    const auto step = [&] {
        hero->RunCallbacks();
        return std::exchange(calls, "");
    };

    hero->Attributes.HP_cur = 5000;
    hero->Attributes.HP_max = 9;
    hero->EquipmentArray[3] = "sword";
    hero->EquipmentArray[5] = "shield";
    hero->Died = false;
    // Two changes under Attributes make one call, but each changed element makes its own. Died was
    // already false, so writing false again counts as no change.
    EXPECT_EQ(step(), "A35");

    // 5000 and 3000 both lie past the end of the range and are stored as the same number, so the
    // field does not change.
    hero->Attributes.HP_cur = 3000;
    hero->EquipmentArray[3] = hero->EquipmentArray[3]();
    EXPECT_EQ(step(), "");

    hero->Attributes.ST_cur = 1;
    hero->Died = true;
    // Removed after the change but before the callbacks run, so the waiting change must not reach
    // it.
    hero->RemoveCallback(died);
    EXPECT_EQ(step(), "AS");
}

TEST(NetSchema, AnEventFromThePoolStartsAtZero) {
    const void* first = nullptr;
    {
        const auto chat = Chat_SendMessage::Create(NetPeer::host, EventReliability::Unreliable);
        // Post fills in the fields even when it cannot send, and the 30 passed to it is held as
        // 10.
        EXPECT_FALSE(chat->Post(30, "Hello")) << "sent without a session";
        EXPECT_EQ(chat->ToString(), "[Chat_SendMessage Sender=10 Message=Hello]");
        EXPECT_EQ(chat->address.targets, 10);
        first = chat.get();
    }
    const auto chat = Chat_SendMessage::Create();
    // Shows that the object really was reused; a fresh one would meet the checks below without any
    // reset.
    EXPECT_EQ(chat.get(), first);
    EXPECT_EQ(chat->ToString(), "[Chat_SendMessage Sender=0 Message=]");
    EXPECT_EQ(chat->address.targets, 2);
    EXPECT_EQ(chat->address.reliability, EventReliability::ReliableOrdered);
}

}  // namespace
}  // namespace gloam
