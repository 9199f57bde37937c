/*
 * Fills a ring of decals in advance and reuses them in turn. SpawnBlood walks the ring, and Place
 * gives the decal its look, its effect and the time after which it goes. Red stains are also
 * listed in activeBloodList, which is cleared of hidden or destroyed decals before
 * CheckStaingOnBlood counts it. The ring itself may hold dead references until UpdateBloodList
 * drops them, so SpawnBlood tests the one it takes.
 */
#include "game/ui/blood_manager.h"

#include "game/coop/blood_network_controller.h"
#include "game/coop/custom_network.h"
#include "game/generation/dressing/random_variants.h"
#include "game/world_objects/poison_trigger.h"
#include "game/world_objects/regen_zones.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr Vec3 kOutOfSight{-100, -100, 0};
constexpr float kShortestSeconds = 12;
constexpr float kLongestSeconds = 25;
constexpr float kPlasmaManaSpeed = 2;
constexpr int kMostStainsCounted = 5;

// A stain's tint is only seen, so it comes from dice of its own.
Color DrawColor(BloodType type) {
    static RandomSource tints;
    const float darker = tints.Range(0.f, 0.5f);
    const float tinge = tints.Range(0.f, 0.2f);
    if (type == BloodType::normal) return {1 - tinge, 0, 0, tints.Range(0.7f, 1.f)};
    const float alpha = tints.Range(0.75f, 1.f);
    return type == BloodType::plasma ? Color{tinge, 1 - tinge, 1, alpha} : Color{tinge, 1 - darker, tinge, alpha};
}

// The slime's death takes the poison zones away for good, so a decal may lack its own.
void ArmZones(const SceneObject& decal, BloodType type) {
    // A decal changes its type from use to use, so the effects are set for red stains as well: the
    // mana speed left by a plasma stain would otherwise carry over.
    decal.GetComponent<CircleCollider>()->SetEnabled(type != BloodType::normal);
    decal.GetComponent<ManaRegen>()->speed = type == BloodType::plasma ? kPlasmaManaSpeed : 0;
    if (const auto poison = decal.GetComponent<PoisonTrigger>()) poison->UsePoisoning = type == BloodType::poison;
}

}  // namespace

REFLECT(BloodManager, Component) {
    FIELDS(bloodPrefab, bloodSize);
}

void BloodManager::OnCreate() {
    Instance = this;
    CreateBloodPool(bloodSize);
}

void BloodManager::OnDestroy() {
    // The decals hang under a root of their own, not under this object, so they are destroyed here
    // one by one.
    for (const Ref<SceneObject>& decal : bloodsPool) Destroy(decal);
}

void BloodManager::CreateBloodPool(int size) {
    if (!bloodRootGo) bloodRootGo = SceneObject::Create("_BloodRootGo");
    for (int i = 0; i < size; ++i) {
        const Ref<SceneObject> decal = CustomNetwork::Instantiate(bloodPrefab, kOutOfSight);
        decal->SetParent(bloodRootGo);
        decal->SetActive(false);
        // A decal listed twice would get two turns in the ring.
        if (!Contains(bloodsPool, decal)) bloodsPool.push_back(decal);
    }
}

void BloodManager::SpawnBlood(BloodType type, Vec2 position, float randomRange) {
    if (type == BloodType::_none || bloodsPool.empty()) return;
    // The pool may have shrunk since the last call: index 40 with 30 decals left goes on at 10.
    bloodsIndex %= Count(bloodsPool);
    if (const Ref<SceneObject> decal = bloodsPool[bloodsIndex]) Place(decal, type, position, randomRange);
    bloodsIndex = (bloodsIndex + 1) % Count(bloodsPool);
}

void BloodManager::Place(Ref<SceneObject> decal, BloodType type, Vec2 position, float randomRange) {
    decal->GetComponent<RandomSprite>()->Randomize();
    decal->SetActive(true);
    const float dx = Random::Range(-0.5f, 0.5f);
    const float dy = Random::Range(-0.5f, 0.5f);
    // Either axis shifts by up to half of randomRange, so a range of 2 moves the stain by at most
    // 1 along each.
    decal->SetPosition(position + Vec2(dx, dy) * randomRange);
    decal->SetAngle(static_cast<float>(Random::Range(0, 360)));
    decal->GetComponent<SpriteRenderer>()->color = DrawColor(type);
    ArmZones(*decal, type);
    // A reused decal may still be listed from its last use. Left there, it would count twice as
    // blood, or count as blood while it is poison.
    std::erase(activeBloodList, decal);
    if (type == BloodType::normal) activeBloodList.push_back(decal);
    decal->GetComponent<BloodNetworkController>()->DisableAfter(Random::Range(kShortestSeconds, kLongestSeconds));
}

int BloodManager::CheckStaingOnBlood(Vec2 position, float range) {
    RefreshActiveBloodList();
    const auto isNear = [&](Ref<SceneObject> decal) {
        return SqrDistance(decal->Position2D(), position) <= range * range;
    };
    return std::min(static_cast<int>(std::ranges::count_if(activeBloodList, isNear)), kMostStainsCounted);
}

void BloodManager::RefreshActiveBloodList() {
    std::erase_if(activeBloodList, [](Ref<SceneObject> decal) { return !decal || !decal->ActiveSelf(); });
}

void BloodManager::UpdateBloodList() {
    std::erase_if(bloodsPool, [](Ref<SceneObject> decal) { return !decal; });
}

void BloodManager::BloodListClear() {
    RefreshActiveBloodList();
    // The list is emptied before the first decal is switched off, so the loop runs over a copy
    // that nothing else can change.
    for (const Ref<SceneObject>& decal : std::exchange(activeBloodList, {})) decal->SetActive(false);
}

}  // namespace gloam
