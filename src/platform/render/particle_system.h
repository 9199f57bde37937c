// Emits and moves many small sprites. It has its own random numbers, so effects never disturb a seeded game.
#pragma once

#include <span>
#include <vector>

#include "platform/render/renderer.h"

namespace gloam {

// A Vec2 marked "range" is [least, most]; each particle draws its own value from it.
class ParticleSystem : public Renderer {
public:
    enum class Shape { disc, ring, box };
    enum class Ending { stay, deactivate, destroy };  // What the object does once the last particle is gone.

    struct Particle {
        Vec2 position;  // World space, or the object's when `worldSpace` is off.
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float size = 1, angle = 0, spin = 0;
        Color color;
        int sprite = 0;
        float seed = 0;
    };

    // When.
    bool playOnEnable = true;
    bool loop = false;
    float delay = 0;
    float duration = 1;
    int burst = 0;              // At the start of every cycle.
    float rate = 0;             // A second.
    float ratePerDistance = 0;  // A unit that the object moves.
    int maxParticles = 300;
    bool prewarm = false;  // Starts as if it had been running for a while.
    bool unscaledTime = false;
    Ending ending = Ending::stay;

    // Where and whither.
    Shape shape = Shape::disc;
    float radius = 0;
    Vec2 box{1, 1};
    float direction = 0;  // Degrees from the object's +x.
    float spread = 360;   // The whole fan; a full circle flies straight away from the centre.
    bool worldSpace = true;

    // Each particle.
    Vec2 lifetime{1, 1};    // Range.
    Vec2 speed{0, 0};       // Range.
    Vec2 size{0.2f, 0.2f};  // Range; the sprite's width in world units.
    Vec2 angle{0, 360};     // Range.
    Vec2 spin{0, 0};        // Range, degrees a second.
    float drag = 0;
    Vec2 acceleration;
    float orbit = 0;       // Degrees a second about the object.
    float turbulence = 0;  // Strength of a random wandering.

    // Look. The lists over life are spread evenly from birth to death.
    std::vector<Shared<Sprite>> sprites;  // One is picked for each particle.
    Color color{1, 1, 1, 1};
    std::vector<Color> startColors;  // Each particle takes a random point of this gradient.
    std::vector<Color> colorOverLife;
    std::vector<float> alphaOverLife;
    std::vector<float> sizeOverLife;
    bool alignToVelocity = false;
    float stretch = 0;  // Extra length for each unit of speed, when aligned.

    // These three also act on the systems below the object.
    void Play();   // Starts emitting anew; living particles stay.
    void Stop();   // Ends the emission; living particles run out.
    void Clear();  // Removes the living particles.

    void Emit(int count);
    void Simulate(float seconds);
    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    std::span<const Particle> Particles() const { return particles_; }
    Vec2 WorldPositionOf(const Particle& particle) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    Rect Bounds() const override;
    void Draw(Batch& batch) override;

private:
    void Restart();
    void RunEmission(float seconds);
    void EmitAlongPath();
    void EmitAt(const Affine& frame);
    void End();
    void Wake();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool fresh_ = false;  // Started, but not yet simulated: the object may still be moved into place.
    bool burstDue_ = false;
    bool ended_ = true;
    bool resting_ = false;  // ended with no particles left: off the late frames until it plays or emits again
    float clock_ = 0;
    float owed_ = 0;
    float travelled_ = 0;
    Vec2 lastPosition_;
};

}  // namespace gloam
