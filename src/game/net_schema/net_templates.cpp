/*
 * Keeps the names of all networked templates in one compile-time array and wraps it in a table
 * that numbers them from 1. The schema setup hands that table to the registry, and from then on a
 * template's number stands for its name between peers. The order of the array is therefore part of
 * the wire format, and two peers agree only if their arrays match. The number above each group of
 * ten is the id of the first name below it. Scenes use the same kind of table but count from 0, so
 * an id means nothing without knowing which table it belongs to.
 */
#include "game/net_schema/net_templates.h"

namespace gloam {
namespace {

// clang-format off
constexpr std::string_view kNames[] = {
    // 1
    "MiniBoss_BUTCHER_Variant_from_hero_", "MiniBoss_BUTCHER", "MiniBoss_DARK_WIZARD", "MiniBoss_GIANT_SPIDER",
    "MiniBoss_JACK_HUNTER", "MiniBoss_JACK_KILLER", "Forge_table", "FireBombParticles", "LightAlt_Green_1x1",
    "LightAlt_Green_1x2",
    // 11
    "LightAlt_Green_1x3", "Bones_ParticlesLoop", "Jack_Spikes_0", "Jack_Spikes_1", "Jack_Spikes_2", "Jack_Spikes_3",
    "DungeonManager", "PlayerInfo", "Arrow", "ArrowBolt_Ignore20",
    // 21
    "ArrowGuardsman", "ArrowGuardsmanPush", "ArrowPick", "ArrowPumpkin_Spawner", "ArrowSpike", "Arrow_FireballDemonic",
    "ChainedOneProjectile", "DarkWiz_Sphere", "Fireball", "FireballButcher",
    // 31
    "GhostChainArrow", "Knife", "KnifeAlt", "LightBall", "LightSword", "LightSword_Beholder", "NecroArrow_1_10",
    "NecroArrow_11_20", "NecroArrow_11_20_Witch", "NecroArrow_21_25",
    // 41
    "NecroPentagram_Blood", "NecroPentagram_Ress", "NecroPentagram_Spawner", "NecroSoul", "NecroSoulStatue",
    "PaladinHummer", "PoisonArrow", "PoisonArrowBig", "PoisonCloud", "PoisonCloud2",
    // 51
    "RockArrow", "RockArrowPush", "ShieldThrow", "Snowball", "SpiderWeb", "SpiderWebGiant", "StormMissileBlue",
    "TrapsArrow", "TrapsArrowBone", "TrapsArrowFireball",
    // 61
    "TrapsArrowFireball_Dmg_x2", "TrapsArrowMulti", "TrapsArrow_4_side_trap", "TrapsArrow_Dmg_x2",
    "TrapsArrow_Poisoned", "TrapsSnowball", "WebArrow", "CharacterArcher", "CharacterArcher_RM", "CharacterBerserker",
    // 71
    "CharacterBerserker_RM", "CharacterHunter", "CharacterHunter_RM", "CharacterNecromancer", "CharacterNecromancer_RM",
    "CharacterWarrior", "CharacterWarrior_RM", "CharacterWizard", "CharacterWizard_RM", "Barrel",
    // 81
    "BarrelAlt", "BarrelDestr", "Box", "Box2", "Box3", "BoxDestr", "BoxWithRat", "Chest0", "Chest1", "Chest2",
    // 91
    "Chest3", "Chest4", "ChestArts", "ChestArts2", "ChestDEV_ingots", "ChestDEV_manyItems", "ChestDEV_stones",
    "Chest_OnlyRings", "CryptBowl", "Door",
    // 101
    "Door2x1", "Door3x1", "DoorDestr", "DoorIron", "GroundBag", "GroundBoxes", "GroundWoods", "StandOnWall",
    "StandOnWallLow", "DestrWall_Catacombs",
    // 111
    "DestrWall_Prison", "DropEVENT_crypt", "_DropItem", "_DropItemTowerMod", "Barricade", "BarricadeSingle",
    "BarricadeSingle_Safe", "BarricadeSpikes", "BarricadeSpikesWooden", "Barricade_Safe",
    // 121
    "Bonfire", "Brazier", "BrazierSkulls", "BridgeTile1x1", "CatacombsOnWall_SlimeLight",
    "CatacombsOnWall_Slime_NoLight", "Chain", "Chair2", "CupboardOnWall", "CursedBonfireOBJ",
    // 131
    "DD_onWall_CrystallLight_Red", "DecorOnWallHide", "DirtDung_DecSkeleton", "DirtDung_DecSkeleton2", "Dummy", "Fence",
    "FenceDoorDestr", "HiddenZone_1x2", "HiddenZone_2x2", "HiddenZone_3x2",
    // 141
    "Jug", "OnWall_BeamDD", "OnWall_CrystallLight_Blue", "OnWall_CrystallLight_Red", "PrisonRuinsWall", "RockDirtDung",
    "RockObj1", "SkeletonTombs", "SkullsPit", "Table",
    // 151
    "TableCircle", "Tent", "TentGblns", "TentGoblinFull", "TentGoblinTop", "TentGoblinTop2", "TraderWagon", "TreeStump",
    "Gates_mb_Jack", "Gates_mb_JackHunter",
    // 161
    "Gates_u_Camp", "SubLocGates_undeadTomb", "HalloweenNightmare", "HalloweenPumpkin", "HalloweenWitch", "Pumpkin",
    "Pumpkin3_trap", "Beholder", "Bies", "BugDirt",
    // 171
    "BugFire", "BugFireYoung", "BugPrison", "ChristmasSnowMan", "CultistRenegade", "DemonDog", "ElementalDirt",
    "ElementalRock", "FatMan", "GemsLizard",
    // 181
    "Ghost", "GhostPrison", "GoblinArcher", "GoblinAssassin", "GoblinAxeman", "GoblinSwordsman", "GoblinThief",
    "GoblinWizard1", "GoblinWizard2", "GolemDirt",
    // 191
    "GolemStone", "Gorgon", "Guardsman_Archer", "Guardsman_Warrior", "HobGoblinHunter", "HobGoblinSwordsman", "Imp",
    "OgrMage", "OgrWarrior", "OrkCrossbowman",
    // 201
    "OrkPikeman", "OrkWarrior", "Parasite", "Rat", "RatChristmas", "RatmanArcher", "RatmanHunter", "RatmanWarrior",
    "RatPoisoned", "Santa",
    // 211
    "SantasElf", "Skeleton", "SkeletonArcher", "SkeletonAxeman", "SkeletonDog", "SkeletonLich", "SkeletonLich_Elite",
    "SkeletonReaper", "SkeletonTerror", "SkeletonWarrior",
    // 221
    "Slime_spawned", "Slime", "Spider1_spawned", "Spider1", "Spider2", "SpiderPoisoned", "SpiderSkeleton", "Troll",
    "Troll2", "Werewolf",
    // 231
    "Wolf", "Zombie", "ZombieCrossbowman", "ZombieDecElite", "ZombieDrow", "ZombieGhoul", "ZombiePikeman",
    "ZombiePrisoner", "ZombieSwordsman", "ZombieWarrior",
    // 241
    "Hero_Butcher", "Hero_JackHunter", "Hero_JackKiller", "Friendly_Archer", "Friendly_Warrior", "Friendly_Wizard",
    "NPC_Blacksmith", "NPC_Mentor", "_Trader", "ChristmasBox",
    // 251
    "ChristmasBox2", "ChristmasBox3", "ChristmasBox4", "ChristmasTree", "ChrTreeContainer", "Mercenary_Archer",
    "Mercenary_Warrior", "Pet_Dog", "Pet_DogAlt", "Pet_equip_skill_Nightmare",
    // 261
    "Pet_Golem", "Pet_Lynx", "Pet_LynxAlt", "Pet_Skeleton", "Pet_Skeleton2Swordsman", "Pet_Skeleton3Assassin",
    "Pet_Skeleton4Knight", "Pet_SkeletonArcher", "Pet_SkeletonArcher2Crossbow", "Pet_SkeletonArcher3Dark",
    // 271
    "Pet_Zombie", "Pet_Zombie2", "Pet_Zombie3", "Pet_Zombie4", "Pet_Zombie_Poison", "Summon_UndeadPet",
    "Summon_WolfSpirit", "CatacombsPoisonFlower", "CatPoisonFlower_root", "Fire",
    // 281
    "FireBomb", "Fire_Blue", "MonsterPentagram_MirrorDamage", "MonsterPentagram_Ress", "PoisonBomb", "Puddle",
    "Rune_Fire", "Rune_Slow", "Rune_TeleportTrap", "SpawnerCoffin",
    // 291
    "SpawnerGhosts", "SpawnerSpiders", "SpiderWebObject", "SpiderWebObjectGiant", "Tile_PoisonIvy", "TrapArch4",
    "TrapArrowBones", "TrapArrowFireball", "TrapArrowFireball2", "TrapArrowFireball_Line_x5",
    // 301
    "TrapArrowGo", "TrapArrowGo_Poisoned", "TrapAxe", "TrapAxeHalf4", "TrapAxeHalf4_Slow", "TrapAxe_immortal",
    "TrapBlades", "TrapDirtDung_WormHole", "TrapFire", "TrapFire_Line_x5",
    // 311
    "TrapSaw_Line_x2", "TrapSaw_Line_x3", "TrapSaw_Line_x3_Small", "TrapSaw_Line_x5", "TrapSaw_Line_x5_Small",
    "TrapSpikes", "TrapSpikesOnWall", "TrapSpikesOnWall_Bones", "TrapSpikesOnWall_Poisoned", "TrapSpikesOnWall_Wood",
    // 321
    "TrapSpikes_Bones", "TrapSpikes_Bones2", "TrapSpikes_Min", "TrapSpikes_Wood", "Traps_UndeadTrash",
    "Traps_UndeadTrash_Catacombs", "Trap_ArchStatue", "Trap_ArchTurrel", "Trap_ArchTurrel_Elite",
    "Trap_ArchTurrel_Fire",
    // 331
    "Trap_ArchTurrel_Poisoned", "Trap_ArchTurrel_Stone", "Altar_CatacombsDeadPit", "Altar_Defence", "Altar_Mana",
    "Altar_PoisonSlime", "Altar_Rage", "Altar_XP", "Altar_XP_value", "CatacombsOnWall_TUBE",
    // 341
    "CatacombsOnWall_TUBE_2", "Cauldron_Health", "Cauldron_Health_NoSpawner", "Cauldron_Mana",
    "Cauldron_Mana_NoSpawner", "CharacterChest", "CharacterChest_2_Variant", "HelpOnWall", "helpTable", "MapOnWall",
    // 351
    "PlagueFountain", "Portal_Blue", "Portal_Treasury", "Portal_Yellow", "RandomTeleport", "SpawnRandomMob_OnUse",
    "Stairs", "TorchActive", "TorchBlue", "TorchDeactive",
    // 361
    "TrapUsable_Arrows", "TrapUsable_Arrows1to2", "TrapUsable_Arrows2to1", "TrapUsable_Axe", "TrapUsable_Fire",
    "UsableEnvr_SleepingBag", "Usable_Switch", "WaterBarrel", "WaterTrough", "Well",
    // 371
    "Drop_Coins", "Drop_Coins15", "Drop_Coins25", "Drop_Coins40", "Drop_Coins8", "Drop_EatHP", "Drop_EatST",
    "Drop_EatXP", "Drop_Gems", "CatacombsDirt_Override",
    // 381
    "CatacombsWaterFloor_1x1", "CatacombsWaterFloor_1x3_Down", "CatacombsWaterFloor_1x3_Middle",
    "CatacombsWaterFloor_1x3_Top", "CatacombsWaterFloor_3x1_Left", "CatacombsWaterFloor_3x1_Middle",
    "CatacombsWaterFloor_3x1_Right", "CatacombsWaterFloor_3x3_Center", "CatacombsWaterFloor_3x3_Down",
    "CatacombsWaterFloor_3x3_DownLeft",
    // 391
    "CatacombsWaterFloor_3x3_DownRight", "CatacombsWaterFloor_3x3_MiddleLeft", "CatacombsWaterFloor_3x3_MiddleRight",
    "CatacombsWaterFloor_3x3_Top", "CatacombsWaterFloor_3x3_TopLeft", "CatacombsWaterFloor_3x3_TorRight",
    "CatacombsWood_Override", "ExplosionSkull", "SkeletonArcher_Crossbow", "SkeletonBeast",
    // 401
    "SkeletonKnight", "Skeleton_Assassin", "Skeleton_Swordsman", "Zombie_Mutant", "Zombie_Poison", "ChainedOne",
    "PoisonMonster",
};
// clang-format on

}  // namespace

// The ids run from 1 to 407, one more than the position in the array: "Arrow" is at position 18
// and has id 19. Removing or inserting a name shifts every id behind it. Without "Forge_table", id
// 7, "FireBombParticles" would drop from 8 to 7 and "PoisonMonster" from 407 to 406, and a peer
// with the old list would take each of those numbers for a different template. A name appended
// after "PoisonMonster" gets 408 and leaves the others as they are. Renaming an entry keeps its
// id, but code that looks the template up by the old spelling no longer matches.
const NetNameTable& NetTemplates() {
    // Built on the first call and kept until the program ends; the language guarantees a single
    // construction even if several threads arrive together. A local static also spares callers any
    // worry about the order in which source files initialise their globals, which matters because
    // the schema function is installed by a startup hook. The first argument is the id of the
    // first name, so 0 belongs to no template. The names have static storage too, so views of them
    // stay valid for the whole run.
    static const NetNameTable table(1, kNames);
    // Each call returns a reference to the same table, so callers may hold on to it and need not
    // free it.
    return table;
}

}  // namespace gloam
