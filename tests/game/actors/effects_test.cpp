/*
 * Checks that whatever an effect, artifact or piece of gear adds to a creature is taken back in
 * full when it ends. The broad tests go through whole enums or all the item assets and compare a
 * snapshot of the hero's modifiers before and after, so new kinds are covered without a new test.
 * The others follow single effects such as poison, rage, the antidote and the knock-out. Timed
 * effects end only while frames run, so a test must let their time pass before it looks.
 */
#include "game/actors/actor_test.h"
#include "game/items/item_effect.h"
#include "game/items/so_item_armor.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_weapon.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

class EffectsTest : public ActorTest {
protected:
    // Every modifier of the hero, four bytes at a time. Floats may differ by rounding.
    std::vector<float> Snapshot() const {
        // These values lie outside the two structs read below or are computed from several fields,
        // so they are listed by hand.
        std::vector<float> values{hero->HP_max(),
                                  hero->ST_max(),
                                  hero->ctrl->speed_modSlowly,
                                  hero->ctrl->animSpeed,
                                  hero->ctrl->staing,
                                  float(hero->canRegen),
                                  float(hero->torch),
                                  float(hero->rollType),
                                  float(Count(hero->buffsList)),
                                  float(Count(hero->effectsForAllPets))};
        // The offset names the last field to be read, and that field is included. One declared
        // after it would go unwatched, so the name here must follow when the struct grows.
        AppendWords(static_cast<const CreatureModifiers&>(*hero), offsetof(CreatureModifiers, bonfireRegEffects),
                    values);
        AppendWords(static_cast<const HeroModifiers&>(*hero), offsetof(HeroModifiers, ring_Aura_dmgPercentForHumanoid),
                    values);
        return values;
    }

    // The action has to put on and take off by itself; only the state at its end is compared.
    void ExpectUnchangedBy(const std::string& what, const std::function<void()>& action) {
        const auto before = Snapshot();
        action();
        const auto after = Snapshot();
        for (int index = 0; index < Count(before); ++index)
            EXPECT_NEAR(after[index], before[index], 1e-4f) << what << ", value " << index;
    }

private:
    // A word that is no normal float is a counter or a run of switches.
    static void AppendWords(const auto& modifiers, std::size_t lastOffset, std::vector<float>& values) {
        // Fields smaller than four bytes are read together with their neighbours, so an index in a
        // failure message may stand for several switches.
        for (std::size_t offset = 0; offset <= lastOffset; offset += sizeof(float)) {
            std::int32_t word;
            std::memcpy(&word, reinterpret_cast<const char*>(&modifiers) + offset, sizeof word);
            const float real = std::bit_cast<float>(word);
            // Minus zero becomes 0, since it differs from plain zero only in its sign bit. A
            // counter of 1 read as a float is about 1e-45 and would vanish within the tolerance,
            // so the integer is stored. The same goes for a switch in the top byte: 0x01000000 is
            // a normal float, but only about 2e-38, hence the second limit.
            values.push_back(real == 0 && word < 0 ? 0 : std::isnormal(real) && std::abs(real) > 1e-20f ? real : word);
        }
    }
};

TEST_F(EffectsTest, EveryKindIsAuthoredAndComesOffCleanly) {
    // These two are meant to last.
    constexpr std::array kLasting{BuffTypes::Lvl_mod, BuffTypes::AddInvSlots};
    std::vector<Shared<IEffect>> effects;
    for (const BuffTypes kind : EnumValues<BuffTypes>()) {
        if (!Contains(kLasting, kind)) effects.push_back(BuffOf(kind));
    }
    for (const DebuffTypes kind : EnumValues<DebuffTypes>()) effects.push_back(DebuffOf(kind));
    // Guards the loops themselves: each kind must have been loaded, except the two that last.
    ASSERT_EQ(Count(effects), kBuffTypeCount + kDebuffTypeCount - Count(kLasting));

    // Both are switched on before the first snapshot and stay on for all the effects.
    hero->ctrl->hyperArmor = true;
    hero->Immortal = true;
    for (const Shared<IEffect>& effect : effects) {
        EXPECT_FALSE(effect->titleLocalized.Text().empty() || effect->descriptionLocalized.Text().empty())
            << effect->AssetName();
        // Every effect gets 0.1 seconds and the action runs for 0.2, so it ends by itself. A
        // passive buff is made an ordinary one first, so that it can run out as well.
        effect->time = 0.1f;
        if (effect->IsPassive()) effect.As<Buff>()->Passive = false;
        ExpectUnchangedBy(effect->AssetName() + " refreshed and expired", [&] {
            hero->AddEffect(effect);
            // The second call refreshes an effect that is already held. If it added its value
            // again, one expiry would not take back both.
            hero->AddEffect(effect);
            RunFor(0.2f);
        });
    }
}

