/*
 * Takes a container out of the world and carries out what follows from it. Break runs in a fixed
 * order: what is stuck comes off, sound and poison go out, the loot is dropped, the effects are
 * shown, the contents spawn, and only then is the object destroyed, since the earlier steps still
 * use its position and fields. OnDestroy covers copies that vanish without a Break on their own
 * peer, and turns the master of the goods hostile. The flag breakingShown_ links both paths, so
 * that a peer shows the breaking once.
 */
#include "game/world_objects/container.h"

#include <ranges>

#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/combat/debuff.h"
#include "game/combat/effect_types.h"
#include "game/coop/custom_network.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/core/c.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"
#include "game/core/texts.h"
#include "game/saving/achievements_manager.h"
#include "game/ui/settings_manager.h"
#include "game/world/npc.h"
#include "game/world_objects/destroy_wall_beam.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/usable_object.h"
#include "platform/physics/body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/net_entity.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

constexpr float kBurstSeconds = 1;
constexpr float kRemainsSeconds = 50;
constexpr float kDebrisSeconds = 25;
constexpr int kShortestSpawnLife = 13;
constexpr int kLongestSpawnLife = 16;

constexpr int kFindingsForAchievement = 50;
constexpr Color kHiddenObjectColor{0.6f, 0.1f, 0.8f, 1};
constexpr float kHiddenObjectPopupSize = 1.25f;

constexpr float kBrokenHealth = 1;
constexpr float kWitnessRadius = 15;

// The total is read after the addition, so the 50th finding already sends the achievement; each
// later one sends it again.
void CountTowards(std::string_view key, std::string_view achievement) {
    FileBasedPrefs::AddInt(key, 1);
    if (FileBasedPrefs::GetInt(key) >= kFindingsForAchievement) AchievementsManager::SendAchievement(achievement);
}

bool IsCoopFloorRunning() {
    return DungeonNetworkManager::Instance && DungeonNetworkManager::Instance->DungIsActive();
}

// It is ticked and hunts, but the floor can be cleared without it.
void RegisterStray(Ref<AIController> brain) {
    brain->GetComponent<Mob>()->uncheckInGM = true;
    GameManager::Instance->AddMob(brain);
}

}  // namespace

void Container::Break() {
    if (Network::IsConnected()) ReleaseStuckProjectiles();
    if (DestroySoundsArray.empty()) feedback::PlayAt(DestroySound, Position2D());
    feedback::PlayAt(DestroySoundsArray, Position2D());
    // A debuff of another type does nothing here. No faction is asked for, so the poison reaches
    // friend and foe alike within explRange.
    if (explRange > 0 && AttackDebuff && AttackDebuff->debuffType == DebuffTypes::Poison) {
        for (const Ref<Creature>& near : ComponentsAround<Creature>(Position2D(), explRange))
            near->AddPoison(AttackDebuff);
    }
    // Has to come before ActivateDrop, which hands out whatever is still in the list.
    if (!dropItemsOnDestroy) ClearDroplist(true);
    ActivateDrop({});
    CountFinding();
    ShowBreaking(Audience::allPeers, EffectPoint(), Owner()->Angle());
    SpawnContents();

    const Ref<SceneObject> parent = DestroyParent ? Owner()->Parent() : nullptr;
    // The beam collapses before it is destroyed, because DestroyVoid measures its reach from the
    // beam's own position.
    if (const Ref<DestroyWall_Beam> beam = parent ? parent->GetComponent<DestroyWall_Beam>() : nullptr)
        beam->DestroyVoid();
    Network::Destroy(parent ? parent : Owner());
    // OnDestroy makes the same call, which covers a container that goes without Break.
    ShowSecretTiles(false);
}

void Container::ReleaseStuckProjectiles() {
    const std::vector<Ref<NetEntity>> entities = GetComponentsInChildren<NetEntity>();
    for (const Ref<NetEntity>& entity : entities | std::views::reverse) {
        // An entity on the container's own object is no passenger and stays where it is.
        if (entity->Owner() == Owner()) continue;
        // Detached here whoever owns it, so that it does not go down with the container; the
        // destroying is left to the peer that owns the entity.
        entity->Owner()->SetParent({});
        if (entity->IsOwner()) Network::Destroy(entity->Owner());
    }
}

