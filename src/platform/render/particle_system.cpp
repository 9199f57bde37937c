/*
 * Runs emission cycles and moves, ages and draws the particles they give. Restart sets the clock,
 * and the late frame drives Simulate, which moves the living, drops the expired and then emits.
 * Fractions of a particle and of a distance carry over between steps, so the rates hold at any
 * frame rate. Once emission and particles have both run out the system ends, and it then leaves
 * the late frames until something wakes it.
 */
#include "platform/render/particle_system.h"

#include "platform/render/geometry.h"

namespace gloam {
namespace {

constexpr float kPrewarmStep = 0.05f;
constexpr float kTeleportDistance = 6;
constexpr float kShortestCycle = 0.02f;
constexpr float kWanderFrequency = 2.5f;

RandomSource dice;

float Pick(Vec2 range) {
    return Lerp(range.x, range.y, dice.Value());
}

// What one step does to every particle of a system, worked out once for all of them.
struct Step {
    float seconds;
    Vec2 pull;      // by the acceleration
    bool wanders;   // whether there is any turbulence
    float wander;   // its push
    float slowing;  // what the drag divides the velocity by
    float turn;     // of the orbit, in degrees
    Vec2 centre;
};

[[gnu::always_inline]] inline void Move(ParticleSystem::Particle& particle, const Step& step) {
    particle.age += step.seconds;
    particle.angle += particle.spin * step.seconds;
    particle.velocity += step.pull;
    if (step.wanders) {
        const float wander = Noise(particle.seed, particle.age * kWanderFrequency);
        particle.velocity += Vec2::FromAngle(720 * wander + 360 * particle.seed) * step.wander;
    }
    // Dividing, unlike multiplying by 1 - drag * seconds, cannot reverse the velocity in a long
    // step: a drag of 3 over one second leaves a quarter.
    particle.velocity /= step.slowing;
    particle.position += particle.velocity * step.seconds;
    if (step.turn != 0) {
        particle.position = step.centre + (particle.position - step.centre).Rotated(step.turn);
        // The velocity turns along with the position, so the particle keeps its heading relative
        // to the centre.
        particle.velocity = particle.velocity.Rotated(step.turn);
    }
}

// A list of values spread evenly over 0..1.
template <class T>
T Sample(const std::vector<T>& stops, float t, T fallback) {
    if (stops.empty()) return fallback;
    // With three stops and t = 0.75 the place is 1.5, halfway between the second and the third. At
    // t = 1 the next stop would lie past the end, hence the min below.
    const float place = Clamp01(t) * static_cast<float>(stops.size() - 1);
    const int stop = static_cast<int>(place);
    return Lerp(stops[stop], stops[std::min(stop + 1, Count(stops) - 1)], place - static_cast<float>(stop));
}

}  // namespace

REFLECT_ENUM(ParticleSystem::Shape, disc, ring, box);
REFLECT_ENUM(ParticleSystem::Ending, stay, deactivate, destroy);
REFLECT(ParticleSystem, Renderer) {
    FIELDS(playOnEnable, loop, delay, duration, burst, rate, ratePerDistance, maxParticles, prewarm, unscaledTime,
           ending);
    FIELDS(shape, radius, box, direction, spread, worldSpace);
    FIELDS(lifetime, speed, size, angle, spin, drag, acceleration, orbit, turbulence);
    FIELDS(sprites, color, startColors, colorOverLife, alphaOverLife, sizeOverLife, alignToVelocity, stretch);
    METHODS(Play, Stop, Clear, Emit);
}

void ParticleSystem::Play() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) system->Restart();
}

void ParticleSystem::Stop() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) system->emitting_ = false;
}

void ParticleSystem::Clear() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) system->particles_.clear();
}

void ParticleSystem::Restart() {
    // A resting system gets no late frames, so it must be woken before the new run can start.
    Wake();
    emitting_ = fresh_ = burstDue_ = true;
    ended_ = false;
    clock_ = -delay;
    owed_ = travelled_ = 0;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Restart();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    emitting_ = false;
    ended_ = true;
    particles_.clear();
}

