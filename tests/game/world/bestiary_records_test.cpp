/*
 * Checks how kills are recorded in Prefs for each kind of monster, how old counters are merged in,
 * and whether the table of variants predicts what UseUppers does to a real monster. Spawned
 * monsters are the ones killed or changed; Kind() reads the shared template and so supplies the
 * unchanged base figures.
 */
#include "game/world/bestiary_records.h"

#include "game/world/mob_upgrades_data.h"
#include "support/location_test.h"

namespace gloam {
namespace {

class BestiaryRecords : public LocationTest {
protected:
    static Ref<Mob> Kind(std::string_view name) { return Content::Template(name)->GetComponent<Mob>(); }
};

TEST_F(BestiaryRecords, KeepTheHighestLevelAndEachVariant) {
    const Ref<Mob> rat = Spawn<Mob>("Rat");
    rat->lvl = 12;
    rat->upper = MobUppers::ghostly;
    bestiary::RecordKill(*rat);
    // The weaker kill comes second, to show that 12 is kept as the maximum. A normal kill raises
    // the count and no variant key.
    rat->lvl = 3;
    rat->upper = MobUppers::normal;
    bestiary::RecordKill(*rat);
    EXPECT_EQ(Prefs::GetInt("besty_count_Rat"), 2);
    EXPECT_EQ(Prefs::GetInt("besty_max_Rat"), 12);
    EXPECT_EQ(Prefs::GetInt("besty_upper_ghostly_Rat"), 1);
    EXPECT_EQ(Prefs::GetInt("besty_upper_normal_Rat"), 0);
}

TEST_F(BestiaryRecords, TakeOverTheLargerOldCounterOnce) {
    Prefs::SetInt("Rat", 30);
    Prefs::SetInt("besty_count_Rat", 12);
    Prefs::SetInt("besty_count_Wolf", 12);
    bestiary::MigrateCounters({Kind("Rat"), Kind("Wolf")});
    // An old counter that turns up after the first migration is ignored: Wolf stays at 12, while
    // Rat took the larger of 30 and 12.
    Prefs::SetInt("Wolf", 99);
    bestiary::MigrateCounters({Kind("Rat"), Kind("Wolf")});
    EXPECT_EQ(Kind("Rat")->Score(), 30);
    EXPECT_EQ(Kind("Wolf")->Score(), 12);
}

TEST_F(BestiaryRecords, VariantTableAgreesWithWhatMonstersReallyBecome) {
    const Ref<MobUpgradesData> table = Spawn<MobUpgradesData>("variant_table");
    for (const char* name : {"Skeleton", "RatPoisoned", "Ghost", "Imp", "Troll", "ZombiePikeman", "ZombieGhoul"}) {
        for (int number = 1; number < static_cast<int>(MobUppers::_endValue); ++number) {
            const auto upper = static_cast<MobUppers>(number);
            SCOPED_TRACE(Format("{0} {1}", EnumName(upper), name));
            // UseUppers changes the monster's figures, so each pair needs a fresh one.
            const Ref<Mob> mob = Spawn<Mob>(name);
            mob->upper = upper;
            mob->UseUppers();
            ASSERT_EQ(mob->upperWasUsed, table->IsPossible(upper, *Kind(name)));
            if (!mob->upperWasUsed) continue;
            const MobUpperData& shown = table->upgradesDictionary[upper];
            // The multiplier applies before the added value: 100 with 1.2 and 5 gives 125, not the
            // 126 of adding first.
            EXPECT_FLOAT_EQ(mob->hpMax, Kind(name)->hpMax * shown.HP_multiplier_mod + shown.HP_value_mod);
            EXPECT_FLOAT_EQ(mob->attackDamage,
                            Kind(name)->attackDamage * shown.Damage_multiplier_mod + shown.Damage_value_mod);
        }
    }
    const MobUpperData& mad = table->upgradesDictionary[MobUppers::mad];
    EXPECT_EQ(mad.defaultHP(), MobUpperData::Types::red);
    EXPECT_EQ(mad.defaultSpeedMove(), MobUpperData::Types::grn);
    EXPECT_EQ(table->upgradesDictionary[MobUppers::normal].defaultDamage(), MobUpperData::Types::def);
}

}  // namespace
}  // namespace gloam
