#include "platform/render/particle_system.h"

#include "support/world_test.h"

namespace gloam {
namespace {

using ParticleSystemTest = WorldTest;

TEST_F(ParticleSystemTest, ABurstComesFromWhereTheObjectWasPutAfterEnabling) {
    const auto system = Spawn<ParticleSystem>("fx_blood_directed", {-100, -100});
    system->Owner()->SetPosition({5, 5});
    system->Owner()->SetAngle(90);
    Random::Script({0.5});
    RunFrames(10);

    ASSERT_EQ(Count(system->Particles()), system->burst);
    for (const auto& particle : system->Particles()) {
        const Vec2 flown = system->WorldPositionOf(particle) - Vec2{5, 5};
        EXPECT_GT(flown.y, 0);
        EXPECT_LT(flown.Length(), 2);
    }
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 1) << "effects must leave the game's dice alone";
}

TEST_F(ParticleSystemTest, RatesFollowTimeAndDistance) {
    const auto system = Make<ParticleSystem>();
    system->rate = 20;
    system->lifetime = {9, 9};
    RunFor(2);
    EXPECT_NEAR(Count(system->Particles()), 20, 1) << "it stops after its duration";

    system->Clear();
    system->rate = 0;
    system->ratePerDistance = 2;
    system->Play();
    RunFrames();
    system->Owner()->SetPosition({2, 0});
    RunFrames();
    ASSERT_EQ(Count(system->Particles()), 4);
    EXPECT_NEAR(system->Particles()[0].position.x, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, TheObjectEndsOnlyAfterTheSystemsBelowIt) {
    const auto system = Spawn<ParticleSystem>("fx_sparks");
    system->ending = ParticleSystem::Ending::destroy;
    system->Owner()->Find("Flash")->GetComponent<ParticleSystem>()->lifetime = {2, 2};
    RunFor(1.5f);
    EXPECT_TRUE(system);
    RunFor(1);
    EXPECT_FALSE(system);
}

}  // namespace
}  // namespace gloam
