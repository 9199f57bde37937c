// A digest of the whole world's state after every frame, to show that a change to how the game computes leaves what it
// computes alone: two builds that play the same script print the same digest only if every frame agreed.
#include <bit>
#include <cstdio>
#include <limits>

#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/system.h"
#include "playtest/command.h"

namespace gloam {
namespace {

// FNV-1a over 64 bits.
class Digest {
public:
    // The closing zero byte marks where a text ends. Without it "ab" followed by "c" would give
    // the same digest as "a" followed by "bc".
    void Add(std::string_view text) {
        for (const char letter : text) AddByte(static_cast<unsigned char>(letter));
        AddByte(0);
    }
    // Takes the exact bits, not a rounded number, so a difference in the last place counts, and 0
    // and -0 count as different.
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
    void Add(Vec2 value) { Add(value.x), Add(value.y); }
    void Add(Vec3 value) { Add(value.x), Add(value.y), Add(value.z); }
    void Add(const Color& value) { Add(value.r), Add(value.g), Add(value.b), Add(value.a); }
    // Feeds the lowest byte first by shifting, so the result does not depend on the byte order of
    // the machine: 0x01020304 goes in as 04, 03, 02, 01.
    void Add(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) AddByte(static_cast<unsigned char>(value >> shift));
    }

    std::uint64_t Value() const { return value_; }

private:
    // The order of the bytes matters, because each is mixed in before the multiplication. The
    // product wraps at 64 bits, which is part of the hash.
    void AddByte(unsigned char byte) { value_ = (value_ ^ byte) * 0x100000001b3ULL; }

    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// Goes depth first: the object, its components, then each child in list order. Reordering siblings
// or components therefore changes the digest even if nothing else does.
void AddObject(Digest& digest, const SceneObject& object) {
    digest.Add(object.Name());
    // Bit 0 holds the active flag and the layer sits above it: an active object on layer 5 gives 1
    // | 5 << 1, which is 11.
    digest.Add(static_cast<std::uint32_t>(object.ActiveSelf()) | static_cast<std::uint32_t>(object.Layer()) << 1);
    digest.Add(object.LocalPosition());
    digest.Add(object.LocalAngle());
    digest.Add(object.LocalScale());
    for (const auto& component : object.ComponentList()) {
        // Each component adds its enabled flag, whatever its type. Only bodies, animators and
        // sprite renderers add more, so state held by other components does not show.
        digest.Add(static_cast<std::uint32_t>(component->Enabled()));
        if (const auto* body = dynamic_cast<const Body*>(component.get())) {
            digest.Add(body->Velocity());
            digest.Add(body->AngularVelocity());
        } else if (const auto* animator = dynamic_cast<const Animator*>(component.get())) {
            digest.Add(animator->speed);
            for (int layer = 0; layer < animator->LayerCount(); ++layer) {
                const AnimatorStateInfo state = animator->CurrentState(layer);
                digest.Add(state.name);
                digest.Add(state.normalizedTime);
            }
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
            digest.Add(sprite->color);
        }
    }
    for (const auto& child : object.ChildList()) AddObject(digest, *child);
}

struct WorldDigest {
    bool on = false;
    int frames = 0;
    Digest digest;
};

WorldDigest world;

// Last of all in a frame, once the destructions are done.
struct DigestEachFrame : System {
    void EndFrame() override {
        if (!world.on) return;
        ++world.frames;
        // The digest runs on from frame to frame instead of starting anew, so the value printed at
        // the end depends on the state after each frame and on their order.
        for (const Ref<SceneObject>& root : Scene::Roots()) AddObject(world.digest, *root);
    }
};

}  // namespace

REGISTER_SYSTEM(DigestEachFrame, std::numeric_limits<int>::max() - 1);

PLAYTEST_COMMAND("digest", "[start]",
                 "start: folds every object's state into a digest after each frame from now on; alone: prints it") {
    if (args.Size() > 0 && args.Text(0) == "start") {
        // A fresh value replaces the old one, so a second start forgets the frames counted before
        // it.
        world = WorldDigest{.on = true};
        return;
    }
    if (!world.on) Playtest::Fail("the digest was not started");
    // Sixteen digits and the closing null. Leading zeros are kept, so digests have the same width
    // and compare as text.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(world.digest.Value()));
    playtest.Print(Format("digest: {0} frames, {1}", world.frames, hex));
}

}  // namespace gloam
