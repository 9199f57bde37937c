/*
 * Saves a played floor, restarts the game, loads the scene again and compares what comes back with
 * what was left. The shared fixture enters a floor, outfits the hero and flattens the state into
 * sorted lines, before and after the resume. Taking those lines also saves the floor, so a
 * comparison leaves a new snapshot for the next resume. Other tests spoil the stored records
 * before the resume and ask that the player still gets a hero and stairs. The last two check item
 * records and the move of old files without resuming a floor.
 */
#include "game/saving/dungeon_saving.h"

#include <gmock/gmock.h>

#include "game/base/passive_skills_database.h"
#include "game/base/perk.h"
#include "game/core/json_helper.h"
#include "game/generation/generation.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
#include "game/player/key_binding.h"
#include "game/saving/saving_object.h"
#include "game/world_objects/container.h"
#include "game/world_objects/destroyable_wall.h"
#include "platform/common/text.h"
#include "platform/input/virtual_input.h"
#include "support/fuzz.h"
#include "support/location_test.h"

namespace gloam {
namespace {

// Keeps the scene's name between EnterFloor and Resume, so a test has to call EnterFloor first.
// After Resume the heroes, the generator and the saving component have to be fetched again through
// their accessors; references taken before it belong to the old scene.
class SnapshotTest : public LocationTest {
protected:
    void EnterFloor(const std::string& scene, bool twoPlayers = false) {
        for (const char* building : {"bld_pockets", "bld_jeweler"}) Prefs::SetInt(building, 3);
        Prefs::SetInt("curDeep", 4);
        Prefs::SetInt("curCharAlt", 2);
        // The second hero joins in an arena loaded beforehand, with the pad already plugged,
        // because KeyBinding pairs the players through its live instance. The target scene then
        // loads with both.
        if (twoPlayers) {
            PlugPad();
            LoadScene("test_arena");
            KeyBinding::Instance->AutoAddSecondPlayer();
            KeyBinding::Instance->ActivatePlayersAll(true);
        }
        scene_ = scene;
        LoadScene(scene);
        RunFor(0.5f);
        ASSERT_EQ(Count(Game().Player_Local()), twoPlayers ? 2 : 1);
    }

    template <class Item>
    static Shared<Item> Rolled(Qualities quality) {
        // Takes the first definition of its type and copies it, so that the new quality does not
        // change the definition other code shares.
        Shared<Item> item = CopyOf(Content::LoadAll<Item>().front());
        item->ChangeQuality(quality, true, true);
        return item;
    }

    // The records of a floor saved with an outfitted hero, by key, as the damaging tests start from them.
    static std::map<std::string, std::string> SavedOutfittedFloor() {
        Outfit(*Game().Player_Mine());
        Game().AutoSave();
        std::map<std::string, std::string> records;
        for (const char* key : {"dungData_data", "dungData_objData", "dungData_mobsData", "dungData_invData"}) {
            records[key] = Prefs::GetString(key);
        }
        return records;
    }

    static void Outfit(Character& hero) {
        // EquipItem acts on the character the inventory is set to, so this has to come first when
        // two heroes are outfitted in turn.
        Game().Inventory->SetCharacter(&hero);
        Game().Inventory->EquipItem(Rolled<SO_ItemRing>(Qualities::EPIC4));
        Game().Inventory->EquipItem(Rolled<SO_ItemHead>(Qualities::RARE3));
        ASSERT_TRUE(hero.Ring1 && hero.Head);
        for (const Shared<SO_ItemUsable>& usable : Content::LoadAll<SO_ItemUsable>()) {
            // Adds only usables that may sit in a quick slot, and stops once the second slot is
            // taken. The number of units depends on the hero, 2 for ID 0 and 3 for ID 1, so
            // records swapped between the two would show.
            if (usable->passive || !usable->canAddInQuickSlots || hero.usables[1]) continue;
            for (int unit = 0; unit < 2 + hero.PlayerID(); ++unit) hero.AddItem(usable);
        }
        hero.AddItem(Rolled<SO_ItemWeapon>(Qualities::LEGENDARY5));
        Rolled<SO_ItemWeapon>(Qualities::RARE3)
            ->CreateDrop(hero.Position2D() + Vec2(0, 200), false)
            ->template GetComponent<ItemDrop>()
            ->wasLoaded = true;
        if (hero.PlayerID() == 0) hero.AddPassiveSkill(PassiveSkillsDatabase::Instance()->skillsDB[1]);
        hero.SetHP_cur(17);
        hero.killedMobs_elite = 3;
    }

