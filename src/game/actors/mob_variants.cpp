// The variants that a monster can turn out to be, and the captain that guards the stairs.
#include "game/actors/actor_rules.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/combat/debuff.h"
#include "game/core/file_based_prefs.h"
#include "game/core/prefabs_container_manager.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/world_objects/uo_stairs.h"
#include "platform/animation/animator.h"
#include "platform/navigation/path_agent.h"

namespace gloam {
namespace {

using enum AIBehavior;

// From this depth on, the demonic variant uses the stronger of its two rows.
constexpr int kGreaterDemonDepth = 10;
// The small variant shrinks to 0.34 of its size: a scale of 1 would become 0.34 and is raised to
// 0.5, while a scale of 2 becomes 0.68 and stays.
constexpr float kSmallestSize = 0.5f;
constexpr Color kCaptainColor = Color::FromBytes(255, 102, 102);
constexpr int kCaptainArmorCap = 400;
constexpr float kCaptainPace = 1.3f;

// The factor applies before the bonus: {1.2, 5} turns 100 into 125. The defaults return the value
// unchanged.
struct Change {
    float factor = 1;
    float bonus = 0;

    float Of(float value) const { return value * factor + bonus; }
};

// The numbers of a variant; those of `normal` change nothing.
struct Variant {
    // The rows in VariantOf fill these fields by position, so a new or moved field means changing
    // every row.
    Change health{}, stamina{}, damage{};
    int armor = 0;
    float move = 1;
    float animation = 1;
    float size = 1;
    std::optional<Color> color{};
};

// The depth matters only to the demonic variant. Values without a row, such as normal and
// HERO_CAPTAIN, get the neutral default.
Variant VariantOf(MobUppers upper, int depth) {
    constexpr auto rgb = [](int r, int g, int b, int a = 255) { return Color::FromBytes(r, g, b, a); };
    // clang-format off
    switch (upper) {
    //                                health       stamina      damage         armor move  anim   size
    case MobUppers::ghostly:   return {{1.25f},    {1.2f, 4},   {},               0, 0.8f, 0.7f,  1.2f,  rgb(255, 255, 255, 82)};
    case MobUppers::big:       return {{1.2f, 5},  {},          {1.15f, 2.3f},   40, 0.9f, 0.8f,  1.45f};
    case MobUppers::poison_1:  return {{0.8f},     {},          {},               0, 0.9f, 0.8f,  1.12f, rgb(153, 255, 191)};
    case MobUppers::poison_2:  return {{0.7f},     {1.1f},      {1.15f},        -50, 1.1f, 0.9f,  1.2f,  rgb(115, 255, 140)};
    case MobUppers::mad:       return {{0.7f},     {1.4f, 6},   {1.3f, 1},     -100, 1.4f, 1.25f, 1.25f, rgb(255, 178, 191)};
    case MobUppers::vampire:   return {{0.8f},     {1.1f, 5},   {1.1f, 1},        0, 1.3f, 1.2f,  1.15f, rgb(255, 102, 128, 230)};
    case MobUppers::strong:    return {{1.2f},     {},          {1.25f},         85, 0.8f, 0.85f, 1.4f};
    case MobUppers::demonic:   if (depth < kGreaterDemonDepth)
                               return {{1.1f, 6},  {},          {1, 1},          50, 1.1f, 1.1f,  1.05f, rgb(217, 64, 38)};
                               return {{1.2f, 15}, {1.5f, 5},   {1, 2},          70, 1.2f, 1.2f,  1.05f, rgb(217, 64, 38)};
    case MobUppers::ancient:   return {{1.4f},     {0.6f, 10},  {1.35f, 3},     160, 0.7f, 0.6f,  1.15f, rgb(166, 115, 64)};
    case MobUppers::cursed:    return {{0.8f},     {1.45f},     {1.4f, 2},        0, 0.8f, 1,     1,     rgb(230, 102, 255)};
    case MobUppers::undead:    return {{1.4f},     {},          {1.2f, 5},        0, 0.6f, 0.5f,  1,     rgb(115, 140, 153)};
    case MobUppers::explosion: return {{0.8f},     {1.4f},      {1.2f, 1},        0, 0.6f, 0.5f,  1,     rgb(255, 128, 0)};
    case MobUppers::small:     return {{0.7f},     {1.45f},     {0.7f, 3},     -100, 1.7f, 1.85f, 0.34f, rgb(178, 178, 128)};
    default:                   return {};
    }
    // clang-format on
}

// Tells whether the chosen variant makes sense for this monster: it must not already have the
// trait, and some variants need a melee fighter or, for ghostly and poison_2, one outside the
// Human faction. Variants not named here suit everyone.
bool Suits(const Mob& mob, const AIController& brain) {
    const bool melee = brain.Has(COMBAT_MELEE) || brain.Has(COMBAT_PIKEMAN);
    const bool enemy = mob.faction != c::Factions::Human;
    switch (mob.upper) {
        case MobUppers::ghostly: return enemy && melee && !brain.Has(NO_BODY);
        case MobUppers::poison_1: return melee && !brain.Has(POISON_ATTACK);
        case MobUppers::poison_2: return enemy && melee && !brain.Has(POISON_ATTACK);
        case MobUppers::vampire: return melee && !brain.Has(VAMPIRE);
        case MobUppers::demonic: return mob.mobClass != MobClassess::demon;
        case MobUppers::cursed: return brain.Has(COMBAT_MELEE);
        case MobUppers::undead: return mob.mobClass != MobClassess::undead;
        case MobUppers::small: return mob.isBigMonster;
        default: return true;
    }
}

void Dye(Mob& mob, Color color) {
    // The colour is always recorded as the default, but the body is painted only while no damage
    // over time is running.
    mob._defColor = color;
    if (mob.hpDamagePerSecond == 0) mob.PaintBody(color);
}

void ApplyNumbers(Mob& mob, const Variant& variant) {
    // Built from HP_max() and written to hpMax, so each call multiplies again. UseUppers guards
    // against a second pass with upperWasUsed.
    mob.hpMax = variant.health.Of(mob.HP_max());
    mob.stMax = variant.stamina.Of(mob.ST_max());
    mob.attackDamage = variant.damage.Of(mob.attackDamage);
    mob.Armor += variant.armor;
    mob.ctrl->speed_move *= variant.move;
    mob.ctrl->animSpeed *= variant.animation;
    // The new scale comes from x alone, so a size of 1 skips the write and leaves the scale as it
    // is.
    if (variant.size != 1) mob.Owner()->SetLocalScale(mob.Owner()->LocalScale().x * variant.size);
    if (variant.color) Dye(mob, *variant.color);
}

// Moves the body to its own layer and switches off its path agent, then drops two behaviours,
// among them leaving copies of itself on death.
void MakeGhost(Mob& mob, AIController& brain) {
    mob.mobClass = MobClassess::undead;
    mob.Owner()->SetLayer(Layers::ByName("MonNoBody"));
    if (const auto agent = mob.GetComponent<PathAgent>()) agent->SetEnabled(false);
    brain.Add(NO_BODY);
    brain.Remove(RUN_ATTACK);
    brain.Remove(SPAWN_SELF_ON_DIE);
}

void MakePlagueBearer(Mob& mob, AIController& brain) {
    brain.Add(POISON_ATTACK);
    // Only mutants and animals go on to spawn on death, with their own object as the thing to
    // spawn. The class stays as it was, unlike with poison_1.
    if (mob.mobClass != MobClassess::mutant && mob.mobClass != MobClassess::animal) return;
    brain.Add(SPAWN_SELF_ON_DIE);
    brain.spawnedGo = mob.Owner();
}

void TeachStrongAttacks(AIController& brain) {
    brain.Add(STRENGTH_ATTACK);
    // The ranged strong attack is added only for a monster that fights at a distance.
    if (brain.Has(COMBAT_DISTANCE)) brain.Add(STRENGTH_DISTANCE);
}

void TeachCurses(AIController& brain) {
    brain.Add(MELEE_ATTACK_DEBUFF);
    // A monster that already casts debuffs keeps its own list and particles. The melee debuff
    // below is replaced in either case.
    if (!brain.Has(USE_MAGIC_DEBUFF)) {
        brain.Add(USE_MAGIC_DEBUFF);
        brain.MagicDebuffsList = {Registry().GetRandomDebuff()};
        brain.healParticles = Registry().prefab_eff_curseMagic;
    }
    brain.AttackDebuff = Registry().GetRandomDebuff();
}

void MakeVolatile(Mob& mob, AIController& brain) {
    // Regenerates 4 percent of the maximum, held between 0.4 and 8: 5 health gives 0.4, 100 gives
    // 4 and 300 gives 8.
    mob.SetHP_reg(Clamp(mob.HP_max() * 0.04f, 0.4f, 8));
    mob.SetST_reg(mob.ST_reg() * 1.5f);
    mob.ExplosionSound = Registry().sfx_explosion;
    brain.Add(EXPLORATION_ON_DIE);
    brain.explorateAll = true;
    brain.explorationGo = Registry().prefab_eff_explosion;
    brain.explorateRange = 1.5f;
}

// Must run after ApplyNumbers, since the regeneration, the armour floor and the smallest size all
// start from the scaled values.
void ApplyTraits(Mob& mob, AIController& brain) {
    switch (mob.upper) {
        case MobUppers::ghostly: return MakeGhost(mob, brain);
        case MobUppers::big: return TeachStrongAttacks(brain);
        case MobUppers::poison_1: mob.mobClass = MobClassess::mutant; return brain.Add(POISON_ATTACK);
        case MobUppers::poison_2: return MakePlagueBearer(mob, brain);
        case MobUppers::vampire: return brain.Add(VAMPIRE);
        case MobUppers::strong:
            TeachStrongAttacks(brain);
            // The strong variant's melee hits carry the monster's own stuning debuff.
            brain.AttackDebuff = mob.stuning;
            return brain.Add(MELEE_ATTACK_DEBUFF);
        case MobUppers::demonic: mob.mobClass = MobClassess::demon; return;
        case MobUppers::cursed: return TeachCurses(brain);
        case MobUppers::undead:
            mob.mobClass = MobClassess::undead;
            return mob.SetHP_reg(Clamp(mob.HP_max() * 0.04f, 0.6f, 8));
        case MobUppers::explosion: return MakeVolatile(mob, brain);
        case MobUppers::small:
            // The row takes away 100 armour, so a monster with 40 would be at -60 and is set to 0.
            // The negative armour of mad and poison_2 gets no such floor here.
            mob.Armor = std::max(mob.Armor, 0);
            brain.speed_rotate *= 2.5f;
            return mob.Owner()->SetLocalScale(std::max(mob.Owner()->LocalScale().x, kSmallestSize));
        default: return;
    }
}

}  // namespace

void Mob::GetUpper() {
    // Draws from 1 to 13: normal is 0 and the exclusive bound _endValue is 14, so HERO_CAPTAIN at
    // 64 cannot come up. An unsuitable draw is not repeated; UseUppers turns it into normal.
    upper = static_cast<MobUppers>(Random::Range(1, static_cast<int>(MobUppers::_endValue)));
    UseUppers();
}

void Mob::UseUppers() {
    // The changes multiply, so a second pass would stack them.
    if (upperWasUsed) return;
    if (!ctrl) ctrl = GetComponent<Controller>();
    const Ref<AIController> brain = ctrl.As<AIController>();
    GetCustomBodySprites();
    // A monster without an AIController or with an unsuitable variant goes back to normal with its
    // numbers untouched. upperWasUsed stays false, so another variant may still be tried.
    if (!brain || !Suits(*this, *brain)) {
        upper = MobUppers::normal;
        return;
    }
    upperWasUsed = upper != MobUppers::normal;
    const int depth = FileBasedPrefs::GetInt("realDeep");
    ApplyNumbers(*this, VariantOf(upper, depth));
    ApplyTraits(*this, *brain);

    // Added after the factors, so the depth bonus is not multiplied: depth 10 gives 20 more
    // health. The current health is then filled to the new maximum.
    hpMax = HP_max() + 2 * depth;
    SetHP_cur(HP_max());
    // Begins at depth 4 with about 1.33 more damage and stops growing at 10, reached at depth 30.
    if (depth > 3) attackDamage += Clamp(depth / 3.f, 0.5f, 10);
    XP_price = TruncateToInt(XP_price * (upper == MobUppers::small ? 1.25f : 1.5f));
    // The price is also the budget of LootRoll, so the rise makes loot rolled afterwards richer.
    mobPrice = TruncateToInt(mobPrice * 1.4f);
    mobPriority = MobPriority::upper;
    // Comes after ApplyTraits because several variants change mobClass.
    MatchBloodToClass();
}

// Sets the captain up directly, without UseUppers, so none of the variant numbers or traits apply.
// The monster needs a Controller, as its speed is changed without a check.
void Mob::SetHeroCaptain() {
    mobPriority = MobPriority::hero;
    upper = MobUppers::HERO_CAPTAIN;
    // An Armor of 100 becomes 100 + 20 + 100 = 220; 300 would become 460 and is held at 400.
    Armor = std::min(Armor + TruncateToInt(Armor * 0.2f) + 100, kCaptainArmorCap);

    if (!ctrl) ctrl = GetComponent<Controller>();
    if (const auto boss = ctrl.As<BossAI>()) boss->lvlMod += 10;
    ctrl->speed_move *= kCaptainPace;
    // Set outright, whereas the movement speed above is multiplied and so keeps the monster's own
    // pace in it.
    ctrl->animSpeed = kCaptainPace;
    if (ctrl->anim) ctrl->anim->SetFloat("attackSpeed", kCaptainPace);
    // At a curDeep of 5 this adds 50 health. The depth key differs from the realDeep that
    // UseUppers reads.
    hpMax = HP_max() + 10 * FileBasedPrefs::GetInt("curDeep");
    Owner()->SetLocalScale(Owner()->LocalScale() * 1.15f);
    GetCustomBodySprites();
    Dye(*this, kCaptainColor);

    const Ref<Generation> floor = GenerationManager::Instance ? GenerationManager::Instance->GEN : nullptr;
    // Ties the stairs of the floor to this captain through mustBeKilled. Without a generated floor
    // or stairs the captain is still set up, but nothing is tied to it.
    if (floor && floor->stairsOnThisFloor)
        floor->stairsOnThisFloor->GetComponentInChildren<UO_Stairs>()->mustBeKilled = this;
}

}  // namespace gloam
