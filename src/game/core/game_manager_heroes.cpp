/*
 * Keeps playerList, the heroes that the other methods filter, measure and heal. Player_Add is the
 * way in: it turns away duplicates, prepares the hero's body, light and slots, and then revives
 * the player's own dead hero. When connected, ownership of the net entity tells own heroes from
 * remote ones; offline, the player index picks between them. Player_Add, Player_Remove and
 * Player_Mine purge null entries, whereas the const queries leave the list as it is and must cope
 * with them.
 */
#include "game/core/game_manager.h"

#include "game/actors/character.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/global_event_listener_dungeon.h"
#include "game/core/texts.h"
#include "game/player/camera_controller.h"
#include "game/player/character_stats_ui.h"
#include "game/player/pet_ui_container.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/ui/popup_text_manager.h"
#include "game/ui/settings_manager.h"
#include "game/world/location_manager.h"
#include "game/world/tower_mod.h"
#include "platform/physics/body.h"
#include "platform/render/light.h"
#include "platform/replication/net_entity.h"

namespace gloam {
namespace {

constexpr float kRemoteHeroLight = 0.68f;
constexpr float kOwnLightAmongOthers = 0.78f;
// Has to stay at or above kClearedLight (0.85): with vid_otherLight off, LightAfterFloorCleared
// raises no light yet still waits for that level.
constexpr float kOwnLightAlone = 0.9f;
constexpr float kUnclearedVignette = 0.4f;

bool IsOwnedHere(const Character& hero) {
    const Ref<NetEntity> entity = hero.Entity();
    return entity && entity->IsOwner();
}

bool IsStanding(Ref<Character> hero) {
    return hero && hero->Owner()->ActiveInHierarchy() && hero->alive;
}

bool OwnerReportsDead(const Character& hero) {
    const Ref<NetEntity> entity = GameManager::isConnected() ? hero.Entity() : nullptr;
    const ICharacterState* state = entity ? entity->FindState<ICharacterState>() : nullptr;
    return state && state->Died();
}

// Works on its own copy, so playerList is untouched. The predicate also receives null entries and
// has to test for them itself.
GameManager::Heroes Those(GameManager::Heroes heroes, auto qualifies) {
    std::erase_if(heroes, std::not_fn(qualifies));
    return heroes;
}

Ref<Character> FirstPresent(const GameManager::Heroes& heroes, auto qualifies) {
    const auto found = std::ranges::find_if(heroes, [&](Ref<Character> hero) { return hero && qualifies(*hero); });
    return found == heroes.end() ? nullptr : *found;
}

}  // namespace

// A hero already listed is not prepared twice, so repeated calls are harmless to the list.
// ResurrectPlayer runs in each case, even for a null or known hero.
void GameManager::Player_Add(Ref<Character> hero) {
    Players_Normalize();
    if (hero && !Contains(playerList, hero)) {
        if (!BossArena && TowerMod::isActive(TowerMod::ModTypes::RandomSkillsEachFloor)) {
            hero->Player()->LoadRandomSkills(hero->charClass);
        }
        playerList.push_back(hero);
        WelcomeHero(*hero);
    }
    ResurrectPlayer();
}

void GameManager::WelcomeHero(Character& hero) {
    const Ref<Body> body = hero.GetComponent<Body>();
    body->simulated = true;
    body->SetKinematic(false);

    const bool othersShine = SettingsManager::IsOn(&SettingsManager::vid_otherLight);
    const Ref<Light> light = hero.GetComponentInChildren<Light>(Inactive::Include);
    if (isConnected() && !IsOwnedHere(hero)) {
        PetUI->AddCompanion(&hero, hero.icon);
        if (othersShine) {
            light->intensity = kRemoteHeroLight;
        } else {
            // The small light that keeps a hero's reach readable is his too.
            for (const Ref<Light>& each : hero.GetComponentsInChildren<Light>(Inactive::Include))
                each->SetEnabled(false);
        }
        // A remote hero stops here; slots and camera effects belong to the machine that owns him.
        return;
    }
    hero.InitUsableSlots();
    light->intensity = othersShine ? kOwnLightAmongOthers : kOwnLightAlone;
    CameraController::Instance->FX_VignetteAndChromaticAberration(hero.PlayerID(), kUnclearedVignette);
}

void GameManager::Player_Remove(Ref<Character> hero) {
    if (hero) RemoveFirst(playerList, hero);
    Players_Normalize();
}

// Can erase entries, so neither this nor Player_Mine may be called inside a loop over playerList
// itself. Loop over a copy such as Player_Local() instead.
void GameManager::Players_Normalize() {
    std::erase(playerList, Ref<Character>());
    if (!isConnected()) return;
    for (const Ref<Character>& hero : playerList) {
        if (const auto replica = hero->NetEntityCharacter()) replica->LoadColors();
    }
}

// Online the index plays no part, and the first hero owned here is returned. Offline kAnyPlayer
// takes the first hero in the list. Null when none fits.
Ref<Character> GameManager::Player_Mine(int playerIndex) {
    Players_Normalize();
    if (isConnected()) return FirstPresent(playerList, IsOwnedHere);
    return FirstPresent(
        playerList, [&](const Character& hero) { return playerIndex == kAnyPlayer || hero.PlayerID() == playerIndex; });
}

GameManager::Heroes GameManager::Player_Local() const {
    return Those(playerList, [](Ref<Character> hero) { return hero && hero->NetConfirm(); });
}

// Online the owner's replicated state also counts: a hero who still stands here but whose owner
// reports him dead is left out.
GameManager::Heroes GameManager::Players_Alived() const {
    return Those(playerList, [](Ref<Character> hero) { return IsStanding(hero) && !OwnerReportsDead(*hero); });
}

// Not the exact opposite of Players_Alived. A hero reported dead by his owner but still standing
// here is in neither result, and a null entry passes this filter, so callers must test for it.
GameManager::Heroes GameManager::Players_Died() const {
    return Those(playerList, std::not_fn(IsStanding));
}

GameManager::Heroes GameManager::Players_Other() const {
    return Those(playerList, [](Ref<Character> hero) { return hero && !IsOwnedHere(*hero); });
}

// Compares squared distances, which gives the same order without a root: 3 and 4 become 9 and 16.
// On a tie the earlier hero stays. With no active hero the first entry is returned, whatever its
// state.
Ref<Character> GameManager::Player_Nearest(Vec3 position) const {
    Ref<Character> nearest = playerList.empty() ? nullptr : playerList.front();
    float least = kInfinity;
    for (const Ref<Character>& hero : playerList) {
        if (!hero || !hero->Owner()->ActiveSelf()) continue;
        const float distance = SqrDistance(hero->Position(), position);
        if (distance >= least) continue;
        least = distance;
        nearest = hero;
    }
    return nearest;
}

// With a single hero the entity is not compared: offline he is the answer, online the answer is
// null. Otherwise a null entity matches nobody.
Ref<Character> GameManager::Player_Net(Ref<NetEntity> entity) const {
    if (playerList.size() == 1) return isConnected() ? nullptr : playerList.front();
    return FirstPresent(playerList, [&](const Character& hero) { return entity && hero.Entity() == entity; });
}

Ref<Character> GameManager::Player_Server() const {
    if (playerList.size() == 1) return playerList.front();
    // IsOwnedHere is also false for a hero without an entity, so the entity is tested separately
    // to keep him from passing as remote.
    return FirstPresent(playerList, [](const Character& hero) { return hero.Entity() && !IsOwnedHere(hero); });
}

bool GameManager::PlayersSplitScreen() const {
    return CameraController::Instance->CamerasCount() > 1 && playerList.size() > 1;
}

int GameManager::PlayersGetPerkValue(PerkKind type) const {
    int sum = 0;
    for (const Ref<Character>& hero : playerList) sum += hero ? hero->GetPassiveParam(type) : 0;
    return sum;
}

// May be repeated freely, since Player_Add skips heroes it already holds.
void GameManager::CheckNewPlayers() {
    for (const Ref<SceneObject>& hero : Scene::FindAllWithTag("Player")) Player_Add(hero->GetComponent<Character>());
}

void GameManager::RegisterPlayer(Ref<SceneObject> hero) {
    if (locationManager) locationManager->OnPlayerInstanced(hero);
}

// Acts only when connected and only on the hero owned here; offline, or with that hero alive, it
// does nothing.
void GameManager::ResurrectPlayer() {
    constexpr char kTerm[] = "Network/UI/CharacterLively";
    const Ref<Character> ghost = isConnected() ? Player_Mine() : nullptr;
    if (!ghost || ghost->alive) return;
    if (PopupTextManager::Instance) {
        PopupTextManager::Instance->CreatePopupText_WorldPosition(ghost->Position2D(), Localize(kTerm),
                                                                  colors::kMagenta);
    }
    // Sends the text's key, whereas the popup above gets the localized text.
    GlobalEventListener_Dungeon::SendEvent_ShowPopup(ghost->Position2D(), kTerm, "", colors::kMagenta);
    ghost->NetEntityCharacter()->ChangeDiedState(false);
}

void GameManager::HealMe(Ref<Character> character) {
    const Ref<Character> hero = character ? character : Player_Mine();
    if (!hero) return;
    // Cutting off the fraction rounds the request up: at 40.7 of 100 it asks for 60 and not 59.3.
    hero->AddHP(hero->HP_max() - std::trunc(hero->HP_cur()));
    hero->SetST_cur(hero->ST_max());
    hero->RemoveEffect(DebuffTypes::Poison);
    hero->Player()->HealPets();
}

void GameManager::HealMe(int value) {
    if (const Ref<Creature> hero = Player_Mine()) hero->AddHP(value);
}

// Changes ST, the same value that HealMe fills, and shows the amount with one decimal. The sum is
// not capped here.
void GameManager::HealMeMana(int value) {
    const Ref<Character> hero = Player_Mine();
    if (!hero) return;
    hero->SetST_cur(hero->ST_cur() + value);
    PopupTextManager::Instance->CreatePopupText_WorldPosition(hero->Position2D(), ToText(value, "F1"), colors::kBlue);
}

void GameManager::HealIfCan() {
    for (const Ref<Character>& hero : Player_Local()) {
        const Ref<CharacterStatsUI> panel = PIM->PanelOf(hero->PlayerID());
        // A hero without a panel, or whose panel has no active heal, is passed over; HealAll makes
        // no such test.
        if (panel && panel->IsHealActive()) HealMe(hero);
    }
}

void GameManager::HealAll() {
    for (const Ref<Character>& hero : Player_Local()) HealMe(hero);
}

}  // namespace gloam