void Container::CountFinding() const {
    if (coffin) CountTowards("coffins", "ach_coffins");
    if (!hide) return;
    feedback::Popup(Position2D(), Localize("UI/Words/HidenObject"), kHiddenObjectColor, kHiddenObjectPopupSize);
    CountTowards("hiddenDesr", "ach_hiddenObjects");
}

void Container::ShowBreaking(Audience audience, Vec3 point, float debrisAngle) {
    // A client that broke the container itself gets here twice, from Break and then from
    // OnDestroy; the second call ends here.
    if (std::exchange(breakingShown_, true)) return;
    const auto show = [&](Ref<SceneObject> effect, float seconds) {
        if (!effect) return;
        Network::DestroyAfter(
            audience == Audience::allPeers ? CustomNetwork::Instantiate(effect, point) : Instantiate(effect, point),
            seconds);
    };
    if (SettingsManager::IsOn(&SettingsManager::vid_otherEffects)) {
        show(DestroyedParticles, kBurstSeconds);
        show(DestroyedParticles2, kRemainsSeconds);
    }
    // The debris does not depend on the effects setting, which rules only the two particle effects
    // above.
    if (!DestroyObject_Sprites.empty() && Registry().prefab_dec_destrObject) {
        const Ref<SceneObject> debris =
            feedback::SpawnFor(kDebrisSeconds, Registry().prefab_dec_destrObject, point, debrisAngle);
        static RandomSource looks;
        debris->GetComponent<SpriteRenderer>()->sprite = looks.Pick(DestroyObject_Sprites);
    }
    if (DetachOnDestroy) DetachOnDestroy->SetParent({});
}

void Container::SpawnContents() {
    if (!DestroyedSpawnObjects || !Chance(destrSpawnObj_chance)) return;
    for (int i = 0; i < destrSpawnObj_count; ++i) {
        // With a range of 0 both offsets vanish, and the whole batch appears at the container's
        // own point and angle.
        const Vec2 point = Position2D() + Scatter(1) * destrSpawnObj_range;
        const float angle = Owner()->Angle() + destrSpawnObj_range * RandomAngle();
        const Ref<SceneObject> made = CustomNetwork::Instantiate(DestroyedSpawnObjects, point, angle);
        // Whatever has a brain is registered and stays; other things go after 13 to 16 seconds,
        // unless destrSpawnObj_autodestroy is off.
        if (const Ref<AIController> brain = made->GetComponent<AIController>()) {
            RegisterStray(brain);
        } else if (destrSpawnObj_autodestroy) {
            Network::DestroyAfter(made, static_cast<float>(Random::Range(kShortestSpawnLife, kLongestSpawnLife + 1)));
        }
    }
}

void Container::OnDestroy() {
    if (EDITOR_OBJECT || IsSceneEnding() || !GameManager::Instance) return;
    // On a client the container can vanish because another peer broke it, so the effects are made
    // up for here, for this peer alone and at an angle of 0.
    if (GameManager::IsOnlineClient() && IsCoopFloorRunning()) {
        DetachOnDestroy = {};  // too late: it goes with its parent
        ShowBreaking(Audience::thisPeer, Position(), 0);
    }
    // Placed here and not in Break, so that it also runs where a copy is merely removed. The
    // health tells breaking from other removal: 1 or less counts as broken.
    if (Master && hp <= kBrokenHealth && (!Network::IsConnected() || IsCoopFloorRunning())) AngerMaster();
    ShowSecretTiles(false);
}

void Container::AngerMaster() {
    // Comes first, so that he has already changed sides when his targets are looked up again, and
    // so that the loop over the witnesses, which picks out Human, no longer matches him.
    Master->faction = c::Factions::HumanNoFriendly;
    if (const Ref<AIController> brain = Master->GetComponent<AIController>()) brain->OverlapTargets(false);
    Master->atFight = true;
    if (const Ref<Body> body = Master->GetComponent<Body>(); body && !body->autoMass) body->mass = 1;
    if (const Ref<UsableObject> service = Master->GetComponentInChildren<UsableObject>()) {
        service->SetEnabled(false);
        service->WithdrawButton();
    }
    if (Master->Type == NPC::NPC_Type::Trader) Master->Trader_AngryPrices(true);

    // His neighbours stay out of the quarrel.
    for (const Ref<Mob>& witness : ComponentsAround<Mob>(Position2D(), kWitnessRadius, LayerMask::Named({"Mobs"}))) {
        if (witness->faction == c::Factions::Human) witness->lockAsTarget = false;
    }
}

}  // namespace gloam
