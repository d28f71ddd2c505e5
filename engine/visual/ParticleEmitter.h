#pragma once
// A simple particle effect: a burst when it starts and a steady rate while it plays, particles that fly off
// in a cone, drift, slow down, and change size and colour over their life. They are drawn as soft sprites
// facing the camera or as small tumbling shapes (puffs of stuffing, a shower of plastic pieces).
// - It plays on enabling (a pooled effect restarts each time it is handed out) for Duration seconds of game
//   time, scaled by SimulationSpeed, or for ever when looping; live particles finish their life after it.
// - Every random number comes from Random::Effects(), never from the game's generator, so effects never
//   change the game; the same effects seed gives the same particles.
// - Storage for MaxParticles is made once; a steady effect allocates nothing per frame.

#include "engine/visual/DrawList.h"
#include "engine/visual/Drawable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

enum class EParticleLook : std::uint8_t
{
    Sprite,
    Shape
};

class ParticleEmitter : public Drawable
{
public:
    // Playing.
    float Duration = 1.0f;
    bool bLooping = false;
    bool bPlayOnEnable = true;
    float SimulationSpeed = 1.0f;
    int MaxParticles = 64;
    /// Particles stay where they were born when the emitter moves; otherwise they move with it.
    bool bWorldSpace = true;

    // Emission.
    int Burst = 10;
    /// Particles per second while playing.
    float Rate = 0.0f;
    /// Particles are born inside a ball of this radius around the emitter.
    float Radius = 0.0f;
    /// The middle of the cone they fly off in, in the emitter's space; up is -z.
    glm::vec3 Direction{0.0f, 0.0f, -1.0f};
    /// Half the cone's angle, in degrees: 0 is a jet, 180 every way.
    float Spread = 30.0f;

    // Motion; ranges are (least, most).
    glm::vec2 Lifetime{0.5f, 1.0f};
    glm::vec2 Speed{1.0f, 2.0f};
    /// A steady acceleration in world space (units per second squared), for a float upwards or a fall.
    glm::vec3 Drift{0.0f};
    /// The share of its speed a particle loses each second.
    float Drag = 0.0f;
    /// Shapes tumble at up to this many degrees per second.
    float Spin = 0.0f;

    // Looks over life.
    glm::vec2 StartSize{0.3f, 0.3f};
    /// The size at the end of life, as a share of the size at birth.
    float EndSize = 1.0f;
    Rgba StartColor;
    Rgba EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    EParticleLook Look = EParticleLook::Sprite;
    EShape Shape = EShape::Sphere;
    ESurface Surface = ESurface::Plastic;
    bool bAdditive = false;
    /// The sprite's image; without one, a soft round dot.
    std::string Image;
    int ImagePixels = 64;

    static void Describe(Fields<ParticleEmitter>& InFields);

    /// Starts again from the beginning, with a new burst; live particles are dropped.
    void Play();
    /// Ends emission; live particles finish their life.
    void Stop();
    /// Drops every live particle.
    void Clear();
    bool IsEmitting() const { return bEmitting; }
    /// Emitting, or particles still alive.
    bool IsAlive() const { return bEmitting || LiveCount > 0; }
    int ParticleCount() const { return LiveCount; }

    struct Particle
    {
        glm::vec3 Position{0.0f};
        glm::vec3 Velocity{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 SpinAxis{0.0f, 0.0f, 1.0f};
        float SpinSpeed = 0.0f;
        float Age = 0.0f;
        float Life = 1.0f;
        float Size = 1.0f;
    };
    /// The live particles, in the order they were born.
    const Particle* Particles() const { return Pool.data(); }

    void Draw(DrawContext& InContext) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate(float InDelta) override;
    void OnDestroy() override;

private:
    void Emit(int InCount);
    void Spawn(Particle& OutParticle) const;
    void Age(float InSeconds);
    TextureId SpriteTexture(DrawContext& InContext);

    std::vector<Particle> Pool;
    int LiveCount = 0;
    double PlayedFor = 0.0;
    std::int64_t RateEmitted = 0;
    bool bEmitting = false;
    TextureId ImageTexture = 0;
};

} // namespace Engine
