// What a necromancer puts on the floor, runes and the dead, and how companions are kept beside their hero.
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/base/so_skill.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/combat/fighter.h"
#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/items/so_item_shield.h"
#include "game/player/pet_ui_container.h"
#include "game/player/player_controller.h"
#include "game/saving/saving_object.h"
#include "game/world_objects/de_buff_zone.h"
#include "platform/navigation/path_agent.h"

namespace gloam {
namespace {

constexpr float kRunePrice = 4;
constexpr float kSummonPrice = 4.5f;
constexpr int kFreePointTries = 26;
constexpr int kNearbyTries = 46;
constexpr float kSturdierThanAnyWeakest = 999;
constexpr int kTopLevel = 25;

// Wanders from the point until the hero can see where it is.
Vec2 FreePoint(const Fighter& me, Vec2 point, float stride) {
    // Each try starts from the last point, not from the first, so the search drifts outwards: with
    // a stride of 0.3 it can end up to 7.8 away on each axis. If no try is visible, the caster's
    // own position is the answer.
    for (int tries = 0; tries < kFreePointTries; ++tries) {
        point.x += Random::Range(-stride, stride);
        point.y += Random::Range(-stride, stride);
        if (me.Sees(point)) return point;
    }
    return me.Position();
}

// An empty pattern means that no rune is chosen. zoneValue is used only if the pattern carries a
// DeBuffZone.
struct Rune {
    Ref<SceneObject> pattern;
    float seconds = 0;
    float zoneValue = 0;
};

Rune ChosenRune(const Controller& body) {
    // At level 10 the spawner lasts 9.5 seconds, the blood rune 13 with a zone value of 1.1, and
    // the resurrection rune 12 with a value of 16.
    switch (body.NecroSTR) {
        case NecromSkillStrength::necrStrSkeletonSpawner:
            return {body.necroRune_Spawner, 4.5f + 0.5f * body.necrStrAtck1};
        case NecromSkillStrength::necrStrBlood:
            return {body.necroRune_Blood, 8 + 0.5f * body.necrStrAtck2, 1 + 0.01f * body.necrStrAtck2};
        case NecromSkillStrength::necrStrRessurection:
            return {body.necroRune_Ressurection, 7 + 0.5f * body.necrStrAtck3, body.necrStrAtck3 + 6};
    }
    return {};
}

// The levels at which a kind of the dead may be one more, and at which a stronger one rises.
struct Legion {
    std::vector<Ref<SceneObject>> Controller::*ranks;
    float HeroSkills::*level;
    std::vector<int> oneMoreAt;
    std::vector<int> strongerAt;
};
// The rows are indexed by the number of NecroSPEC, so their order must follow that enum. A
// skeleton caller of level 18 has reached four of the first thresholds and two of the second: up
// to five skeletons, of rank 2.
const std::array<Legion, 3> kLegions{{
    {&Controller::Skeletons, &HeroSkills::necrSpec1, {2, 4, 10, 18, 25}, {6, 15, 25}},
    {&Controller::SkeletonArchers, &HeroSkills::necrSpec2, {5, 12, 20, 25}, {16, 25}},
    {&Controller::Zombies, &HeroSkills::necrSpec3, {12, 20}, {4, 16, 25}},
}};

// A calling without a pattern tells Necr_SpawnPet to stop before it dismisses or charges anything.
struct Calling {
    Ref<SceneObject> pattern;
    int limit = 1;
    int level = 0;
    bool lent = false;
};

int Reached(const std::vector<int>& thresholds, int level) {
    return static_cast<int>(std::ranges::count_if(thresholds, [level](int threshold) { return level >= threshold; }));
}

Shared<Buff> BookBuff(const Fighter& me) {
    return me.player && me.hero->Shield ? me.hero->Shield->newPetsBuff : nullptr;
}

Calling LentCalling(const Fighter& me) {
    const bool clever = me.player->customSkill_Spec_stat == CharacterStats::INT;
    // Only a hero whose special stat is INT strengthens the lent summon. Intelligence 24 gives
    // level 12 and room for two, 50 gives level 25 and room for three; anyone else gets level 0
    // and room for one.
    const int level = clever ? Clamp(me.hero->Att_Intelegence() / 2, 1, kTopLevel) : 0;
    return {me.LentSpecial()->customObject, 1 + Reached({12, kTopLevel}, level), level, true};
}

Calling OwnCalling(const Fighter& me) {
    const Controller& body = me.body;
    // A NecroSPEC outside the table yields the empty calling, and the indexing below relies on
    // this test.
    if (!HasIndex(kLegions, static_cast<int>(body.NecroSPEC))) return {};
    const Legion& legion = kLegions[static_cast<int>(body.NecroSPEC)];
    const std::vector<Ref<SceneObject>>& ranks = body.*legion.ranks;
    const int level = TruncateToInt(body.*legion.level);

    // There is only ever one of the strongest.
    int rank = Reached(legion.strongerAt, level);
    // At level 25 the last threshold is reached as well, so rank is the strongest. If a creature
    // with the same creatureID is already in SpawnedMobs, the next one is a rank lower. The list
    // must therefore be brought up to date before this call.
    if (level >= kTopLevel && Controller::ListContainsMob(body.SpawnedMobs, *ranks.at(rank)->GetComponent<Creature>()))
        --rank;
    const Shared<Buff> buff = BookBuff(me);
    // A MaxPets buff takes effect here by raising the limit, which is why Awaken does not put it
    // on the summon.
    const int extra = buff && buff->buffType == BuffTypes::MaxPets ? TruncateToInt(buff->value) : 0;
    return {ranks.at(rank), 1 + Reached(legion.oneMoreAt, level) + extra, level};
}

void Banish(Controller& master, int index) {
    // Held by its own Ref, because the erase below removes the list's entry. An entry that is
    // already empty is simply dropped from the list.
    const Ref<SceneObject> summon = master.SpawnedMobs[index];
    master.SpawnedMobs.erase(master.SpawnedMobs.begin() + index);
    if (!summon) return;
    if (Network::IsConnected()) return Network::Destroy(summon);
    const Ref<Mob> mob = summon->GetComponent<Mob>();
    // Damage equal to its remaining HP, with all defence ignored, so that neither armour nor a
    // high HP lets it survive.
    mob->Dismiss({.dmg = mob->HP, .ignoreDefencePersent = kIgnoreAllDefence});
}

// A lent skill calls an ordinary monster, which must leave nothing behind.
void Tame(Mob& monster) {
    monster.Owner()->SetLayer(Layers::ByName("Pets"));
    monster.XP_price = monster.mobPrice = monster.maxLoot = 0;
    monster.normalLvl = 1;
    if (const auto saving = monster.GetComponent<SavingObject>()) saving->active = false;
}

void Awaken(Mob& summon, const Shared<Buff>& bookBuff) {
    // A level buff has to be in place before Init, whereas every other gift waits until after it
    // because its value is taken from HP_max.
    const bool raisesLevel = bookBuff && bookBuff->buffType == BuffTypes::Lvl_mod;
    if (raisesLevel) summon.AddEffect(bookBuff);
    summon.Init();
    if (!bookBuff || raisesLevel || bookBuff->buffType == BuffTypes::MaxPets) return;
    // The book's buff stays as it is; only the copy gets the value, a tenth of this summon's
    // HP_max, so 20 for a summon with 200.
    const Shared<Buff> gift = bookBuff->Copy();
    gift->value = summon.HP_max() / 10;
    summon.AddEffect(gift);
}

void AddToPanel(Ref<Creature> companion) {
    const Ref<GameManager> manager = GameManager::Instance;
    if (manager && manager->PetUI) manager->PetUI->AddCompanion(companion, companion->icon);
}

void Enlist(const Fighter& me, Mob& summon) {
    if (me.hero) {
        for (const Shared<IEffect>& effect : me.hero->effectsForAllPets) summon.AddEffect(effect);
    }
    const Ref<AIController> brain = summon.GetComponent<AIController>();
    // The leader is set before OverlapTargets, so that the first search for targets already knows
    // whom the summon follows.
    brain->followTarget = me.body.Owner();
    brain->firstTarget = true;
    brain->OverlapTargets(false);
    me.body.SpawnedMobs.push_back(summon.Owner());
    AddToPanel(&summon);
    // The list refreshed here belongs to the local player's controller, which need not be the
    // summoner's.
    if (const auto first = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr; first && first->ctrl)
        first->ctrl->UpdateSpawnedMobsList();
    // Keeps the summon when the scene changes; SetSpawnedMobsPositions can then bring it back
    // beside its hero.
    summon.Owner()->KeepAcrossScenes();
}

}  // namespace

void Controller::Necr_StrAttack_RUNES() {
    const Fighter me(*this);
    // The stamina is checked only here. Necr_CreateRune charges the price without asking, so other
    // callers must check for themselves.
    if (me.Suffices(me.Stamina() >= me.Price(kRunePrice))) Necr_CreateRune();
}

void Controller::Necr_CreateRune() {
    const Fighter me(*this);
    // A caster has one rune at a time: the old one goes even if its time has not run out.
    if (NecrCurrentRune) Network::Destroy(NecrCurrentRune);
    const Vec2 point = FreePoint(me, me.Ahead(1), 0.3f);
    me.Pay(kRunePrice);

    // Copied because the time is rewritten to match the rune's life. Without a chosen rune the
    // seal is still applied, with the time that mp_seal has.
    const Shared<Debuff> seal = mp_seal->Copy();
    if (const Rune rune = ChosenRune(*this); rune.pattern) {
        NecrCurrentRune = CustomNetwork::Instantiate(rune.pattern, point);
        Network::DestroyAfter(NecrCurrentRune, rune.seconds);
        seal->time = seal->timeReal = rune.seconds;
        if (const auto zone = NecrCurrentRune->GetComponent<DeBuffZone>()) {
            zone->Init();
            // Written after Init, so that nothing Init does to the effect can replace the rune's
            // value.
            zone->effect->value = rune.zoneValue;
        }
    }
    _creature->AddEffect(seal);
    feedback::PlayAt(_creature->WizShieldSound, Position2D());
}

void Controller::NecrSpecial(bool press) {
    specPressed = press && (!GameManager::Instance || GameManager::Instance->screenState == ScreenStates::GAME);
    if (press) return;
    // The summoning animation starts on release, and only if specTimeDestroyed was not set in the
    // meantime. Both press fields are then reset for the next press.
    if (!specTimeDestroyed) anim->SetTrigger("t_spawnCreature");
    specTimePress = 0;
    specTimeDestroyed = false;
}

void Controller::Necr_SpawnPet() {
    const Fighter me(*this);
    if (me.IsRemote() || !me.Suffices(me.Stamina() >= me.Price(kSummonPrice))) return;
    UpdateSpawnedMobsList();
    const Calling calling = me.LentSpecial() ? LentCalling(me) : OwnCalling(me);
    if (!calling.pattern) return;
    // Makes room by dismissing the weakest one: with a limit of three and three alive, two remain
    // and the new one is the third.
    CheckSpawnedWithSkillMobsCount(calling.limit);

    const Vec2 point = FreePoint(me, me.Ahead(0.5f), 0.3f);
    const Ref<Mob> summon = CustomNetwork::Instantiate(calling.pattern, point, Owner()->Angle())->GetComponent<Mob>();
    if (calling.lent) Tame(*summon);
    summon->lvl = calling.level;
    summon->isSummoned = true;
    summon->faction = _creature->faction;
    // The loop below matters when the limit has shrunk: with five alive and a limit of three, one
    // has gone already and two more go from the end of the list. It must run before Enlist, which
    // appends the new summon there.
    Awaken(*summon, BookBuff(me));
    while (Count(SpawnedMobs) >= calling.limit) Banish(*this, Count(SpawnedMobs) - 1);
    Enlist(me, *summon);

    // Charged only once the summon exists, so the early returns above cost nothing.
    me.Pay(kSummonPrice);
    feedback::Impact(HapticPreset::mediumImpact, 0.4f, 0.08f);
    if (me.hero) feedback::Shake(me.hero->PlayerID(), 0.1f, 0.15f);
    feedback::PlayAt(summon->DeathSound, point);
    feedback::SpawnFor(1, summon->bloodParticle, point);
}

void Controller::CheckSpawnedWithSkillMobsCount(int maxMobs) {
    if (!SpawnedMobs.empty() && Count(SpawnedMobs) >= maxMobs) DismissWeakestSummon();
}

void Controller::DismissWeakestSummon() {
    // The list must not be empty; the caller checks that. If no summon has less than 999 HP, the
    // first entry is the one to go.
    int weakest = 0;
    float lowest = kSturdierThanAnyWeakest;
    for (int index = 0; index < Count(SpawnedMobs); ++index) {
        // An empty entry counts as equal to the lowest so far, so it is passed over and never
        // dereferenced.
        const float health = SpawnedMobs[index] ? SpawnedMobs[index]->GetComponent<Creature>()->HP : lowest;
        if (health >= lowest) continue;
        lowest = health;
        weakest = index;
    }
    Banish(*this, weakest);
}

bool Controller::ListContainsMob(const std::vector<Ref<SceneObject>>& list, const Creature& mob) {
    return std::ranges::any_of(list, [&](const Ref<SceneObject>& object) {
        const Ref<Creature> creature = object ? object->GetComponent<Creature>() : nullptr;
        // Compares creatureID and not the object, so a pattern can be matched against living
        // summons.
        return creature && creature->creatureID == mob.creatureID;
    });
}

void Controller::SetSpawnedMobsPositions(bool addToUI) {
    // The panel is looked up before anyone is placed, even among inactive children, because
    // AddToPanel silently skips companions while PetUI is empty.
    const Ref<GameManager> manager = GameManager::Instance;
    if (manager && !manager->PetUI)
        manager->PetUI = manager->GetComponentInChildren<PetUI_container>(Inactive::Include);
    UpdateSpawnedMobsList();

    const Fighter me(*this);
    const auto place = [&](SceneObject& companion, Vec2 point) {
        companion.SetPosition2D(point);
        if (const auto brain = companion.GetComponent<AIController>()) brain->InitPetAfterLoad();
        if (addToUI) AddToPanel(companion.GetComponent<Creature>());
    };
    for (int index = Count(SpawnedMobs); index-- > 0;) place(*SpawnedMobs[index], GetPointNearby(0.5f, true));
    for (int index = Count(Pets); index-- > 0;) place(*Pets[index], FreePoint(me, me.Ahead(1), 0.5f));
}

Vec2 Controller::GetPointNearby(float maxDistance, bool forwardOffset) const {
    const Vec2 centre = Position2D() + (forwardOffset ? Owner()->Right() : Vec2{});
    // Every try is drawn afresh around the same centre, so unlike FreePoint the search never
    // strays beyond maxDistance from it. After 46 blocked tries the hero's own position is used.
    for (int tries = 0; tries < kNearbyTries; ++tries) {
        const Vec2 point = centre + Random::InsideUnitCircle() * maxDistance;
        if (!ObstacleToTarget(point, true)) return point;
    }
    return Position2D();
}

void Controller::Pets_ResetTargets() {
    for (const Ref<Creature>& companion : Companions()) {
        const Ref<AIController> brain = companion->GetComponent<AIController>();
        if (!brain) continue;
        brain->_target = {};
        // Sends the companion to its hero as well; with the target alone cleared it would keep its
        // old destination.
        if (brain->_ai) brain->_ai->destination = Position2D();
    }
}

}  // namespace gloam