void ParticleSystem::OnLateFrame() {
    if (ended_ && particles_.empty()) {
        resting_ = true;
        return Rest(Callback::LateFrame, true);
    }
    if (std::exchange(fresh_, false)) {
        // Taken now and not in Restart, so that moving the object into place after the start
        // leaves no particles along the way.
        lastPosition_ = Position2D();
        // Covers the longest lifetime: 1 second takes about 20 steps. A delay uses up part of that
        // time.
        for (float warmed = 0; prewarm && warmed < lifetime.y; warmed += kPrewarmStep) Simulate(kPrewarmStep);
    }
    Simulate(unscaledTime ? Time::RealDelta() : Time::Delta());
    // Particles emitted by hand after the end run out without ending the system again, as ended_
    // stays set.
    if (!ended_ && !IsAlive()) End();
}

void ParticleSystem::Wake() {
    if (std::exchange(resting_, false)) Rest(Callback::LateFrame, false);
}

void ParticleSystem::End() {
    if (ending != Ending::stay) {
        const auto family = GetComponentsInChildren<ParticleSystem>();
        // A system below is still alive. As ended_ stays false, the next late frame asks again.
        if (std::ranges::any_of(family, [](const Ref<ParticleSystem>& system) { return system->IsAlive(); })) return;
    }
    ended_ = true;
    if (ending == Ending::deactivate) Owner()->SetActive(false);
    if (ending == Ending::destroy) Destroy(Owner());
}

void ParticleSystem::Simulate(float seconds) {
    const Vec2 centre = worldSpace ? Position2D() : Vec2{};
    const Step step{.seconds = seconds,
                    .pull = acceleration * seconds,
                    .wanders = turbulence > 0,
                    .wander = turbulence * seconds,
                    .slowing = 1 + drag * seconds,
                    .turn = orbit * seconds,
                    .centre = centre};
    // Moving comes before emitting, so new particles start at age zero in their starting place,
    // and the expired have already made room under maxParticles.
    for (Particle& particle : particles_) Move(particle, step);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (emitting_) RunEmission(seconds);
    // Must follow the emission, which measures the object's stride from the old value.
    lastPosition_ = Position2D();
}

void ParticleSystem::RunEmission(float seconds) {
    // The part of a step that falls within the delay earns no particles.
    const float before = std::max(clock_, 0.f);
    clock_ += seconds;
    if (clock_ < 0) return;
    if (std::exchange(burstDue_, false)) Emit(burst);

    // At a rate of 10, a step of 0.25 seconds owes 2.5: two are emitted and 0.5 waits for the next
    // step. Without looping, time past the duration does not count.
    owed_ += rate * ((loop ? clock_ : std::min(clock_, duration)) - before);
    const int due = FloorToInt(owed_);
    owed_ -= static_cast<float>(due);
    Emit(due);
    if (ratePerDistance > 0) EmitAlongPath();

    if (clock_ < duration) return;
    // The overshoot carries into the next cycle: with a duration of 1, a clock of 1.25 becomes
    // 0.25. The shortest cycle keeps a duration of 0 from being the divisor.
    clock_ = Repeat(clock_, std::max(duration, kShortestCycle));
    // When looping, the next burst comes with the next step; otherwise the emission stops here.
    emitting_ = burstDue_ = loop;
}

// Evenly spaced, however far the object came in one frame.
void ParticleSystem::EmitAlongPath() {
    const Vec2 stride = Position2D() - lastPosition_;
    if (stride.Length() > kTeleportDistance) return;
    const float spacing = 1 / ratePerDistance;
    Affine frame = Owner()->World();
    // What is left in travelled_ is the distance since the last particle. With a spacing of 0.25,
    // a remainder of 0.125 and a stride of 0.5 make 0.625, so particles appear 0.375 and 0.125
    // behind the object and 0.125 remains.
    for (travelled_ += stride.Length(); travelled_ >= spacing;) {
        travelled_ -= spacing;
        frame.origin = Position2D() - stride.Normalized() * travelled_;
        EmitAt(frame);
    }
}