    void PlugPad() {
        VirtualInput::PlugPad();
        RunFrames();
    }

    static DungeonSaving& Saving() { return *Game().GetComponent<DungeonSaving>(); }

    // Everything that a snapshot holds, in an order that does not depend on how the scene came about.
    static std::multiset<std::string> Survey() {
        // Saving first refreshes inv, DO, DO_mob and dung, which the rest of the method reads. The
        // record is then copied, so the fields blanked below stay intact in the component.
        Game().AutoSave();
        Dung record = Saving().dung;
        std::multiset<std::string> lines{JsonHelper::ToJson(Saving().inv)};
        // A position counts only to its cell: two places that round to the same cell give equal
        // lines, so a small shift does not matter.
        const auto place = [](Vec2& position) { position = RoundToCell(position).ToVec2(); };
        for (const DungObject& object : Saving().DO) {
            lines.insert(Format("{0} {1} {2} {3} {4}", object.path, ToJson(RoundToCell(object.position)),
                                object.activeAltar, object.wallAsParent,
                                object.drop ? ToJson(object.dropItem) : ToText(object.dropItem.count)));
        }
        for (const DungMob& mob : Saving().DO_mob)
            lines.insert(Format("{0} {1} {2}", mob.path, mob.lvl, mob.mobUpgrade));
        // Joins the breakable cells to the secret ones, then sorts them and drops repeats through
        // a set: {b, a} and {a, c} become {a, b, c}. A cell listed in both, or added in another
        // order, thus leaves tiles_secret the same.
        for (DungSecretZone& zone : record.hiddenZones) {
            std::ranges::copy(zone.tiles_destr, std::back_inserter(zone.tiles_secret));
            const std::set<Vec2i> cells(zone.tiles_secret.begin(), zone.tiles_secret.end());
            zone.tiles_secret.assign(cells.begin(), cells.end());
        }
        // exchange lifts each big part out into a line of its own and leaves it empty in the
        // record, so a difference is reported by part and not repeated in the last line.
        lines.insert(JsonHelper::ToJson(std::exchange(record.floor, {})));
        lines.insert(JsonHelper::ToJson(std::exchange(record.customTilesList, {})));
        lines.insert(JsonHelper::ToJson(std::exchange(record.hiddenZones, {})));
        place(record.position);
        place(record.second.position);
        record.rotation = {};
        record.rotSecChar = record.mp_cur = record.second.mp_cur = 0;
        // Both go on regenerating while the floor loads; AResumedHeroHasTheHealthAndStaminaItWasSavedWith holds them.
        record.hp_curExact = record.second.hp_curExact = record.mp_curExact = record.second.mp_curExact = 0;
        lines.insert(ToJson(record));
        return lines;
    }

    void Resume() {
        // The pad is plugged again between the restart and the load, so it is present when the
        // scene builds its players. This happens for a single hero too.
        Restart();
        PlugPad();
        LoadScene(scene_);
    }

    static void ExpectSame(const std::multiset<std::string>& before, const std::multiset<std::string>& after) {
        std::vector<std::string> lost, gained;
        // set_difference needs sorted ranges, which multisets give, and it counts repeats: two
        // equal lines before and one after put one line into lost.
        std::ranges::set_difference(before, after, std::back_inserter(lost));
        std::ranges::set_difference(after, before, std::back_inserter(gained));
        EXPECT_TRUE(before == after) << "lost:\n"
                                     << text::Join(lost, "\n") << "\ngained:\n"
                                     << text::Join(gained, "\n");
    }

