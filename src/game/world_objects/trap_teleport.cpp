/*
 * Each rune lists the others of its kind on its first frame, and that list decides what its burst
 * does. While another is left, creatures are moved to one drawn at random; when none is, creatures
 * and containers are hurt instead. A Character has to step on the rune to start it, but Burst then
 * affects any creature it is given.
 */
#include "game/world_objects/trap_teleport.h"

#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/core/texts.h"
#include "game/ui/popup_text_manager.h"
#include "game/world_objects/floor_rune.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/collider.h"
#include "platform/render/screen.h"

namespace gloam {
namespace {

constexpr float kDefaultDamage = 15;
constexpr float kArrivalSeconds = 2;
constexpr const char* kNoticeTerm = "Objects/Traps/trapTeleportBadRune";
constexpr Color kNoticeColor{0.85f, 0.2f, 0.85f, 1};
constexpr float kNoticeSize = 0.85f;

}  // namespace

REFLECT(TrapTeleport, FloorRune) {
    FIELDS(UseParticles);
}

TrapTeleport::TrapTeleport() {
    damage = kDefaultDamage;
}

void TrapTeleport::OnFirstFrame() {
    GrowWithDepth();
    TT = Scene::FindComponents<TrapTeleport>();
    // A rune must not be its own destination, and an empty list has to mean that it is the last.
    RemoveFirst(TT, this);
}

void TrapTeleport::OnTriggerEnter(Ref<Collider> other) {
    // The flag is set only after the Character test passes, so a monster walking over does not
    // spend the rune.
    if (other->GetComponent<Character>() && !std::exchange(activated, true)) Start(Activate());
}

void TrapTeleport::Burst(const std::vector<Ref<Collider>>& caught) {
    // Runes destroyed since the first frame now equal an empty reference. They must go before the
    // list is tested for emptiness or drawn from.
    std::erase(TT, Ref<TrapTeleport>());
    Ref<TrapTeleport> destination;
    for (const Ref<Collider>& collider : caught) {
        const Ref<Creature> victim = CreatureOf(collider);
        if (victim && !TT.empty()) {
            // Drawn for each creature separately, so a group may be scattered over several runes.
            destination = PickOne(TT);
            Fling(*victim, destination->Position2D());
        } else if (victim) {
            victim->SetDamage({.dmg = damage, .notPlayerDamage = true, .strAttack = true});
        } else if (collider && TT.empty()) {
            DamageContainer(collider, 1);
        }
    }
    // Still empty if nobody was flung, and then no other rune is used up.
    if (destination) Vanish(destination->Owner());
}

void TrapTeleport::Fling(Creature& victim, Vec2 destination) const {
    victim.Owner()->SetPosition2D(destination);
    // The sound stays at the rune that was left, while the particles appear at the arrival point.
    feedback::PlayAt(DestroySound, Position2D());
    feedback::SpawnFor(kArrivalSeconds, UseParticles, destination);
    if (!PopupTextManager::Instance) return;
    const Vec2i centre{Screen::Size().x / 2, Screen::Size().y / 2};
    PopupTextManager::Instance->CreatePopupText(centre.ToVec2(), Localize(kNoticeTerm) + "!", kNoticeColor,
                                                kNoticeSize);
    // Peers get the untranslated term and a place in the world, unlike the local notice in the
    // middle of the screen.
    feedback::PeerPopup(destination, kNoticeTerm, kNoticeColor);
}

}  // namespace gloam
