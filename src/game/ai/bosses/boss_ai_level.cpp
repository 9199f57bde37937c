// The level of a boss, and what it makes of its health, damage and rewards.
#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/coop/boss_network_ctrl_pumpkinhead.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/player/player_controller.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/container.h"
#include "game/world_objects/trap_spikes_trigger.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

// What each level above `after`, up to `last`, adds.
struct Band {
    int after;
    int last;
    float damagePerLevel;
    // A divisor: 14 means that each level adds a fourteenth of the base health.
    float levelsPerHealth;
};
constexpr int kEndless = std::numeric_limits<int>::max();
constexpr Band kBossBands[] = {{0, 15, 0.6f, 14}, {15, 30, 0.45f, 22}, {30, 60, 0.2f, 20}, {70, kEndless, 0.4f, 15}};
constexpr Band kChampionBands[] = {{0, 15, 0.5f, 16}, {15, 30, 0.4f, 28}, {30, kEndless, 0.15f, 37}};

constexpr float kChampionHealthPerLevel = 50;
constexpr int kHeroLevelsPerChampionLevel = 200;
constexpr int kHeroLevelsPerBossLevel = 60;
constexpr float kChampionZoneShare = 0.4f;
constexpr float kBossZoneShare = 0.7f;
constexpr float kRewardPerLevel = 0.15f;
constexpr int kRichestLevel = 10;
constexpr int kLastRomanLevel = 30;

int TowerLevel() {
    return Prefs::GetInt("towerBossLvlCounter", 1);
}

}  // namespace

int BossAI::HeroRealLevel() {
    return Prefs::GetInt(Format("realLvl_{0}", Prefs::GetInt("curChar")));
}

void BossAI::CheckHero() {
    isHero = _creature->IsMobOfRank(MobPriority::hero);
    if (!isHero) return;
    // Uses the level that the creature has now; when Initialize follows, it picks a new level and
    // applies its growth on top of this bonus.
    _creature->hpMax = _creature->HP_max() + kChampionHealthPerLevel * _creature->lvl;
    FillHealth();
}

// Call it once, after CheckHero: it reads isHero, and it multiplies health, damage and zone damage
// in place, so a second run would compound them.
void BossAI::Initialize() {
    if (!NetConfirm()) return TakeOverFromStandIn();
    ChooseLevel();
    const Growth growth = GrowthAt(_creature->lvl, isHero);
    _creature->hpMax = _creature->HP_max() + growth.health * _creature->HP_max();
    _creature->attackDamage += growth.damage * _creature->attackDamage;
    if (Network::IsConnected() && NetEntityBoss()) NetEntityBoss()->State().Lvl = _creature->lvl;
    FillHealth();
    _creature->Init();

    for (const Ref<TrapSpikesTrigger>& zone : damageZones) {
        zone->ignoreTrapsPowerMod = true;
        // Zones are multiplied by the growth itself, not raised by it as attackDamage is. A level
        // 1 boss leaves them at 0.6 * 0.7 = 0.42 of their damage, a level 1 champion at 0.5 * 0.4
        // = 0.2.
        zone->damage = zone->damage * growth.damage * (isHero ? kChampionZoneShare : kBossZoneShare);
    }
    mob = GetComponent<Mob>();
    if (GameManager::Instance) GameManager::Instance->curBossLvl = _creature->lvl;
}

void BossAI::TakeOverFromStandIn() {
    const auto kind = [](const SceneObject& object) {
        const std::string_view path = object.TemplatePath();
        // Only the last part of the path is compared. Without a slash rfind gives npos, and adding
        // 1 wraps to 0, which keeps the whole path.
        return path.substr(path.rfind('/') + 1);
    };
    for (const Ref<BossAI>& other : Scene::FindComponents<BossAI>(Inactive::Include)) {
        // The first inactive boss of the same kind gives its lists; if there is none, this boss
        // keeps its own.
        if (other == this || other->Owner()->ActiveInHierarchy() || kind(*other->Owner()) != kind(*Owner())) continue;
        return FurnishFrom(*other);
    }
}