    std::string scene_;
};

class EverySavedPlace : public SnapshotTest, public testing::WithParamInterface<std::tuple<const char*, bool>> {};

INSTANTIATE_TEST_SUITE_P(Snapshots, EverySavedPlace,
                         testing::Combine(testing::Values("floor_catacombs", "floor_prison", "floor_crypt",
                                                          "floor_ruins", "floor_tomb", "floor_waterDung",
                                                          "floor_dirtDung", "_shop"),
                                          testing::Bool()));

TEST_P(EverySavedPlace, SavingAndResumingAgainAndAgainChangesNothing) {
    EnterFloor(std::get<0>(GetParam()), std::get<1>(GetParam()));
    for (const Ref<Character>& hero : Game().Player_Local()) Outfit(*hero);
    RunFrames();
    // Replaces the 17 that Outfit gave: where there are no mobs the hero is saved at full health
    // instead.
    for (const Ref<Character>& hero : Game().Player_Local())
        hero->SetHP_cur(Game().mobsCount > 0 ? 17 : hero->HP_max());
    const std::multiset<std::string> before = Survey();
    // Guards the comparison: were the slot empty before and after, a lost slot would go unseen.
    EXPECT_NE(Saving().dung.usableSlots[1], -1);
    // A restore uses up the snapshot, and the Survey that ends the first round saves the one the
    // second resume reads. Both rounds compare with the first survey, so a small drift per resume
    // adds up and shows.
    for (int round = 0; round < 2; ++round) {
        Resume();
        EXPECT_FALSE(DungeonSaving::HasSavePrefs() || DungeonSaving::HasStaticPrefs()) << "a snapshot restores once";
        RunFrames(2);
        ExpectSame(before, Survey());
    }
}

// A cell of an unfound secret room's corridor can be open: its wall broken short of breaking through, or a dead end's
// chest set into it on a floor made before the niches kept clear of secrets. Resuming keeps it open.
TEST_F(SnapshotTest, AnOpenCellOfAnUnfoundSecretRoomStaysOpen) {
    // Tries seeds 1 to 29, each set before the floor is built, until the generator makes a secret
    // room.
    for (int seed = 1; !Generation::Instance || Generation::Instance->secretRoomsArray.empty(); ++seed) {
        ASSERT_LT(seed, 30) << "no floor with a secret room";
        Random::MakeRepeatable(seed);
        EnterFloor("floor_prison");
    }
    Generation& generator = *Generation::Instance;
    const SecretRoom& secret = generator.secretRoomsArray.front();
    const auto mouth = std::ranges::find_if(
        secret.secretTilesCorridor, [&](Vec2i cell) { return generator.Map().GetTile(cell) == c::TileTypes::destr; });
    ASSERT_NE(mouth, secret.secretTilesCorridor.end());
    // Copied by value: the iterator and the room it points into do not outlive the resume.
    const Vec2i niche = *mouth;
    generator.CreateChestFromWall(niche.x, niche.y, Content::Template("treasure"), Generation::direction::s);
    ASSERT_TRUE(secret.isSecret);
    const std::multiset<std::string> before = Survey();
    Resume();
    RunFrames(2);
    EXPECT_TRUE(Generation::Instance->Map().IsFloor(niche));
    ASSERT_EQ(Count(Generation::Instance->secretRoomsArray), 1);
    EXPECT_TRUE(Generation::Instance->secretRoomsArray.front().isSecret);
    ExpectSame(before, Survey());
}

// The worm loses half its health when its wall falls, and only then.
class WoundedChampion : public SnapshotTest, public testing::WithParamInterface<std::pair<const char*, const char*>> {};

INSTANTIATE_TEST_SUITE_P(Snapshots, WoundedChampion,
                         testing::Values(std::pair("floor_prison", "Hero_SkeletonGiant"),
                                         std::pair("floor_dirtDung", "Hero_DirtDungWorm")));

TEST_P(WoundedChampion, ComesBackAsWoundedAsItWas) {
    const auto [scene, kind] = GetParam();
    EnterFloor(scene);
    const Vec2 place = Game().Player_Mine()->Position2D() + Vec2(0, 1);
    Spawn<Mob>(kind, place);
    RunFrames(2);
    // Finds the mob by place, not by kind: one that stands less than one unit from the spot, or
    // null. It searches anew on each call, so it also works after the resume has replaced the mob.
    const auto champion = [&] {
        for (const Ref<Mob>& mob : Scene::FindComponents<Mob>())
            if (SqrDistance(mob->Position2D(), place) < 1) return mob;
        return Ref<Mob>();
    };
    ASSERT_TRUE(champion());
    const float whole = champion()->HP_max();
    champion()->SetHP_cur(whole * 0.4f);
    Game().AutoSave();
    Resume();
    RunFrames(2);
    ASSERT_TRUE(champion());
    EXPECT_FLOAT_EQ(champion()->HP_max(), whole);
    EXPECT_NEAR(champion()->HP, whole * 0.4f, 1);
}

TEST_F(SnapshotTest, ADamagedSnapshotIsReportedAndKeptAndANewFloorIsBuilt) {
    EnterFloor("floor_catacombs");
    Game().AutoSave();
    const std::string whole = Prefs::GetString("dungData_data");
    // Decodes the sound record, changes one field and encodes it again, so the text stays valid
    // JSON and only the value is wrong.
    const auto changed = [&](const std::function<void(Dung&)>& change) {
        Dung record = FromJson<Dung>(whole);
        change(record);
        return ToJson(record);
    };
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string("{}"), changed([](Dung& d) {
                                           d.floorSize = {2'000'000'000, 2'000'000'000};
                                       }),
                                       changed([](Dung& d) {
                                           d.floor.push_back({-5, 9999});
                                       }),
                                       changed([](Dung& d) {
                                           d.position = {-90, 0};
                                       }),
                                       changed([](Dung& d) { d.locationGen = 99; })}) {
        Game().AutoSave();
        Prefs::SetString("dungData_data", damaged);
        Resume();
        RunFor(0.5f);
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith("The saved floor is damaged")));
        // A sound snapshot is gone after its restore, while a damaged one stays in the store
        // unchanged.
        EXPECT_EQ(Prefs::GetString("dungData_data"), damaged);
        EXPECT_TRUE(Game().Player_Mine() && Scene::FindWithTag("Stairs"));
    }
}

