/*
 * Runs particle systems through simulated frames and checks where particles start, how many there
 * are and when a system ends or wakes again. Counts and ages follow from the time run, so
 * lifetimes are set to outlast or fall within it.
 */
#include "platform/render/particle_system.h"

#include "support/world_test.h"

namespace gloam {
namespace {

using ParticleSystemTest = WorldTest;

TEST_F(ParticleSystemTest, ABurstComesFromWhereTheObjectWasPutAfterEnabling) {
    const auto system = Spawn<ParticleSystem>("fx_blood_directed", {-100, -100});
    system->Owner()->SetPosition({5, 5});
    system->Owner()->SetAngle(90);
    // One draw is queued for the game's dice and must still be there at the end.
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
    // Two seconds at this rate would give 40; emission ends after one, and a lifetime of 9 keeps
    // them all.
    EXPECT_NEAR(Count(system->Particles()), 20, 1) << "it stops after its duration";

    system->Clear();
    system->rate = 0;
    system->ratePerDistance = 2;
    system->Play();
    // This frame lets the system take note of its place before the move. Two units at 2 per unit
    // then give 4 particles, the first after 0.5.
    RunFrames();
    system->Owner()->SetPosition({2, 0});
    RunFrames();
    ASSERT_EQ(Count(system->Particles()), 4);
    EXPECT_NEAR(system->Particles()[0].position.x, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, TheObjectEndsOnlyAfterTheSystemsBelowIt) {
    const auto system = Spawn<ParticleSystem>("fx_sparks");
    system->ending = ParticleSystem::Ending::destroy;
    // The child's particles outlast the first check at 1.5 seconds and are gone by the second at
    // 2.5.
    system->Owner()->Find("Flash")->GetComponent<ParticleSystem>()->lifetime = {2, 2};
    RunFor(1.5f);
    EXPECT_TRUE(system);
    RunFor(1);
    EXPECT_FALSE(system);
}

// Once spent it is passed by in the late frames; whatever gives it particles again must bring it back.
TEST_F(ParticleSystemTest, ASpentSystemMovesAgainOnceItEmitsOrPlays) {
    const auto system = Make<ParticleSystem>();
    system->burst = 3;
    system->duration = 0.1f;
    system->lifetime = {0.5f, 0.5f};
    system->speed = {1, 1};
    // Emission and lifetime together take 0.6 seconds, so the system is spent.
    RunFor(1);
    ASSERT_TRUE(system->Particles().empty());
    ASSERT_FALSE(system->IsAlive());

    const auto ages = [&] {
        std::vector<float> ages;
        for (const auto& particle : system->Particles()) ages.push_back(particle.age);
        return ages;
    };
    system->Emit(2);
    RunFrames(2);
    ASSERT_EQ(ages().size(), 2u);
    for (const float age : ages()) EXPECT_NEAR(age, 2 * App::kSimulatedFrame, 1e-5) << "emitted by hand";
    RunFor(1);
    EXPECT_TRUE(system->Particles().empty());

    system->Play();
    RunFrames(2);
    EXPECT_EQ(Count(system->Particles()), 3) << "played again";
    EXPECT_GT(ages().front(), 0);
    RunFor(1);
    // Enabling starts the system anew, burst included.
    system->SetEnabled(false);
    system->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(Count(system->Particles()), 3) << "enabled again";
}

}  // namespace
}  // namespace gloam