void BossAI::FurnishFrom(const BossAI& standIn) {
    ActiveOnDeath = standIn.ActiveOnDeath;
    DeactiveOnDeath = standIn.DeactiveOnDeath;
    OpenAllOnDeath = standIn.OpenAllOnDeath;
}

// A champion that comes back with a saved floor keeps the wounds that it had.
void BossAI::FillHealth() const {
    _creature->SetHP_cur(_creature->FullHP ? _creature->HP_max() : std::min(_creature->HP, _creature->HP_max()));
}

void BossAI::ChooseLevel() {
    const int heroLevel = LocalHero() ? LocalHero()->lvl : 0;
    const int step = isHero ? kHeroLevelsPerChampionLevel : kHeroLevelsPerBossLevel;
    // Whole steps only, and the first must be exceeded: for a boss, hero level 60 adds nothing, 61
    // adds 1 and 130 adds 2.
    if (heroLevel > step) lvlMod += heroLevel / step;
    // Champions skip the tower rule. A tower boss takes the tower's level as it is, without
    // lvlMod.
    if (isHero || !TryInitTower()) _creature->lvl = GetLvl(isHero) + lvlMod;
    if (isHero) return;
    for (const Ref<SceneObject>& reward : ActiveOnDeath) {
        if (reward && reward->ActiveInHierarchy()) Enrich(reward);
    }
}

void BossAI::Enrich(Ref<SceneObject> container) const {
    // Each level adds 15 percent up to level 10: level 4 gives 1.6 times the price, level 10 and
    // above 2.5 times.
    if (const Ref<Container> chest = container->GetComponent<Container>())
        chest->price += chest->price * kRewardPerLevel * Clamp(_creature->lvl, 0, kRichestLevel);
}

int BossAI::GetLvl(bool isHero) {
    const int cleared = LocalHero() ? LocalHero()->Player()->clearedFloors : 0;
    if (isHero) {
        const int floor = GameManager::Instance ? GameManager::Instance->curDungLvl : 1;
        // Floor 5, real level 50 and 2 cleared floors give 1 + 1 + 0.8 = 2.8, cut to 2, so level
        // 3. The added 1 keeps a champion from starting at 0.
        return TruncateToInt(floor * 0.2f + HeroRealLevel() * 0.02f + cleared * 0.4f) + 1;
    }
    if (TowerMod::IsTowerRun()) return TowerLevel();
    // This can come to 0 early on; GrowthAt then counts it as level 1.
    return TruncateToInt(Prefs::GetInt("curDeep", 1) * 0.3f + HeroRealLevel() * 0.03f + cleared * 0.3f +
                         Prefs::GetInt("guildLvl", 1) * 0.03f);
}

BossAI::Growth BossAI::GrowthAt(int level, bool isHero) {
    using Bands = std::span<const Band>;
    Growth growth;
    for (const Band& band : isHero ? Bands(kChampionBands) : Bands(kBossBands)) {
        // Clamping gives 0 levels for a band not yet reached and the full width for one passed. A
        // level 20 boss gets 15 and 5 levels: damage 9 + 2.25 = 11.25, health 15/14 + 5/22, about
        // 1.3.
        const int levels = Clamp(std::max(level, 1), band.after, band.last) - band.after;
        growth.damage += band.damagePerLevel * levels;
        growth.health += levels / band.levelsPerHealth;
    }
    return growth;
}

bool BossAI::TryInitTower() {
    if (!TowerMod::IsTowerRun()) return false;
    Mob& boss = *GetComponent<Mob>();
    // Halves the rewards in place; the true returned below tells ChooseLevel that the level is
    // settled.
    boss.XP_price /= 2;
    boss.mobPrice /= 2;
    boss.maxLoot /= 2;
    boss.lvl = TowerLevel();
    return true;
}

std::string BossAI::LvlStr(int lvl) {
    constexpr std::array kOnes{"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    if (lvl <= 1) return "";
    // The leading space lets the result follow a name: 24 gives " XXIV", 30 gives " XXX" and 31
    // gives " 31".
    return lvl > kLastRomanLevel ? Format(" {0}", lvl) : " " + std::string(lvl / 10, 'X') + kOnes[lvl % 10];
}

}  // namespace gloam
