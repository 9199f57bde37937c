/*
 * Puts the heroes of the active players on the floor. For each player, a hero the game manager
 * already knows is moved; failing that, one found in the scene is moved and registered; failing
 * that, a new one is made from the saved class choice. Moving also informs the network, and it
 * records the start position that distance tests elsewhere rely on.
 */
#include "game/generation/generation.h"

#include "game/actors/character.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/custom_network.h"
#include "game/coop/global_event_listener_dungeon.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/generation/placement.h"
#include "game/player/key_binding.h"
#include "game/player/player_controller.h"

namespace gloam {
namespace {

constexpr float kNearestToLeader = 0.5f;
constexpr float kFarthestFromLeader = 1;
constexpr float kScatter = 0.4f;

Vec2 Scattered(Vec2 position, bool scatter) {
    return scatter ? position + Scatter(kScatter) : position;
}

// A hero that came along from the last scene, and that the scene manager does not know yet.
Ref<Character> FindUnregisteredHero(int index) {
    // The tag alone is not enough: the object must have both components, carry the wanted player
    // number and pass NetConfirm.
    for (const Ref<SceneObject>& object : Scene::FindAllWithTag("Player")) {
        const Ref<PlayerController> control = object->GetComponent<PlayerController>();
        const Ref<Character> hero = object->GetComponent<Character>();
        if (control && hero && control->playerID == index && hero->NetConfirm()) return hero;
    }
    return {};
}

}  // namespace

void Generation::CreateCharacter(Vec2 position) {
    const Ref<KeyBinding> input = KeyBinding::Instance;
    // Without a key binding object there is exactly one hero. The first player gets the position
    // itself; the others stand 0.5 to 1 away and are scattered a little more.
    for (int player = 0; player < (input ? input->activePlayersCount() : 1); ++player) {
        const Vec2 place =
            player == 0 ? position : GameManager::GetPositionAround(position, kNearestToLeader, kFarthestFromLeader, 0);
        CreateCharacter(place, player, player != 0);
        if (input) input->ActivatePlayer(player, true);
    }
}

// Only a hero that was moved records where it started; a new one leaves `charPos` as it was.
void Generation::CreateCharacter(Vec2 position, int index, bool useRandomOffset) {
    // The manager is asked before the scene is searched, so a registered hero is not added a
    // second time.
    if (const Ref<Character> known = GameManager::Instance->Player_Mine(index)) {
        MoveHero(*known, position, useRandomOffset);
        known->Player()->Init();
        known->Player()->Pets_ResetTargets();
    } else if (const Ref<Character> found = FindUnregisteredHero(index)) {
        MoveHero(*found, position, useRandomOffset);
        GameManager::Instance->Player_Add(found);
        found->Player()->Init();
    } else {
        // Returns early to skip the two assignments below, which apply to moved heroes only.
        return CreateHero(position, index, useRandomOffset);
    }
    charPos = position;
    CharacterHasMoved = true;
}

// Other peers are told the unscattered place at once; the hero's own next update brings them the rest.
void Generation::MoveHero(Character& hero, Vec2 position, bool useRandomOffset) {
    hero.Owner()->SetPosition2D(Scattered(position, useRandomOffset));
    if (!Network::IsConnected()) return;
    const Ref<CharacterNetworkController> replica = hero.NetEntityCharacter();
    // The teleport keeps the hero's own height, since the position given is flat.
    if (replica && replica->IsAttached())
        replica->State().CreatureTransform.Teleport(Vec3(position, hero.Position().z));
    // Only the host caches the spawn position, again without the scatter.
    if (Network::IsHost()) GlobalEventListener_Dungeon::CachedSpawnPosition = position;
}

// The first player's class is read from one preference and that of the others from a second. A
// class number outside the list logs a warning and makes no hero.
void Generation::CreateHero(Vec2 position, int index, bool useRandomOffset) {
    const int heroClass = FileBasedPrefs::GetInt(index == 0 ? "curChar" : "curCharAlt");
    if (!HasIndex(characters, heroClass)) return Log::Warning("There is no hero of class {0}", heroClass);

    // Scatter is applied to a new hero offline only; in a network game it starts exactly at
    // `position`.
    const Vec2 place = Scattered(position, useRandomOffset && !Network::IsConnected());
    const Ref<Character> hero =
        CustomNetwork::Instantiate(characters[heroClass], place, RandomAngle())->GetComponent<Character>();
    hero->Init();
    // FindUnregisteredHero compares this number, so it must be set for the hero to be recognised
    // on a later floor.
    hero->Player()->SetPlayerID(index);
    hero->Player()->Pets_ResetTargets();
    GameManager::Instance->RegisterPlayer(hero->Owner());
    GameManager::Instance->Player_Add(hero);
}

}  // namespace gloam
