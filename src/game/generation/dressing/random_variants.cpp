/*
 * Picks among authored alternatives when an object is created, enabled or first run, then replaces
 * the object, prunes or hides its children, or changes its sprite or transform. The components do
 * not depend on each other. Picks are made by weight, evenly by index, or after filtering by the
 * stored depth, and those that spawn a replacement put it at their own position and angle.
 */
#include "game/generation/dressing/random_variants.h"

#include "game/coop/custom_network.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/generation/placement.h"
#include "game/ui/settings_manager.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {

REFLECT(ObjectWithChance, Component) {
    FIELDS(onlyIfOtherEffects, chance);
}
REFLECT(RandomObject, Component) {
    FIELDS(objects, saveHierarchy);
}
REFLECT(GenerationObject) {
    FIELDS(minDeep, obj);
}
REFLECT(RandomChest, Component) {
    FIELDS(defValue, objects, autoInitOnAwake, objectInChilds, resetRotation);
}
REFLECT(RandomChild, Component) {
    FIELDS(objects);
}
REFLECT(RandomChildNoParams, Component) {}
REFLECT(RandomSprite, Component) {
    FIELDS(spriteList, randomOnEnable, SR, changeMask, alternative, altSpriteList);
    METHODS(Randomize);
}
REFLECT(RandomRotationOnStart, Component) {}
REFLECT(ResetRotationOnStart, Component) {
    FIELDS(rotation);
}
REFLECT(SetChildIndex, Component) {
    FIELDS(setAsLast);
}

void ObjectWithChance::OnCreate() {
    if (Random::Value() <= chance) return;
    if (!onlyIfOtherEffects || SettingsManager::IsOn(&SettingsManager::vid_otherEffects)) Destroy(Owner());
}

void RandomObject::OnCreate() {
    // The placeholder goes on every peer, but an online client stops at the next line and spawns
    // nothing itself. The code below still reads the owner's position, angle and parent after this
    // call.
    Destroy(Owner());
    if (GameManager::IsOnlineClient()) return;
    const auto entry = WeightedRandom_Template::GetRandomItem(objects);
    const Ref<SceneObject> object =
        entry ? CustomNetwork::Instantiate(entry->item, Position(), Owner()->Angle()) : nullptr;
    if (object && saveHierarchy) object->SetParent(Owner()->Parent());
}

void RandomChest::OnCreate() {
    if (autoInitOnAwake && !GameManager::IsOnlineClient()) Initialize();
}

// The variant takes this object's place in the tree, so that the chest of a secret room stays hidden with it.
void RandomChest::Initialize() {
    // Only the first call has an effect, even if that call found no allowed variant and left the
    // object as it was.
    if (std::exchange(chosen_, true)) return;
    // With curDeep 4 and defValue -1 the depth is 3, so a variant with minDeep 3 is allowed and
    // one with 4 is not. The sum is never below 0.
    const int depth = std::max(FileBasedPrefs::GetInt("curDeep", 1) + defValue, 0);
    // Must return before the list is filtered, because KeepOneChild pairs child i with objects[i]
    // and erasing entries would shift the pairs.
    if (objectInChilds) return KeepOneChild(depth);
    std::erase_if(objects, [&](const GenerationObject& variant) { return variant.minDeep > depth; });
    if (objects.empty()) return;
    Instantiate(PickOne(objects).obj, Position(), Owner()->Angle(), Owner()->Parent());
    Destroy(Owner());
}

void RandomChest::KeepOneChild(int depth) {
    const Templates children = Owner()->Children();
    Templates allowed;
    for (int i = 0; i < Count(children); ++i) {
        // A child without an entry in `objects` has no depth limit.
        if (!HasIndex(objects, i) || objects[i].minDeep <= depth) allowed.push_back(children[i]);
    }
    const Ref<SceneObject> kept = PickOne(allowed);
    for (const Ref<SceneObject>& child : children) {
        child->SetActive(child == kept);
        if (child != kept) Destroy(child);
    }
    if (!kept || !resetRotation) return;
    // Takes the owner's turn out of the parts: with the owner at 90, a part at 120 ends at 30.
    for (const Ref<SceneObject>& part : kept->Children()) part->SetAngle(part->Angle() - Owner()->Angle());
}

void RandomChild::OnCreate() {
    const auto entry = WeightedRandom_Template::GetRandomItem(objects);
    // With nothing picked, the children all stay as they are.
    if (!entry) return;
    for (const Ref<SceneObject>& child : Owner()->Children()) {
        if (child != entry->item) Destroy(child);
    }
    entry->item->SetActive(true);
}

void RandomChildNoParams::OnFirstFrame() {
    const Templates children = Owner()->Children();
    const Ref<SceneObject> kept = PickOne(children);
    for (const Ref<SceneObject>& child : children) child->SetActive(child == kept);
}

void RandomSprite::OnEnable() {
    if (randomOnEnable) Randomize();
}

void RandomSprite::Randomize() {
    if (spriteList.empty()) return;
    if (!SR) SR = GetComponentInChildren<SpriteRenderer>(Inactive::Include);
    const int index = Random::Index(spriteList);
    SR->sprite = spriteList[index];
    if (changeMask) GetComponent<SpriteMask>()->sprite = spriteList[index];
    // One index serves both lists, so altSpriteList must be at least as long as spriteList;
    // otherwise at() throws.
    if (alternative) alternative->sprite = altSpriteList.at(index);
}

void RandomRotationOnStart::OnFirstFrame() {
    Owner()->Rotate(RandomAngle());
}

void SetChildIndex::OnFirstFrame() {
    if (setAsLast) Owner()->SetAsLastSibling();
}

}  // namespace gloam