TEST_F(EffectsTest, EveryArtifactKindComesOffCleanly) {
    for (const ArtifactEffects kind : EnumValues<ArtifactEffects>()) {
        const auto effect = MakeAsset<ItemEffectArtifact>();
        effect->effect = kind;
        effect->value = 7;
        // The fractions matter: a kind that rounds its value when put on must round it the same
        // way when taken off.
        effect->customLvls = {{12.9f, 3.5f, 0, {}}};
        effect->targetStat = CharacterStats::END;
        effect->effectBuff = BuffOf(BuffTypes::HP_reg);
        ExpectUnchangedBy(EnumName(kind), [&] {
            // The same effect is worn twice at once, so the amounts for both have to come off.
            hero->EquipArtifact({effect, effect});
            hero->UnequipArtifact({effect, effect});
        });
    }
}

TEST_F(EffectsTest, TakingOffWhatRaisedTheMostHealthLeavesNoMoreThanTheRest) {
    for (const ArtifactEffects kind : {ArtifactEffects::RingEff_HpMaxPercent, ArtifactEffects::AddStat}) {
        const auto effect = MakeAsset<ItemEffectArtifact>();
        effect->effect = kind;
        // The amount is given both as a plain value and as a custom level, so each of the two
        // kinds finds it where it looks.
        effect->value = 40;
        effect->customLvls = {{40, 40, 0, {}}};
        effect->targetStat = CharacterStats::END;
        const float before = hero->HP_max();
        hero->EquipArtifact(effect);
        // Without this rise the check at the end would hold even if nothing had been put on.
        ASSERT_GT(hero->HP_max(), before) << EnumName(kind);
        // Health is filled to the raised maximum. When the artifact goes, the part above the old
        // maximum must go too.
        hero->SetHP_cur(hero->HP_max());
        hero->UnequipArtifact(effect);
        EXPECT_FLOAT_EQ(hero->HP, before) << EnumName(kind);
    }
}

TEST_F(EffectsTest, EveryPieceOfGearComesOffCleanly) {
    for (const Shared<SO_Item>& definition : Content::LoadAll<SO_Item>()) {
        // Works on a copy, because the change of quality below would otherwise alter the loaded
        // asset for later tests.
        const Shared<SO_Item> item = definition->Copy();
        if (const auto gear = item.As<SO_ItemEquip>()) gear->ChangeQuality(Qualities::LEGENDARY5, true, true);
        ExpectUnchangedBy(item->Name, [&] {
            // Each item goes through both calls, although the cast yields nothing when the item is
            // of another kind. Both methods therefore have to accept an empty pointer and do
            // nothing.
            hero->EquipItem(item.As<SO_ItemEquip>());
            hero->EquipArtifact(item.As<SO_ItemTrash>());
            if (const auto ring = item.As<SO_ItemRing>()) hero->EquipArtifact(ring->RingResultEffects);
            hero->RemoveFromEquip(item, item);
        });
    }
}

TEST_F(EffectsTest, APotionComesAndGoesBesideTheGearsBuffs) {
    const auto charm = MakeAsset<SO_ItemWeapon>();
    charm->effects = {MakeAsset<ItemEffectWeapon>()};
    charm->effects[0]->effectBuff = BuffOf(BuffTypes::damageMod);
    // A time of 0 makes the buff last as long as the charm is worn, so it outlives the potion.
    charm->effects[0]->effectBuff->time = 0;
    charm->effects[0]->effectBuff->value = 10;
    hero->EquipItem(charm);
    // Worn twice, the charm gives 0.1 + 0.1 = 0.2. The potion's 0.25 makes 0.45, its end brings
    // back 0.2, and taking off one charm leaves 0.1.
    hero->EquipItem(charm);

    const auto potion = BuffOf(BuffTypes::damageMod);
    potion->time = 1;
    potion->value = 25;
    hero->AddEffect(potion);
    EXPECT_FLOAT_EQ(hero->damageMod, 0.45f);
    RunFor(1.1f);
    EXPECT_FLOAT_EQ(hero->damageMod, 0.2f);
    hero->UnequipItem(charm);
    EXPECT_NEAR(hero->damageMod, 0.1f, 1e-6f);
    EXPECT_EQ(Count(hero->buffsList), 1);
}

TEST_F(EffectsTest, RageAndMadnessTakeBackOnlyTheirOwn) {
    // This share comes from elsewhere and must survive. A removal that simply set the modifier to
    // 0 would fail below.
    hero->damageMod = 0.3f;
    for (const BuffTypes kind : {BuffTypes::Rage, BuffTypes::BattleMad}) {
        hero->AddEffect(BuffOf(kind));
        for (int blow = 0; blow < 20; ++blow) {
            // The blows are tiny, so that the hero is still standing after twenty of them.
            hero->SetDamage({.dmg = 0.1f});
            hero->CheckBerserkerSpecials(10);
        }
        // Over the 0.3 he started with, rage has added 0.25 and madness 0.7.
        EXPECT_NEAR(hero->damageMod, kind == BuffTypes::Rage ? 0.55f : 1, 1e-5f);
        // A fresh copy is passed, so the effect to remove is found by its kind and not by being
        // the same object.
        hero->RemoveEffect(BuffOf(kind));
        EXPECT_NEAR(hero->damageMod, 0.3f, 1e-5f);
    }
}