TEST_F(SnapshotTest, MutatedSnapshotsAlwaysLeaveAWayOn) {
    EnterFloor("floor_crypt");
    const std::map<std::string, std::string> whole = SavedOutfittedFloor();
    RandomSource chance;
    const std::array numbers{"-1", "0", "2147483647", "-2147483648", "77"};
    for (int round = 0; round < 12; ++round) {
        Game().AutoSave();
        for (auto [key, text] : whole) {
            // The cells come in the middle of the record, and would take nearly all the blows.
            const int reach = key == "dungData_data" ? text.find("\"floor\"") : text.size();
            for (int blow = 0; blow < 8; ++blow) {
                // From a random spot, goes to the next colon and from there to the next digit.
                // Without either, the search yields npos and the blow is dropped.
                const std::size_t start = text.find_first_of("0123456789", text.find(':', chance.Range(0, reach)));
                if (start == std::string::npos) continue;
                // Swaps the whole run of digits and dots for one of the five numbers, 12.5 for -1
                // say. After a minus sign it takes 77, so -5 turns into -77 and not into --1,
                // which would not be JSON. The colon found before it guarantees that start - 1 is
                // in range.
                text.replace(start, text.find_first_not_of("0123456789.", start) - start,
                             numbers[text[start - 1] == '-' ? 4 : chance.Range(0, Count(numbers))]);
            }
            Prefs::SetString(key, text);
        }
        Resume();
        RunFor(0.2f);
        TakeErrors();
        ASSERT_TRUE(Game().Player_Mine() && Scene::FindWithTag("Stairs"));
        // The altered numbers may have left this hero dead, and the next round's AutoSave works on
        // the same hero.
        Game().Player_Mine()->alive = true;
    }
}

// Cuts, stray bytes, repeated runs and misplaced brackets in any record of a floor and its camp: the game goes on.
TEST_F(SnapshotTest, FuzzedSnapshotsAlwaysLeaveAWayOn) {
    EnterFloor("floor_catacombs");
    const std::map<std::string, std::string> whole = SavedOutfittedFloor();
    const std::vector<std::string> words{"[", "]", "{", "}", ",", "\"\"", "[[[[[[[[", "{\"x\":", "true", "-"};
    RandomSource random = fuzz::Source(53);
    for (int round = 0, rounds = fuzz::Rounds(10); round < rounds; ++round) {
        Game().AutoSave();
        for (const auto& [key, text] : whole) {
            Prefs::SetString(key, random.Range(0, 2) ? fuzz::Mutated(text, random, words) : text);
        }
        Resume();
        RunFor(0.2f);
        TakeErrors();
        ASSERT_TRUE(Game().Player_Mine() && Scene::FindWithTag("Stairs")) << "round " << round;
        Game().Player_Mine()->alive = true;
    }
}

TEST_F(SnapshotTest, AHeroLostInASideSceneComesBackWithGearAndBag) {
    EnterFloor("floor_catacombs");
    Outfit(*Game().Player_Mine());
    const int carried = Count(Game().Player_Mine()->inventory);
    Game().AutoSave();
    Saving().SaveFloor(false, 0);
    Resume();
    EXPECT_EQ(Count(Game().Player_Mine()->inventory), carried);
    EXPECT_TRUE(Game().Player_Mine()->Ring1);

    // Without a crash the hero who comes back is the one who left, and is given nothing twice.
    Prefs::SetInt("NeedLoading", 1);
    Saving().SaveFloor(false, 0);
    // No restart here, unlike Resume: the program goes on running, so a hero filled both from
    // memory and from the record would carry more than before.
    LoadScene(scene_);
    EXPECT_EQ(Count(Game().Player_Mine()->inventory), carried);
}

