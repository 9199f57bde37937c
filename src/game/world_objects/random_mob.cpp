/*
 * Replaces a placeholder with a monster, or removes it if the chance roll fails. Init settles the
 * location from the scene name, and Replace then creates the monster, gives it a level, registers
 * it with the game manager and applies the placeholder's modifiers. With autoFindPlayer set, a
 * routine also sends the monster after a hero.
 */
#include "game/world_objects/random_mob.h"

#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/actors/mob.h"
#include "game/ai/ai_behaviors.h"
#include "game/ai/ai_controller.h"
#include "game/combat/range_trigger.h"
#include "game/coop/custom_network.h"
#include "game/core/c.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/locations.h"
#include "game/generation/generation.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/collider.h"

namespace gloam {
namespace {

constexpr float kEndlessPursuit = 9999;
constexpr float kUnturnedDegrees = 0.16f;
constexpr int kTowerAmbushFactor = 3;
constexpr float kTowerAmbushLevelsPerFloor = 1.5f;

// Ties a scene and a location to the RandomMob list that serves them, through a pointer to member.
struct Home {
    std::string_view scene;
    c::MapTypes location;
    RandomMob::Monsters RandomMob::*monsters;
};

// Init searches by scene and Replace by location. Rows that share a location name the same list,
// so it does not matter that the second search stops at the first of them.
constexpr Home kHomes[] = {
    {"floor_catacombs", c::MapTypes::CATACOMBS, &RandomMob::catacombsMobs},
    {"floor_catacombsBoss", c::MapTypes::CATACOMBS, &RandomMob::catacombsMobs},
    {"floor_prison", c::MapTypes::PRISON, &RandomMob::prisonMobs},
    {"floor_prisonBoss", c::MapTypes::PRISON, &RandomMob::prisonMobs},
    {"floor_crypt", c::MapTypes::CRYPT, &RandomMob::cryptMobs},
    {"floor_tomb", c::MapTypes::TOMB, &RandomMob::tombMobs},
    {"floor_waterDung", c::MapTypes::WATERDUNG, &RandomMob::waterDungMobs},
    {"floor_ruins", c::MapTypes::RUINs, &RandomMob::ruinsMobs},
    {"floor_dirtDung", c::MapTypes::DIRT_DUNG, &RandomMob::grottoMobs},
};

}  // namespace

REFLECT(RandomMob, Component) {
    FIELDS(location, chance, catacombsMobs, cryptMobs, prisonMobs, tombMobs, waterDungMobs, ruinsMobs, grottoMobs);
    FIELDS(disableWalking, disableMeleeCombat, speedMovement_mod, speedAttack_mod, range_mod, lvl_mod, autoFindPlayer,
           next, ai);
}

void RandomMob::Init() {
    // An online client neither rolls nor removes the placeholder.
    if (GameManager::IsOnlineClient()) return;
    if (Random::Value() > chance) return Destroy(Owner());
    // An unknown scene name leaves the authored location in force.
    if (const Home* home = std::ranges::find(kHomes, next, &Home::scene); home != std::end(kHomes))
        location = home->location;
    Replace();
}

void RandomMob::Replace() {
    // Position and angle are still read from the owner below, so Destroy must leave it usable
    // until this method is done.
    Destroy(Owner());
    const Home* home = std::ranges::find(kHomes, location, &Home::location);
    // If the location has no list or an empty one, an authored ai is used as it is; without one,
    // the placeholder goes and no monster comes.
    if (home != std::end(kHomes) && !(this->*home->monsters).empty()) {
        const Ref<SceneObject> kind = Random::Pick(this->*home->monsters);
        ai = CustomNetwork::Instantiate(kind, Position(), Owner()->Angle())->GetComponent<AIController>();
    }
    if (!ai) return;
    // The difference is taken around the circle, so 359.9 degrees counts as unturned just as 0.1
    // does, and gets a random facing.
    if (std::abs(DeltaAngle(0, ai->Owner()->Angle())) < kUnturnedDegrees) ai->Owner()->SetAngle(RandomAngle());

    const Ref<Creature> monster = ai->GetComponent<Creature>();
    monster->lvl = RollLevel(*monster);
    if (const Ref<Mob> mob = monster->AsMob()) {
        // Cleared before Init, after the rolled level has been stored.
        mob->autoSetLvl = false;
        mob->Init();
    }
    GameManager::Instance->AddMob(ai);
    // Comes after Init, so the factors scale the values that Init leaves behind.
    Adjust(*monster);
}

int RandomMob::RollLevel(const Creature& monster) const {
    const int level = Generation::GetRandomMobLvl(monster.faction != c::Factions::Human) + lvl_mod;
    if (GameManager::Instance->location != Locations::_ambush || !TowerMod::isActive(TowerMod::ModTypes::Ambushes))
        return level;
    // A level of 4 at curDeep 5 gives 4 * 3 + 7 = 19, as 7.5 is cut to 7.
    return level * kTowerAmbushFactor + TruncateToInt(FileBasedPrefs::GetInt("curDeep") * kTowerAmbushLevelsPerFloor);
}

void RandomMob::Adjust(Creature& monster) const {
    if (disableWalking) ai->Remove(AIBehavior::WALKABLE);
    if (disableMeleeCombat) ai->Remove(AIBehavior::COMBAT_MELEE);
    ai->speed_move *= speedMovement_mod;
    // The cooldown is divided, so a factor of 2 halves the wait between attacks; the factor must
    // not be zero.
    monster.attackCD /= speedAttack_mod;
    ai->agrRange *= range_mod;
    ai->pursuitDistance *= range_mod;
    if (const Ref<CircleCollider> sense = ai->trigger ? ai->trigger->GetComponent<CircleCollider>() : nullptr) {
        sense->SetRadius(sense->Radius() * range_mod);
    }
}

void RandomMob::OnFirstFrame() {
    if (autoFindPlayer && GameManager::Instance && !GameManager::IsOnlineClient()) Start(HuntHero());
}

Routine RandomMob::HuntHero() {
    // Waits one physics step at most for the local hero, then falls back on the object tagged
    // Player.
    if (!GameManager::Instance->Player_Mine()) co_await PhysicsStep();
    if (!ai) co_return;
    const Ref<Character> hero = GameManager::Instance->Player_Mine();
    ai->_target = hero ? hero->Owner() : Scene::FindWithTag("Player");
    ai->pursuitDistance = kEndlessPursuit;
}

}  // namespace gloam
