// The visible side of a creature: its sprites and their tints, blood and footprints.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/ai/remains.h"
#include "game/core/prefabs_container_manager.h"
#include "game/ui/blood_manager.h"
#include "game/ui/settings_manager.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

// Blood, tint, footprints and remains of a creature are handled here. GetCustomBodySprites gathers
// the body's sprites once into customBodySprites, and painting and tinting work on that list, so
// they change nothing until it has been filled. A wound goes through CreateBlood, which limits the
// rate, to ShowBloodParticle, which replays one of two cached splashes, while stains go to
// BloodManager. Footstep particles are swapped by a routine that clears them when its time is up.
constexpr float kBloodInterval = 0.1f;
constexpr float kBloodParticleChance = 0.7f;
constexpr float kRemainsSeconds = 25;

bool IsBodyPart(const SceneObject& part) {
    constexpr std::array<std::string_view, 3> kNotBody{"AttackTrail", "_shadow", "ShieldEffect"};
    return !Contains(kNotBody, part.Name()) && !part.HasTag("OtherLight");
}

// Sprites on the Default layer keep their colour under TintBody and RestoreBodyTint. PaintBody
// does not ask this and colours them too.
bool TakesTint(const Ref<SpriteRenderer>& sprite) {
    return sprite && sprite->sortingLayer != SortingLayer::Default;
}

bool BloodIsOn() {
    return SettingsManager::IsOn(&SettingsManager::main_blood);
}

}  // namespace

Ref<SpriteRenderer> Creature::heroSprite() const {
    // The result of the search is kept, even a failed one, so the figure is looked up by name only
    // once.
    if (!heroSprite_) {
        const Ref<SceneObject> figure = Owner()->Find("Hero_warrior");
        heroSprite_ = figure ? figure->GetComponent<SpriteRenderer>() : nullptr;
    }
    return *heroSprite_;
}

void Creature::GetCustomBodySprites() {
    // The list is built once; sprites attached after that are not added to it.
    if (!customBodySprites.empty()) return;
    for (const Ref<SpriteRenderer>& sprite : GetComponentsInChildren<SpriteRenderer>()) {
        if (IsBodyPart(*sprite->Owner())) customBodySprites.push_back(sprite);
    }
}

void Creature::PaintBody(Color color) {
    for (const Ref<SpriteRenderer>& sprite : customBodySprites) {
        if (sprite) sprite->color = color;
    }
}

bool Creature::ShowsEffects() const {
    return PrefabsContainerManager::Instance() && !customBodySprites.empty();
}

// A draining shadow keeps its own colour.
void Creature::TintBody(Color color) {
    if (!ShowsEffects() || hpDamagePerSecond != 0) return;
    for (const Ref<SpriteRenderer>& sprite : customBodySprites) {
        // The sprite keeps its own alpha, cut down to a whole step of 1/255: 0.5 becomes 127/255,
        // about 0.498.
        if (TakesTint(sprite)) sprite->color = color.WithAlpha(std::trunc(sprite->color.a * 255) / 255);
    }
}

void Creature::RestoreBodyTint() {
    const Ref<Character> hero = AsHero();
    // An alpha of 0 in _defColor counts as no stored colour, since restoring it would make the
    // body invisible.
    if (hpDamagePerSecond != 0 || _defColor.a == 0 || (hero && hero->IsGhost())) return;
    for (const Ref<SpriteRenderer>& sprite : customBodySprites) {
        if (TakesTint(sprite)) sprite->color = _defColor;
    }
    if (hero) hero->HideOffHandIfAway();
}

void Creature::AttachLoopParticle(Ref<SceneObject> source) {
    if (!source || !ShowsEffects()) return;
    const Ref<SpriteRenderer> carrier = heroSprite() ? heroSprite() : GetComponentInChildren<SpriteRenderer>();
    // One loop particle is held at a time, so the old one goes before its reference is
    // overwritten.
    Destroy(tempParticleChild);
    tempParticleChild = Instantiate(source, carrier ? carrier->Owner() : Owner());
    tempParticleChild->SetActive(true);
}

void Creature::HideLoopParticle() {
    feedback::Show(tempParticleChild, false);
}

void Creature::CreateBlood(bool forced, Vec3 sourcePosition) {
    // A forced splash ignores the timer and the 0.7 chance below, yet it still restarts the timer,
    // which holds back ordinary blood for the next 0.1 seconds.
    if (!forced && Time::Now() < bloodTimer_) return;
    bloodTimer_ = Time::Now() + kBloodInterval;
    static RandomSource splashes;
    if (forced || splashes.Value() < kBloodParticleChance) ShowBloodParticle(sourcePosition);

    if (bloodType == BloodType::_none || IsMobOfClass(MobClassess::undead) || !BloodManager::Instance) return;
    // Mutants leave stains even with the blood setting off; the splash particle has its own check
    // and stays hidden.
    if (!BloodIsOn() && !IsMobOfClass(MobClassess::mutant)) return;
    const bool fatal = HP <= 0;
    for (int stain = 0; stain < (fatal ? 2 : 1); ++stain) {
        BloodManager::Instance->SpawnBlood(bloodType, Position2D(), fatal ? 1.5f : 1);
    }
}

void Creature::ShowBloodParticle(Vec3 sourcePosition) {
    if (!BloodIsOn()) return;
    // The cached copies end with their scene, while heroes and their companions travel on.
    CacheBloodParticles();
    // A zero position stands for an unknown source. Without a direction, or without a directed
    // copy, the plain splash is used.
    const bool directed = !IsZero(sourcePosition) && cachedBloodParticleDirected;
    const Ref<SceneObject> splash = directed ? cachedBloodParticleDirected : cachedBloodParticle;
    if (!splash) return;
    if (directed) splash->SetAngle((sourcePosition - Position()).XY().Angle());
    splash->SetPosition(feedback::InFrontOf(Position()));
    feedback::Replay(splash);
}

void Creature::CacheBloodParticles() {
    const auto cache = [](Ref<SceneObject> source, Ref<SceneObject>& copy) {
        constexpr Vec3 kOffStage{-100, -100, 0};
        if (source && !copy) copy = Instantiate(source, kOffStage);
    };
    cache(bloodParticle, cachedBloodParticle);
    cache(bloodParticleDirected, cachedBloodParticleDirected);
}

void Creature::LeaveRemains() {
    const Ref<SceneObject> left =
        feedback::SpawnFor(kRemainsSeconds, deadParticles, feedback::InFrontOf(Position()), Owner()->Angle());
    if (const Ref<Remains> remains = left ? left->GetComponent<Remains>() : nullptr) remains->LayOut(*this);
}

void Creature::TempChangeFootsteps(std::vector<Ref<SceneObject>> newFootsteps, float time) {
    // The running swap must stop first, or its end would clear the new list early: with two swaps
    // of 5 seconds, the second begun at 3, the footsteps would vanish at 5 instead of 8.
    TempChangeFootstepsStop();
    footstepSwap_ = Start(ChangeFootsteps(std::move(newFootsteps), time));
}

void Creature::TempChangeFootstepsStop() {
    footstepSwap_.Stop();
}

Routine Creature::ChangeFootsteps(std::vector<Ref<SceneObject>> newFootsteps, float time) {
    StepsParticles = std::move(newFootsteps);
    co_await Seconds(time);
    StepsParticles.clear();
}

}  // namespace gloam
