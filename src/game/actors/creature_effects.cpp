// The list of effects that a creature holds: adding, refreshing, removing and asking.
#include "game/actors/character.h"
#include "game/actors/controller.h"
#include "game/actors/effect_rules.h"
#include "game/actors/feedback.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/coop/creature_network_controller.h"
#include "game/items/so_item_usable.h"
#include "game/player/player_input_manager.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// The effects on a creature live in buffsList, newest last, and effect_rules applies them to the
// creature and takes them back. AddEffect tells the peers, ends the running effect of the same
// kind and hands a duplicate to UseEffect, which applies and lists it. Removal works for one given
// effect or for a whole kind, and undoes the change as well as the entry. The queries at the end
// read the list, except InventoryGetBuffs, which looks into the hero's items.
constexpr Color kDebuffTitleColor{1, 0.1f, 0.4f, 1};
constexpr float kTitleSize = 1.2f;
constexpr float kMonsterTitleScale = 0.7f;
constexpr float kPassiveTime = -1;  // as the event carries it

// The cast fails for a debuff, so kinds of the two enums never match even where their numbers are
// equal.
bool IsOfKind(const Shared<IEffect>& effect, BuffTypes kind) {
    const auto buff = effect.As<Buff>();
    return buff && buff->buffType == kind;
}

bool IsOfKind(const Shared<IEffect>& effect, DebuffTypes kind) {
    const auto debuff = effect.As<Debuff>();
    return debuff && debuff->debuffType == kind;
}

Shared<IEffect> FirstOfKind(const std::vector<Shared<IEffect>>& effects, auto kind) {
    const auto found = std::ranges::find_if(effects, [kind](const auto& effect) { return IsOfKind(effect, kind); });
    return found == effects.end() ? nullptr : *found;
}

void DropNewestOfKind(std::vector<Shared<IEffect>>& effects, auto kind) {
    const auto found =
        std::find_if(effects.rbegin(), effects.rend(), [kind](const auto& effect) { return IsOfKind(effect, kind); });
    // The base of a reverse iterator points one past its element, so it is advanced once first;
    // otherwise the entry after the match would be erased.
    if (found != effects.rend()) effects.erase(std::next(found).base());
}

}  // namespace

void Creature::AddEffect(Shared<IEffect> effect, bool pop, bool fromNet) {
    // The dead accept only permanent effects.
    if (!effect || (!effect->IsPermanent() && !alive)) return;
    if (!ctrl) ctrl = GetComponent<Controller>();
    // An effect that is used up at once ends here: it is neither announced below nor listed.
    if (effect_rules::ActAtOnce(*this, *effect, fromNet)) return;
    // An effect that came from the network is not announced again, or peers would send it back and
    // forth.
    if (!fromNet) AnnounceEffect(effect);
    NormalizeEffects(effect);
    // The list gets its own copy, because UseEffect shortens the time and starts the clock on it,
    // and the template must stay unchanged.
    UseEffect(effect->Duplicate(), pop, AsHero() ? 1 : kMonsterTitleScale);
}

void Creature::AnnounceEffect(const Shared<IEffect>& effect) {
    const auto partner = Network::IsConnected() ? NetEntityCreature() : nullptr;
    // A summoned monster is an entity of its own.
    if (!partner || IsOfKind(effect, BuffTypes::Usable_SummonCreatureByStat)) return;
    const auto buff = effect.As<Buff>();
    // The number alone is ambiguous between the two enums, so the event also says whether it is a
    // buff. Anything that is not a buff must be a debuff, as that cast is used unchecked.
    const int kind = buff ? static_cast<int>(buff->buffType) : static_cast<int>(effect.As<Debuff>()->debuffType);
    partner->SendEvent_GetBuff(static_cast<bool>(buff), kind, effect->IsPassive() ? kPassiveTime : effect->time,
                               effect->AssetName());
}

// A newcomer ends the running effect of its kind; those that belong to items stay beside it.
void Creature::NormalizeEffects(Shared<IEffect> effect) {
    // The loop runs over a copy, since RemoveEffect erases from buffsList.
    for (const Shared<IEffect>& held : std::vector(buffsList)) {
        if (held->SameKind(*effect) && !held->IsPassive()) RemoveEffect(held);
    }
}

void Creature::UseEffect(Shared<IEffect> effect, bool pop, float popSizeModifier) {
    const Ref<Character> hero = AsHero();
    const LocalizedString& title = effect->titleLocalized;
    if (const auto buff = effect.As<Buff>()) {
        // A portal is not a lasting effect, so it returns before the list is touched.
        if (hero && buff->buffType == BuffTypes::OpenPortal) return effect_rules::OpenPortal(*hero, *buff);
        if (pop && Time::Scale() == 1) {
            feedback::WorldPopup(Position2D(), title.Text(), colors::kCyan, popSizeModifier * kTitleSize);
            // Peers are sent the term of the title, not the text in this player's language.
            feedback::PeerPopup(Position2D(), title.term, colors::kCyan);
        }
        // A refused buff is not listed, though its title has already been shown.
        if (!effect_rules::Apply(*this, *buff)) return;
    } else {
        if (pop) {
            feedback::Popup(Position2D(), title.Text(), kDebuffTitleColor, kTitleSize, {0, 0.5f});
            feedback::PeerPopup(Position2D(), title.term, kDebuffTitleColor);
        }
        // A time of 0 would mean "for ever", so some of it always remains.
        if (hero && hero->debuffTimerReduce > 0) effect->time *= std::max(1 - hero->debuffTimerReduce * 0.01f, 0.01f);
        effect_rules::Apply(*this, *effect.As<Debuff>());
    }
    effect->timeReal = effect->time;
    buffsList.push_back(effect);
    RefreshEffectIcons();
}