TEST_F(SnapshotTest, AResumedHeroHasTheHealthAndStaminaItWasSavedWith) {
    EnterFloor("floor_catacombs");
    Outfit(*Game().Player_Mine());
    RunFrames();
    for (const float share : {0.6f, 0.99f}) {
        // A resume builds the hero anew.
        Character& saved = *Game().Player_Mine();
        // The fraction shows whether the record keeps more than whole points. With a maximum of
        // 150, 0.6 gives 90.375 and 0.99 gives 148.375; a record cut down to 148 would miss the
        // lower bound below.
        const float health = std::floor(saved.HP_max() * share) + 0.375f;
        const float stamina = std::floor(saved.ST_max() * share) + 0.3f;
        saved.SetHP_cur(health);
        saved.SetST_cur(stamina);
        ASSERT_EQ(saved.ST_cur(), stamina);
        Game().AutoSave();
        Prefs::SetInt("NeedLoading", 1);
        Resume();
        // The frames of the load may have added a little of what the hero regains by itself.
        Character& resumed = *Game().Player_Mine();
        EXPECT_THAT(resumed.HP_cur(), testing::AllOf(testing::Ge(health), testing::Lt(health + 0.05f))) << share;
        EXPECT_THAT(resumed.ST_cur(), testing::AllOf(testing::Ge(stamina), testing::Lt(stamina + 0.2f))) << share;
    }
}

TEST_F(SnapshotTest, EverySecretCanStillBeOpenedAfterAResume) {
    // Searches seeds 0 to 99 for a floor with exactly two secret rooms. Running out is caught only
    // by the ASSERT after the resume.
    for (int seed = 0; seed < 100 && !(Generation::Instance && Count(Generation::Instance->secretRoomsArray) == 2);
         ++seed) {
        Random::MakeRepeatable(seed);
        EnterFloor("floor_crypt");
    }
    Game().AutoSave();
    Resume();
    RunFor(0.5f);
    Generation& generator = *Generation::Instance;
    ASSERT_EQ(Count(generator.secretRoomsArray), 2);
    for (const SecretRoom& secret : generator.secretRoomsArray) {
        for (const Vec2i cell : secret.secretTilesCorridor) {
            const Ref<SceneObject> wall = generator.GetDestroyableWallsCache(cell);
            const Ref<DestroyableWall> weak = wall ? wall->GetComponent<DestroyableWall>() : nullptr;
            // isSecret is read again for each cell, so once the room is revealed its remaining
            // walls are left alone. Cells without a breakable wall are passed over.
            if (weak && secret.isSecret) weak->SetDamage(99, cell.ToVec2(), true);
        }
        RunFrames(2);
        EXPECT_FALSE(secret.isSecret);
        const std::vector<Ref<Container>> hoard = secret.contentRoot->GetComponentsInChildren<Container>();
        EXPECT_FALSE(hoard.empty());
        for (const Ref<Container>& chest : hoard)
            EXPECT_TRUE(generator.Map().IsFloor(RoundToCell(chest->Position2D())));
    }
}

TEST_F(SnapshotTest, EveryItemSurvivesItsRecordWithoutGainingEnchantments) {
    for (const Shared<SO_Item>& definition : Content::LoadAll<SO_Item>()) {
        const Shared<SO_Item> item = CopyOf(definition);
        // Gear is given a quality first, so that it has something which ItemFrom could add a
        // second time; the two records would then not match.
        if (const auto gear = item.As<SO_ItemEquip>()) gear->ChangeQuality(Qualities::EPIC4, true, true);
        const DungItem record = DungeonSaving::RecordOf(item);
        EXPECT_EQ(ToJson(DungeonSaving::RecordOf(DungeonSaving::ItemFrom(record))), ToJson(record));
    }
}

TEST_F(SnapshotTest, OldFilesMoveIntoTheStore) {
    for (int i = 0; i < 4; ++i) files::WriteText(Format("{0}/data/_data{1}.json", DataFolder(), i), ToText(i));
    DungeonSaving::RewriteFromFileToPrefs();
    EXPECT_EQ(Prefs::GetString("dungData_mobsData"), "2");
    EXPECT_FALSE(DungeonSaving::HaveSave() || DungeonSaving::HasStaticPrefs());
}

}  // namespace
}  // namespace gloam
