/*
 * Keeps a player's hero alike on all peers: the owner writes equipment, stats, death and activity
 * into the state, and callbacks apply them to the other peers' copies. `OnAttached` has to come
 * first, since it finds the `character` and `ctrl` that the rest relies on. `OnSceneLoaded` then
 * starts routines that wait for the game manager, list the hero and take its colour from the lobby
 * player of the same peer. A copy also gets an arrow that points to it and, when needed, a cloud
 * and a sleep marker, which `OnDetached` destroys.
 */
#include "game/coop/character_network_controller.h"

#include "game/actors/character.h"
#include "game/coop/creature_network_controller.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/coop/lobby_manager.h"
#include "game/coop/lobby_player.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_weapon.h"
#include "game/net_schema/net_events.h"
#include "game/player/pet_ui_container.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/player/ui_arrow_to_target.h"
#include "game/world/followers.h"
#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/network.h"
#include "platform/scene/scene_ending.h"

namespace gloam {

namespace {

// Places in the replicated `EquipmentArray`. Body and shield count on from the weapon and so are 4
// and 5; `ChangeEquip` writes by them and `OnOtherPlayerChangeEquip` reads by them, so all peers
// must agree on them.
enum EquipmentEntry { kHeadEntry = 1, kWeaponEntry = 3, kBodyEntry, kShieldEntry };

constexpr float kPollSeconds = 0.1f;
constexpr float kShadeStep = 0.5f;
constexpr float kArrowAlpha = 0.75f;
constexpr float kArrowSqrDistance = 20;
constexpr Vec3 kCloudOffset{0.5f, 0.5f, 0};
constexpr int kCloudIconChild = 1;
constexpr float kCloudHideSeconds = 0.2f;
constexpr float kHintSize = 32;
// The size at which the line is emptied when the player is back from sleep.
constexpr float kAwakeSize = 55;
constexpr float kRevivedHealth = 0.25f;

// Adds the step to each channel and clamps it: with 0.5, a channel of 0.8 becomes 1; with -0.5,
// one of 0.3 becomes 0. The result is opaque whatever the alpha was.
Color Shaded(Color color, float step) {
    const auto shade = [step](float channel) { return Clamp01(channel + step); };
    return {shade(color.r), shade(color.g), shade(color.b), 1};
}

std::string PathOf(const Shared<SO_Item>& item) {
    return item ? item->savingObjectPath : "";
}

// A path that names no item of the slot's kind changes nothing.
template <class Gear>
void Wear(Character& hero, Shared<Gear>& slot, const std::string& path) {
    const Shared<Gear> definition = Content::Load<Gear>(path);
    // An unchanged path stops here, so a change to one entry does not take the other gear off and
    // on again. A blank path goes on and empties a filled slot.
    if (PathOf(slot) == path || (!definition && !text::Trim(path).empty())) return;
    hero.UnequipItem(slot);
    // The hero wears a copy, not the loaded definition. The comparison above counts on the copy
    // keeping its `savingObjectPath`.
    slot = definition ? CopyOf(definition) : nullptr;
    hero.EquipItem(slot);
}

// Each peer lets only its own hero die here. `deathOnce` keeps a run that has already ended from
// ending again.
void EndRunIfAllFell() {
    GameManager& game = *GameManager::Instance;
    const Ref<Character> own = game.Player_Mine();
    if (own && !game.deathOnce && game.Players_Alived().empty()) own->Death();
}

}  // namespace

REFLECT(CharacterNetworkController, NetBehaviour) {
    FIELDS(directionArrow, cloudTemplate, sleepTemplate);
}

void CharacterNetworkController::OnAttached() {
    character = GetComponent<Character>();
    ctrl = GetComponent<PlayerController>();
    State().CreatureTransform.Bind(Owner());
    State().SetAnimator(GetComponent<Animator>());
    ctrl->ChangeControlled(IsOwner());
    State().AddCallback("Died", [this] { OnUpdateDiedState(); });
    State().AddCallback("GameState", [this] { OnChangeGameState(); });

    if (IsOwner()) {
        ctrl->LoadPrefs();
    } else {
        // A copy is initialised here, before the callbacks below can put equipment and stats on
        // it.
        ctrl->Init();
        character->Init();
        ctrl->anim->SetInteger("ClassIndex", static_cast<int>(character->charClass));
        State().AddCallback("EquipmentArray[]", [this] { OnOtherPlayerChangeEquip(); });
        State().AddCallback("Stats", [this] { Start(WaitCharacter()); });
    }
    // Called by hand for the scene that the hero is attached in.
    OnSceneLoaded(Scene::Name());
}

void CharacterNetworkController::OnDetached() {
    for (const Ref<SceneObject>& marker : {networkCloud, networkSleep}) Destroy(marker);
    if (arrow_) Destroy(arrow_->Owner());
    const Ref<GameManager> game = GameManager::Instance;
    // When the session ends, the own hero goes on as a local one.
    if (!game || (IsOwner() && !Network::IsConnected())) return;
    // Comes before `EndRunIfAllFell`, which must no longer count the one who left: if he was the
    // last one standing, the run is over for the others.
    game->Player_Remove(character);
    // The notice is only for another player's hero that leaves while the session and the scene go
    // on.
    if (IsOwner() || !Network::IsConnected() || IsSceneEnding()) return;
    game->PetUI->OnDie(character);
    game->ShowMessageColor(Localize("Network/UI/AllyLeft"), networkPlayerColorLight);
    EndRunIfAllFell();
}

void CharacterNetworkController::OnSceneLoaded(const std::string& scene) {
    if (scene == "world" || !IsAttached()) return;
    if (PlayerInfo) {
        PlayerInfo->added = false;
        PlayerInfo->SetReady(false);
    }
    Start(WaitGameManager());
    // Ends a wait left from the scene before, so that two of them cannot each make an arrow.
    pointing_.Stop();
    if (!IsOwner()) pointing_ = Start(WaitPlayerMine());
}

Routine CharacterNetworkController::WaitGameManager() {
    while (!GameManager::Instance || !character->initialed) co_await NextFrame();
    // The hero may be listed already, and must not be listed twice.
    if (!Contains(GameManager::Instance->playerList, character)) GameManager::Instance->Player_Add(character);
    LoadColors();
}

void CharacterNetworkController::LoadColors() {
    const Ref<GameManager> game = GameManager::Instance;
    // Painting is done once for each game manager, so a new scene with a new manager paints again.
    if (!game || paintedFor_ == game || !IsAttached() || character->colorsInited) return;
    for (const Ref<LobbyPlayer>& player : game->playersInfoList) {
        if (!player || !player->IsAttached() || player->Entity()->OwnerPeer() != Entity()->OwnerPeer()) continue;
        player->NetCharacter = this;
        PlayerInfo = player;
        // A call made before the hero is listed paints too, but leaves the mark unset so that a
        // later call repeats it. `WaitGameManager` lists the hero first, so its call can set the
        // mark.
        if (Contains(game->playerList, character)) paintedFor_ = game;
        return Paint();
    }
}

void CharacterNetworkController::Paint() {
    networkPlayerColor = LobbyManager::ColorOf(PlayerInfo->playerColor());
    networkPlayerColorLight = Shaded(networkPlayerColor, kShadeStep);
    networkPlayerColorDark = Shaded(networkPlayerColor, -kShadeStep);
    // The owner keeps the three colours for messages and the like, but its light and the pet panel
    // are left alone.
    if (IsOwner()) return;
    if (character->_light) character->_light->color = networkPlayerColorLight;
    GameManager::Instance->PetUI->UpdateCreatureColor(character, networkPlayerColorDark);
}

Routine CharacterNetworkController::WaitPlayerMine() {
    // The arrow starts at the own hero's position and takes its colour from `Paint`, which runs as
    // soon as `PlayerInfo` is found.
    while (!GameManager::Instance || !GameManager::Instance->Player_Mine() || !PlayerInfo) {
        co_await RealSeconds(kPollSeconds);
    }
    if (arrow_) co_return;
    arrow_ =
        Instantiate(directionArrow, GameManager::Instance->Player_Mine()->Position())->GetComponent<UIArrowToTarget>();
    arrow_->ChangeTarget(Owner(), false, kArrowSqrDistance);
    arrow_->GetComponentInChildren<SpriteRenderer>()->color = networkPlayerColor.WithAlpha(kArrowAlpha);
}

void CharacterNetworkController::ChangeEquip() {
    if (!IsOwner()) return;
    auto& worn = State().EquipmentArray;
    // An empty slot is sent as an empty path, which makes `Wear` clear it on the other peers.
    worn[kHeadEntry] = PathOf(character->Head);
    worn[kWeaponEntry] = PathOf(character->Weapon);
    worn[kBodyEntry] = PathOf(character->Body);
    worn[kShieldEntry] = PathOf(character->Shield);
}

void CharacterNetworkController::OnOtherPlayerChangeEquip() {
    const auto& worn = State().EquipmentArray;
    Wear(*character, character->Head, worn[kHeadEntry]());
    Wear(*character, character->Weapon, worn[kWeaponEntry]());
    Wear(*character, character->Body, worn[kBodyEntry]());
    Wear(*character, character->Shield, worn[kShieldEntry]());
    // Runs after all four slots are settled, so that it judges the complete outfit.
    character->EquipCheckDefaults();
    character->UpdateAnimationState();
}

void CharacterNetworkController::UpdateCharacterStats() {
    if (!IsOwner()) return;
    NetCharacterStats& stats = State().Stats;
    stats.SpdAttack = ctrl->ChosenVariant(SkillButton::speed);
    stats.StrAttack = ctrl->ChosenVariant(SkillButton::strength);
    stats.SpecAttack = ctrl->ChosenVariant(SkillButton::special);
    stats.SpdAttack_Lvl = ctrl->curSkillLvl_Spd();
    stats.StrAttack_Lvl = ctrl->curSkillLvl_Str();
    stats.SpecAttack_Lvl = ctrl->curSkillLvl_Spec();
    stats.Stats_Agl = character->Att_Agility();
    stats.Stats_End = character->Att_Endurance();
    stats.Stats_Int = character->Att_Intelegence();
    stats.Stats_Str = character->Att_Strength();
    stats.Level = character->realLvl;
}

// Not for the owner: the attributes are totals, and would grow each time they were taken back as bases.
Routine CharacterNetworkController::WaitCharacter() {
    while (!GameManager::Instance) co_await NextFrame();
    // Taken after the wait, so what is applied are the values that stand by then.
    const NetCharacterStats& stats = State().Stats;
    ctrl->ChooseVariant(SkillButton::speed, stats.SpdAttack());
    ctrl->ChooseVariant(SkillButton::strength, stats.StrAttack());
    ctrl->ChooseVariant(SkillButton::special, stats.SpecAttack());
    ctrl->SetSkillLevel(SkillButton::speed, stats.SpdAttack_Lvl());
    ctrl->SetSkillLevel(SkillButton::strength, stats.StrAttack_Lvl());
    ctrl->SetSkillLevel(SkillButton::special, stats.SpecAttack_Lvl());
    character->SetAtt_Agility(stats.Stats_Agl());
    character->SetAtt_Endurance(stats.Stats_End());
    character->SetAtt_Intelegence(stats.Stats_Int());
    character->SetAtt_Strength(stats.Stats_Str());
    character->realLvl = stats.Level();
    GameManager::Instance->PetUI->UpdateCreatureLvl(character);
}

void CharacterNetworkController::ChangeDiedState(bool died) {
    if (IsOwner()) State().Died = died;
}

// Runs on the owner and on the copies alike, so each peer marks the hero as fallen or alive before
// it counts who is left.
void CharacterNetworkController::OnUpdateDiedState() {
    const bool down = State().Died();
    character->alive = !down;
    character->SetGhostState();
    const Ref<GameManager> game = GameManager::Instance;
    if (!game) return;
    if (down && DungeonNetworkManager::Instance) DungeonNetworkManager::Instance->StopNextFloor();
    // With no health at all the hero would fall again in the next step.
    if (!down && IsOwner()) character->SetHP_cur(std::max(character->HP_cur(), character->HP_max() * kRevivedHealth));

    // When nobody is left standing the run ends, and no hint or notice is shown.
    if (game->Players_Alived().empty()) return EndRunIfAllFell();
    if (IsOwner()) return ShowOwnFate();
    if (!down) return;
    game->ShowMessageColor(Format("<size=38>{0}</size>", LocalizeUpper("Network/UI/AllyDefeated")), networkPlayerColor);
}

void CharacterNetworkController::ShowOwnFate() const {
    GameManager& game = *GameManager::Instance;
    // With no mobs about, the hint has another text and colour, and a revived hero may heal at
    // once.
    const bool quiet = game.mobsGo.empty();
    const char* hint = quiet ? "Network/UI/CharacterRessurect_staticLoc" : "Network/UI/CharacterRessurect_def";
    game.ShowMessageStatic(character->alive ? "" : Localize(hint), quiet ? "ORANGE" : "RED", kHintSize);
    if (quiet && character->alive) game.HealIfCan();
    game.PIM->ChangeSkillsMobileInteractable(character->alive);
}

void CharacterNetworkController::ChangeGameState(int index) {
    if (!IsOwner()) return;
    State().GameState = index;
    // Movement stops with the change of activity, or the body would slide on with its last
    // velocity.
    if (index != kPlaying) ctrl->rigid->SetVelocity({});
}

void CharacterNetworkController::OnChangeGameState() {
    const int activity = State().GameState();
    if (IsOwner()) {
        // A fallen hero's line holds the hint on revival from `ShowOwnFate`, which a notice of
        // sleep must not replace.
        if (!GameManager::Instance || !character->alive) return;
        const std::string notice = activity != kSleep ? ""
                                                      : LocalizeUpper("Network/UI/CharacterSleep_1") + "\n" +
                                                            Localize("Network/UI/CharacterSleep_2");
        return GameManager::Instance->ShowMessageStatic(notice, "white", activity == kSleep ? kHintSize : kAwakeSize);
    }
    if (!DungeonNetworkManager::Instance) return;
    // Both markers are made at the first change of activity and then reused, switched on and off.
    if (!networkCloud) networkCloud = MakeMarker(cloudTemplate, kCloudOffset);
    if (!networkSleep) networkSleep = MakeMarker(sleepTemplate, {});
    networkSleep->SetActive(activity == kSleep);
    if (activity != kPlaying && activity != kSleep) return ShowCloud(activity);
    // A hiding that is already under way is not started a second time.
    if (networkCloud->ActiveSelf() && !cloudHiding_) cloudHiding_ = Start(DisableNetworkCloud());
}

// The marker is an object of its own that follows the hero, not a child, so it has to be destroyed
// separately. It starts hidden, and the caller shows it.
Ref<SceneObject> CharacterNetworkController::MakeMarker(Ref<SceneObject> source, Vec3 offset) const {
    const Ref<SceneObject> marker = Instantiate(source, Position() + offset);
    const Ref<FollowForObject> follower = marker->AddComponent<FollowForObject>();
    follower->target = Owner();
    follower->offset = offset;
    marker->SetActive(false);
    return marker;
}

void CharacterNetworkController::ShowCloud(int activity) {
    // A hiding still in progress would otherwise switch the cloud off shortly after it is shown
    // again.
    cloudHiding_.Stop();
    if (networkCloud->ActiveSelf()) networkCloud->GetComponent<Animator>()->SetTrigger("change");
    Shared<Sprite>& icon = networkCloud->Child(kCloudIconChild)->GetComponent<SpriteRenderer>()->sprite;
    // An activity beyond `kChat` keeps the icon that the cloud had; without an icon the cloud
    // stays hidden.
    if (activity <= kChat) icon = DungeonNetworkManager::Instance->IconOf(activity);
    networkCloud->SetActive(static_cast<bool>(icon));
}

Routine CharacterNetworkController::DisableNetworkCloud() {
    networkCloud->GetComponent<Animator>()->SetTrigger("hide");
    co_await RealSeconds(kCloudHideSeconds);
    // The cloud may have been destroyed by `OnDetached` during the wait.
    if (networkCloud) networkCloud->SetActive(false);
}

void CharacterNetworkController::SendRollEvent() {
    if (IsOwner()) Event_OnRoll::Create(Entity())->Send();
}

void CharacterNetworkController::OnEvent(const Event_OnRoll& event) {
    // Only a copy plays the effect here, and only when the event comes from the hero's own peer.
    if (IsFromRemoteOwner(event)) ctrl->RollEffect();
}

}  // namespace gloam