// The entry itself, or else the closest relative of the template: by name, then by duration, then by strength.
Shared<IEffect> Creature::HeldEntryFor(const Shared<IEffect>& effect) const {
    std::vector<Shared<IEffect>> relatives;
    ContainsEffects(effect, relatives);
    // A timed template must not take away an item's passive effect, unless that very entry was
    // passed in.
    if (!effect->IsPermanent())
        std::erase_if(relatives, [&](const auto& held) { return held != effect && held->IsPassive(); });
    const auto distance = [&](const Shared<IEffect>& held) {
        // Tuples compare from left to right and false sorts before true, so an earlier match
        // outweighs all later ones. If only the strength differs, a template of 10 picks a held 8
        // over a held 15, at distances of 2 and 5. On a tie the oldest entry wins.
        return std::tuple(held != effect, held->AssetName() != effect->AssetName(),
                          held->IsPermanent() != effect->IsPermanent(), std::abs(held->value - effect->value));
    };
    return relatives.empty() ? nullptr : std::ranges::min(relatives, {}, distance);
}

void Creature::RemoveEffect(Shared<IEffect> effect) {
    if (!effect) return;
    if (const Shared<IEffect> held = HeldEntryFor(effect)) {
        RemoveFirst(buffsList, held);
        // The held entry is undone rather than the template, because its strength may differ. If
        // nothing is held, the effect passed in is undone.
        effect = held;
    }
    if (const auto buff = effect.As<Buff>()) effect_rules::Undo(*this, *buff);
    if (const auto debuff = effect.As<Debuff>()) effect_rules::Undo(*this, *debuff);
    RefreshEffectIcons();
}

void Creature::RemoveEffect(BuffTypes buffType) {
    effect_rules::Reset(*this, buffType);
    // Only one entry goes, the newest; older ones of the same kind, such as those from items, stay
    // listed.
    DropNewestOfKind(buffsList, buffType);
    RefreshEffectIcons();
}

void Creature::RemoveEffect(DebuffTypes debuffType) {
    effect_rules::Reset(*this, debuffType);
    DropNewestOfKind(buffsList, debuffType);
    RefreshEffectIcons();
}

void Creature::UseAnitdote() {
    using enum DebuffTypes;
    // Each kind is reset whether or not it is held, and at most one entry of each is dropped.
    for (const DebuffTypes kind : {HunterSign, Slowly, SlowlySpeedAndAttack, Poison, Stun, Bleeding})
        RemoveEffect(kind);
}

void Creature::RefreshEffectIcons() {
    const Ref<Character> hero = AsHero();
    if (hero && PIM()) PIM()->UpdateBuffsList(hero->PlayerID());
}

bool Creature::BuffsContains(Shared<IEffect> effect, bool checkPassive) const {
    return effect && std::ranges::any_of(buffsList, [&](const auto& held) {
               // With checkPassive, a running buff does not count as a match for an item's passive
               // one, nor the reverse.
               return held->SameKind(*effect) && (!checkPassive || held->IsPassive() == effect->IsPassive());
           });
}

bool Creature::BuffsContainsType(BuffTypes type) const {
    return static_cast<bool>(FirstOfKind(buffsList, type));
}

bool Creature::BuffsContainsType(DebuffTypes type) const {
    return static_cast<bool>(FirstOfKind(buffsList, type));
}

bool Creature::ContainsEffects(Shared<IEffect> effect, std::vector<Shared<IEffect>>& found) const {
    // Results of an earlier call are discarded. A missing effect matches nothing, so the answer is
    // then false.
    found.clear();
    std::ranges::copy_if(buffsList, std::back_inserter(found),
                         [&](const auto& held) { return effect && held->SameKind(*effect); });
    return !found.empty();
}

// Tells whether a passive item's buff is among the active ones: its kind, and a value within 1.
bool Creature::ContainsEffectAndValue(Shared<Buff> effect) const {
    if (!effect) return false;
    for (const Shared<IEffect>& held : buffsList) {
        if (!held->SameKind(*effect)) continue;
        const float difference = std::abs(held->value - effect->value);
        Log::Info("diff: {0}", difference);
        // The bound is strict: 5 matches 5.9 but not 6. A mismatch does not end the search, as
        // another entry of the kind may be closer.
        if (difference < 1) return true;
    }
    return false;
}

Shared<IEffect> Creature::BuffsGet(Shared<IEffect> effect) const {
    std::vector<Shared<IEffect>> found;
    // The oldest entry of the kind is returned, whereas removal by kind takes the newest.
    return ContainsEffects(effect, found) ? found.front() : nullptr;
}

Shared<Buff> Creature::BuffsGet(BuffTypes type) const {
    return FirstOfKind(buffsList, type).As<Buff>();
}

Shared<Debuff> Creature::BuffsGet(DebuffTypes type) const {
    return FirstOfKind(buffsList, type).As<Debuff>();
}

Shared<Buff> Creature::InventoryGetBuffs(BuffTypes type) const {
    const Ref<Character> hero = AsHero();
    if (!hero) return {};
    for (const Shared<SO_Item>& item : hero->inventory) {
        const auto usable = item.As<SO_ItemUsable>();
        // This hands out the item's own effect, not the duplicate in buffsList, so its time and
        // strength are those of the template.
        if (usable && usable->passive && usable->effect && usable->effect->buffType == type) return usable->effect;
    }
    return {};
}

}  // namespace gloam