TEST_F(EffectsTest, AnAntidoteFreesTheStunnedAndKeepsOtherBuffs) {
    hero->AddEffect(BuffOf(BuffTypes::HP_reg));
    for (const auto kind : {DebuffTypes::Stun, DebuffTypes::Poison, DebuffTypes::Slowly})
        hero->AddEffect(DebuffOf(kind));
    // Here 0 means stunned and 1 means free. The assertion makes sure that there is a stun to
    // cure.
    ASSERT_EQ(hero->ctrl->staing, 0);
    hero->AddEffect(BuffOf(BuffTypes::Antidot));
    EXPECT_EQ(hero->ctrl->staing, 1);
    EXPECT_EQ(hero->ctrl->speed_modSlowly, 1);
    EXPECT_FALSE(hero->HasDebuffDamage() || hero->stuningParticles->ActiveSelf());
    EXPECT_EQ(hero->hpReg_mod, 1);
    // The one buff left is the regeneration. The antidote works at once and does not stay in the
    // list.
    EXPECT_EQ(Count(hero->buffsList), 1);
}

TEST_F(EffectsTest, AWorkingCopyOfADebuffStartsAfreshWithoutTheWordsAroundItsPostfix) {
    const Shared<Debuff> used = Content::Load<Debuff>("debuff_Stun")->Copy();
    used->value = 3;
    // Makes the debuff look nearly spent, so that a copy which took over the remaining time would
    // be noticed.
    used->timeReal = 0.1f;
    used->titlePostfix_prev = "of ";
    used->titlePostfix_after = "!";

    const Shared<Debuff> copy = used->Copy();
    EXPECT_EQ(copy->debuffType, DebuffTypes::Stun);
    // Copy keeps what the debuff is and how strong it is, and resets only its running time and the
    // words around the postfix.
    EXPECT_EQ(copy->value, 3);
    EXPECT_GT(copy->time, 0.1f);
    EXPECT_EQ(copy->timeReal, copy->time);
    EXPECT_EQ(copy->titleLocalized, used->titleLocalized);
    EXPECT_EQ(copy->titlePostfix_prev + copy->titlePostfix_after, "");

    // What a creature holds is a whole copy.
    const auto held = used->Duplicate();
    EXPECT_EQ(held->titlePostfix_prev + held->titlePostfix_after, "of !");
}

TEST_F(EffectsTest, PoisonBuildsUpThenTicksEverySecond) {
    const auto venom = DebuffOf(DebuffTypes::Poison);
    venom->value = 10;
    venom->time = 2.5f;
    monster->AddPoison(venom);
    monster->AddPoison(venom);
    // Each dose adds 4 to the build-up. Two are not enough to poison the monster, the third is.
    EXPECT_FLOAT_EQ(monster->pois, 8);
    EXPECT_FALSE(monster->HasDebuffDamage());
    monster->AddPoison(venom);
    Live(4);
    // Three ticks of 10 fit into 2.5 seconds, because the first comes at once and the others after
    // one and two seconds.
    EXPECT_FLOAT_EQ(monster->HP, 70);

    monster->mobClass = MobClassess::mutant;
    monster->AddEffect(venom);
    Live(0.5f);
    // Poison heals a mutant. Half a second holds just the first tick, which raises 70 to 80.
    EXPECT_FLOAT_EQ(monster->HP, 80);
}

TEST_F(EffectsTest, PoisonTintsTheBodyLimeUntilItEnds) {
    // Takes the first sprite that exists and is not on the default layer. The list may hold empty
    // references, so these are tested first.
    const auto body = std::ranges::find_if(hero->customBodySprites, [](const Ref<SpriteRenderer>& sprite) {
        return sprite && sprite->sortingLayer != SortingLayer::Default;
    });
    ASSERT_NE(body, hero->customBodySprites.end());
    const Color before = (*body)->color;
    const auto venom = DebuffOf(DebuffTypes::Poison);
    hero->AddEffect(venom);
    // The alpha is set to 1 on the tinted side, so only the colour itself is compared here. After
    // the cure the alpha must match too.
    EXPECT_EQ((*body)->color.WithAlpha(1), Color::FromBytes(175, 255, 0));
    hero->RemoveEffect(venom);
    EXPECT_EQ((*body)->color, before);
}

TEST_F(EffectsTest, AnImmortalCompanionIsOnlyKnockedOut) {
    monster->ctrl.As<AIController>()->Add(AIExtraBehavior::IMMORTAL);
    monster->SetDamage({.dmg = 500});
    EXPECT_TRUE(monster->IsKnockedOut() && !monster->alive && !monster->lockAsTarget);
    // A little over sixteen seconds later the companion is up again with about half of its 100
    // health.
    RunFor(16.2f);
    EXPECT_TRUE(monster->alive && monster->ctrl->controlled);
    EXPECT_NEAR(monster->HP, 51, 0.2f);

    // Called with 1, this gives the companion a short life as a summon. It is gone after 1.1
    // seconds, whatever its immortal behaviour.
    monster->InitializeSpawnedMob(1);
    RunFor(1.1f);
    EXPECT_FALSE(monster);
}

}  // namespace
}  // namespace gloam