void ParticleSystem::Emit(int count) {
    // EmitAt refuses once the system is full, so the min merely spares a huge count its idle
    // rounds.
    for (int i = 0; i < std::min(count, maxParticles); ++i) EmitAt(Owner()->World());
}

void ParticleSystem::EmitAt(const Affine& frame) {
    if (Count(particles_) >= maxParticles) return;
    const Vec2 heading = Vec2::FromAngle(direction + Pick({-spread / 2, spread / 2}));
    Particle particle;
    if (shape == Shape::box) {
        particle.position = {Pick({-box.x / 2, box.x / 2}), Pick({-box.y / 2, box.y / 2})};
    } else {
        const Vec2 outwards = spread >= 360 ? heading : Vec2::FromAngle(Pick({0, 360}));
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half
        // the radius, which encloses a quarter of the area.
        particle.position = outwards * radius * (shape == Shape::ring ? 1 : std::sqrt(dice.Value()));
    }
    particle.velocity = heading * Pick(speed);
    particle.lifetime = Pick(lifetime);
    particle.size = Pick(size);
    particle.angle = Pick(angle);
    particle.spin = Pick(spin);
    particle.color = Sample(startColors, dice.Value(), colors::kWhite);
    particle.sprite = dice.Range(0, Count(sprites));
    particle.seed = Pick({0, 100});
    // Converted once at birth, so the particle no longer follows the object. In the object's own
    // space, Draw and Bounds apply the transform instead.
    if (worldSpace) {
        particle.position = frame.Point(particle.position);
        particle.velocity = frame.Vector(particle.velocity);
        particle.size *= frame.xAxis.Length();
        particle.angle += frame.xAxis.Angle();
    }
    particles_.push_back(particle);
    Wake();
}

Vec2 ParticleSystem::WorldPositionOf(const Particle& particle) const {
    return worldSpace ? particle.position : Owner()->World().Point(particle.position);
}

Rect ParticleSystem::Bounds() const {
    Extent extent;
    float reach = 0;
    for (const Particle& particle : particles_) {
        extent.Add(particle.position);
        // Whole sizes, not halves, leave room for a turned sprite: the half diagonal of a square
        // is 0.71 of its width.
        reach = std::max(reach, particle.size + stretch * particle.velocity.Length());
    }
    const Rect area = extent.ToRect().Expanded(reach * (sizeOverLife.empty() ? 1 : std::ranges::max(sizeOverLife)));
    return worldSpace ? area : ToWorld(area);
}

void ParticleSystem::Draw(Batch& batch) {
    const Affine space = worldSpace ? Affine{} : batch.Transform();
    for (const Particle& particle : particles_) {
        // The index was drawn at birth; the list may have been empty then or have shrunk since.
        const Sprite* sprite = particle.sprite < Count(sprites) ? sprites[particle.sprite].Get() : nullptr;
        if (!sprite) continue;
        const float life = particle.age / particle.lifetime;
        const float width = particle.size * Sample(sizeOverLife, life, 1.f);
        const float length = alignToVelocity ? width + stretch * particle.velocity.Length() : width;
        const float turn = alignToVelocity ? particle.velocity.Angle() : particle.angle;
        Color tint = color * particle.color * Sample(colorOverLife, life, colors::kWhite);
        tint.a *= Sample(alphaOverLife, life, 1.f);
        // Both axes are divided by the sprite's width, which keeps its proportions: a sprite 2
        // units wide shown at 0.5 is scaled by 0.25. Stretch lengthens x alone, which points along
        // the velocity when aligned.
        batch.SetTransform(space * Affine::From(particle.position, turn, Vec2{length, width} / sprite->Bounds().width));
        batch.DrawSprite(*sprite, tint);
    }
}

}  // namespace gloam
