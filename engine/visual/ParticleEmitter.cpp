/*
 * Simulates and draws short-lived particles in a pool sized once by OnCreate. The live ones fill
 * its first LiveCount slots: Emit spawns at the end of that run, Age closes the gaps the dead
 * leave, and Draw reads the run without changing it. OnUpdate scales the time step, ages what is
 * alive, then emits what the rate owes, while Play resets the counters and emits the burst at
 * once. World-space particles take the emitter's place and scale at birth, local ones each time
 * they are drawn.
 */
#include "engine/visual/ParticleEmitter.h"

#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/VisualJson.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{

inline std::span<const std::string_view> EnumNames(EParticleLook)
{
    // In the enumerators' order, Sprite first; static, so the returned span stays valid after the
    // call.
    static constexpr std::array<std::string_view, 2> Names = {"Sprite", "Shape"};
    return Names;
}

template <>
struct JsonCodec<EParticleLook> : NamedEnumCodec<EParticleLook>
{
};

namespace
{
float Between(const glm::vec2& InRange)
{
    return Random::Effects().Range(InRange.x, InRange.y);
}

/// A unit vector inside the cone of InHalfAngle degrees around InAxis, uniform over the cone's cap.
glm::vec3 InCone(const glm::vec3& InAxis, float InHalfAngle)
{
    Random& Dice = Random::Effects();
    // The cosine is drawn evenly between 1 and CosLimit because equal steps of it cover equal
    // areas of a sphere; an even angle would crowd the axis. At 180 degrees CosLimit is -1 and
    // every direction is possible; at 0 the result is the axis itself.
    const float CosLimit = std::cos(glm::radians(std::clamp(InHalfAngle, 0.0f, 180.0f)));
    const float CosTheta = 1.0f - Dice.Value() * (1.0f - CosLimit);
    const float SinTheta = std::sqrt(std::max(0.0f, 1.0f - CosTheta * CosTheta));
    const float Phi = Dice.Value() * 2.0f * std::numbers::pi_v<float>;
    // An axis of no length cannot be normalised, so it becomes straight up.
    const glm::vec3 Axis = glm::length(InAxis) > 0.0f ? glm::normalize(InAxis) : glm::vec3(0.0f, 0.0f, -1.0f);
    // The helper must not lie along the axis, or the cross product below would be zero: x serves
    // unless the axis is nearly x itself, then y does.
    const glm::vec3 Helper = std::abs(Axis.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 U = glm::normalize(glm::cross(Axis, Helper));
    const glm::vec3 V = glm::cross(Axis, U);
    return Axis * CosTheta + (U * std::cos(Phi) + V * std::sin(Phi)) * SinTheta;
}

float ScaleOf(const glm::mat4& InMatrix)
{
    // The length of the x column, which rotation leaves alone; the y and z scales are not looked
    // at.
    return glm::length(glm::vec3(InMatrix[0]));
}
} // namespace

void ParticleEmitter::Describe(Fields<ParticleEmitter>& InFields)
{
    InFields.Add("Duration", &ParticleEmitter::Duration)
        .Add("bLooping", &ParticleEmitter::bLooping)
        .Add("bPlayOnEnable", &ParticleEmitter::bPlayOnEnable)
        .Add("SimulationSpeed", &ParticleEmitter::SimulationSpeed)
        .Add("MaxParticles", &ParticleEmitter::MaxParticles)
        .Add("bWorldSpace", &ParticleEmitter::bWorldSpace)
        .Add("Burst", &ParticleEmitter::Burst)
        .Add("Rate", &ParticleEmitter::Rate)
        .Add("Radius", &ParticleEmitter::Radius)
        .Add("Direction", &ParticleEmitter::Direction)
        .Add("Spread", &ParticleEmitter::Spread)
        .Add("Lifetime", &ParticleEmitter::Lifetime)
        .Add("Speed", &ParticleEmitter::Speed)
        .Add("Drift", &ParticleEmitter::Drift)
        .Add("Drag", &ParticleEmitter::Drag)
        .Add("Spin", &ParticleEmitter::Spin)
        .Add("StartSize", &ParticleEmitter::StartSize)
        .Add("EndSize", &ParticleEmitter::EndSize)
        .Add("StartColor", &ParticleEmitter::StartColor)
        .Add("EndColor", &ParticleEmitter::EndColor)
        .Add("Look", &ParticleEmitter::Look)
        .Add("Shape", &ParticleEmitter::Shape)
        .Add("Surface", &ParticleEmitter::Surface)
        .Add("bAdditive", &ParticleEmitter::bAdditive)
        .Add("Image", &ParticleEmitter::Image)
        .Add("ImagePixels", &ParticleEmitter::ImagePixels);
}

void ParticleEmitter::OnCreate()
{
    // Emit takes its limit from this size, so particles can only be made once this has run, and a
    // later change of MaxParticles does not enlarge the pool. A negative maximum gives an empty
    // one.
    Pool.resize(static_cast<std::size_t>(std::max(MaxParticles, 0)));
}

void ParticleEmitter::OnEnable()
{
    Drawable::OnEnable();
    if (bPlayOnEnable)
        Play();
}

void ParticleEmitter::OnDestroy()
{
    // Zero means no image was acquired, as with the soft dot, which is not this emitter's to
    // release.
    if (ImageTexture)
        if (TextureTable* Textures = GetWorld().Service<TextureTable>())
            Textures->Release(ImageTexture);
    ImageTexture = 0;
}

void ParticleEmitter::Play()
{
    // Clearing comes first so that the burst has the whole pool. PlayedFor and RateEmitted are
    // reset together: an old RateEmitted would hold the rate back until the new count passed it.
    Clear();
    bEmitting = true;
    PlayedFor = 0.0;
    RateEmitted = 0;
    Emit(Burst);
}

void ParticleEmitter::Stop()
{
    bEmitting = false;
}

void ParticleEmitter::Clear()
{
    LiveCount = 0;
}

void ParticleEmitter::OnUpdate(float InDelta)
{
    const float Step = InDelta * SimulationSpeed;
    if (Step <= 0.0f)
        return;
    // Ageing before emitting frees the slots of the dead for this frame's newcomers, and keeps
    // those from ageing in the frame they are born.
    Age(Step);
    if (!bEmitting)
        return;
    // Counted from the start rather than summed per frame, so that rounding never loses a particle.
    PlayedFor += Step;
    // A last frame that overshoots Duration owes nothing for the excess: with Duration 1 and Rate
    // 100, a PlayedFor of 1.05 gives 100 due, not 105.
    const double Emitting = bLooping ? PlayedFor : std::min(PlayedFor, static_cast<double>(Duration));
    // At Rate 10 and steps of 0.04 seconds, Due runs 0, 0, 1, 1: fractions wait until they make a
    // whole particle.
    const auto Due = static_cast<std::int64_t>(std::floor(Emitting * Rate));
    // Limited before the cast, so that a huge count cannot overflow an int.
    Emit(static_cast<int>(std::min<std::int64_t>(Due - RateEmitted, MaxParticles)));
    // Takes all that was due, even if the pool had no room for it, so a full pool leaves no
    // backlog.
    RateEmitted = Due;
    if (!bLooping && PlayedFor >= Duration)
        bEmitting = false;
}

void ParticleEmitter::Age(float InSeconds)
{
    // Drag 2 over 0.1 seconds keeps 0.8 of the velocity. The floor at 0 makes a long step stop the
    // particle instead of throwing it backwards.
    const float Keep = std::max(0.0f, 1.0f - Drag * InSeconds);
    // Survivors are copied down in place, in birth order. Kept never passes I, so no unread
    // particle is overwritten: if the second of three dies, the third moves to slot 1 and
    // LiveCount becomes 2.
    int Kept = 0;
    for (int I = 0; I < LiveCount; ++I)
    {
        Particle& P = Pool[static_cast<std::size_t>(I)];
        P.Age += InSeconds;
        if (P.Age >= P.Life)
            continue;
        P.Velocity = (P.Velocity + Drift * InSeconds) * Keep;
        P.Position += P.Velocity * InSeconds;
        P.Rotation = glm::angleAxis(P.SpinSpeed * InSeconds, P.SpinAxis) * P.Rotation;
        Pool[static_cast<std::size_t>(Kept++)] = P;
    }
    LiveCount = Kept;
}

void ParticleEmitter::Emit(int InCount)
{
    // An emitter at no size (one that an animation hides by its scale) would make particles of no size: it
    // makes none, and what falls due meanwhile is not made up later.
    if (InCount <= 0 || ScaleOf(Owner().WorldMatrix()) <= 0.0f)
        return;
    // Taken before the loop, since LiveCount grows inside it; particles beyond the room are
    // dropped.
    const int Room = static_cast<int>(Pool.size()) - LiveCount;
    for (int I = 0; I < std::min(InCount, Room); ++I)
        Spawn(Pool[static_cast<std::size_t>(LiveCount++)]);
}

void ParticleEmitter::Spawn(Particle& OutParticle) const
{
    // Bigger owners make bigger effects: a world-space particle takes the emitter's scale at birth; a local
    // one gets it from the emitter's matrix when drawn.
    const glm::mat4 World = Owner().WorldMatrix();
    const float Scale = bWorldSpace ? ScaleOf(World) : 1.0f;
    // The 0 as fourth component leaves out the emitter's position, so the direction is only turned
    // and scaled.
    const glm::vec3 Heading = bWorldSpace ? glm::vec3(World * glm::vec4(Direction, 0.0f)) : Direction;
    // The order of the random draws from here on decides what a given effects seed produces.
    const glm::vec3 Outwards = InCone(Heading, Spread);
    // The cube root spreads births evenly through the ball's volume: a draw of 0.125 gives half
    // the radius, which encloses an eighth of the volume.
    const float Reach = Radius * std::cbrt(Random::Effects().Value());
    const glm::vec3 Origin = bWorldSpace ? glm::vec3(World[3]) : glm::vec3(0.0f);

    OutParticle.Position = Origin + InCone(Outwards, 180.0f) * Reach * Scale;
    OutParticle.Velocity = Outwards * Between(Speed) * Scale;
    // Kept above 0 because Draw divides by it.
    OutParticle.Life = std::max(Between(Lifetime), 1e-3f);
    OutParticle.Size = Between(StartSize) * Scale;
    OutParticle.SpinAxis = InCone(glm::vec3(0.0f, 0.0f, 1.0f), 180.0f);
    OutParticle.SpinSpeed = glm::radians(Random::Effects().Range(-Spin, Spin));
    OutParticle.Rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The slot may hold a dead particle's values, so every field of Particle has to be set in this
    // method.
    OutParticle.Age = 0.0f;
}

TextureId ParticleEmitter::SpriteTexture(DrawContext& InContext)
{
    if (Image.empty())
        return InContext.SoftDot();
    // Acquired on the first draw that needs it and held until OnDestroy.
    if (!ImageTexture)
        ImageTexture = InContext.Textures.AcquireImage(Image, ImagePixels, ImagePixels);
    return ImageTexture;
}

void ParticleEmitter::Draw(DrawContext& InContext)
{
    if (LiveCount == 0)
        return;
    const glm::mat4 Space = bWorldSpace ? glm::mat4(1.0f) : InContext.WorldMatrixOf(Owner());
    const float SpaceScale = bWorldSpace ? 1.0f : ScaleOf(Space);
    const TextureId Texture = Look == EParticleLook::Sprite ? SpriteTexture(InContext) : 0;
    for (int I = 0; I < LiveCount; ++I)
    {
        const Particle& P = Pool[static_cast<std::size_t>(I)];
        // Stays below 1, since Age drops a particle once its age reaches its life.
        const float T = P.Age / P.Life;
        // A particle of size 0.4 with EndSize 0.5 is 0.3 halfway through its life, before
        // SpaceScale.
        const float Size = P.Size * SpaceScale * (1.0f + (EndSize - 1.0f) * T);
        const glm::vec4 Color = glm::mix(glm::vec4(StartColor), glm::vec4(EndColor), T);
        const glm::vec3 Centre(Space * glm::vec4(P.Position, 1.0f));
        if (Look == EParticleLook::Sprite)
        {
            DrawSprite& Out = InContext.List.Sprites.emplace_back();
            Out.Transform = InContext.FacingMatrix(Centre, glm::vec2(Size));
            Out.Color = Color;
            Out.Texture = Texture;
            Out.bAdditive = bAdditive;
            continue;
        }
        DrawShape& Out = InContext.List.Shapes.emplace_back();
        Out.Transform = glm::mat4x3(
            glm::scale(glm::translate(glm::mat4(1.0f), Centre) * glm::mat4_cast(P.Rotation), glm::vec3(Size)));
        Out.Color = Color;
        Out.Shape = Shape;
        Out.Surface = Surface;
    }
}

} // namespace Engine
