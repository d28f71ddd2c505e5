/*
 * Mirrors the enlisted bodies and circles into a Box2D world and carries the results back. Run
 * cuts the frame into steps; each step runs the hooks, brings the Box2D twins up to date, steps
 * them, writes places and velocities back to the objects, then tells the triggers. Components hold
 * slot numbers into Impl's tables, below 0 until the first step that sees them, and the tables
 * hold the Box2D pointers. Bodies are brought up to date before shapes, because a shape rides its
 * body's twin. Delist destroys the twins at once.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Object.h"

#include <box2d/box2d.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <utility>

namespace Engine
{
namespace
{
// Per axis, in world units. Smaller shifts count as no move, both when reading objects and when
// writing them.
constexpr float MovedTolerance = 1e-4f;
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;

b2BodyType ToBox2D(EBodyType InType)
{
    switch (InType)
    {
    case EBodyType::Kinematic:
        return b2_kinematicBody;
    case EBodyType::Static:
        return b2_staticBody;
    case EBodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

glm::vec2 Ground(const Object& InObject)
{
    return glm::vec2(InObject.Position());
}

bool Moved(glm::vec2 InA, glm::vec2 InB)
{
    return std::abs(InA.x - InB.x) > MovedTolerance || std::abs(InA.y - InB.y) > MovedTolerance;
}
} // namespace

struct PhysicsWorld2D::Impl final : b2ContactListener, b2ContactFilter
{
    struct BodyRecord
    {
        b2Body* Body = nullptr;
        // Where the object stood when last matched with the twin; a differing place means that
        // something else moved the object.
        glm::vec2 Written{0.0f};
    };
    struct ShapeRecord
    {
        Ref<CircleCollider2D> Collider;
        /// The body the fixture hangs on: its RigidBody2D's, or its own.
        b2Body* On = nullptr;
        // Null while the circle rides a RigidBody2D's twin; Written is kept for this body alone.
        b2Body* OwnBody = nullptr;
        b2Fixture* Fixture = nullptr;
        float Radius = 0.0f;
        glm::vec2 Offset{0.0f};
        bool bTrigger = false;
        glm::vec2 Written{0.0f};
    };

    b2World Box{b2Vec2(0.0f, 0.0f)};
    std::vector<BodyRecord> BodyTable;
    std::vector<int> FreeBodies;
    std::vector<ShapeRecord> ShapeTable;
    std::vector<int> FreeShapes;
    // Trigger first, other second. BeginContact fills it while Box2D is stepping and locked
    // against creating or destroying bodies; TellTriggers empties it afterwards, when handlers may
    // cause both.
    std::vector<std::pair<Ref<CircleCollider2D>, Ref<CircleCollider2D>>> Entries;
    std::vector<std::pair<Ref<CircleCollider2D>, Ref<CircleCollider2D>>> Ignored;

    Impl()
    {
        Box.SetContactListener(this);
        Box.SetContactFilter(this);
        // Walkers cover a few centimetres a step against circles of decimetres, so nothing can pass through
        // anything; the time-of-impact pass would only walk every contact again, each step.
        Box.SetContinuousPhysics(false);
    }

    // Hands out the slot freed last, else grows the table. Growing can move the records, so
    // callers take their reference after this call.
    static int Take(std::vector<int>& InOutFree, auto& InOutTable)
    {
        if (!InOutFree.empty())
        {
            const int Slot = InOutFree.back();
            InOutFree.pop_back();
            return Slot;
        }
        InOutTable.emplace_back();
        return static_cast<int>(InOutTable.size()) - 1;
    }

    b2Body* MakeBody(b2BodyType InType, glm::vec2 InAt)
    {
        b2BodyDef Def;
        Def.type = InType;
        Def.position.Set(InAt.x, InAt.y);
        // Box2D leaves the contact of a sleeping pair alone, and rotation would swing an offset
        // circle round its object, as only places are written back.
        Def.allowSleep = false;
        Def.fixedRotation = true;
        return Box.CreateBody(&Def);
    }

    /// Forgets the fixtures that went with a destroyed body.
    void BodyGone(b2Body* InBody)
    {
        // Destroying a body also frees its fixtures, so a record that kept its pointer would later
        // destroy the fixture twice.
        for (ShapeRecord& Shape : ShapeTable)
            if (Shape.On == InBody)
            {
                Shape.On = nullptr;
                Shape.Fixture = nullptr;
            }
    }

    void DropFixture(ShapeRecord& InOutShape)
    {
        if (InOutShape.Fixture)
            InOutShape.On->DestroyFixture(InOutShape.Fixture);
        InOutShape.Fixture = nullptr;
        InOutShape.On = nullptr;
    }

    void DropShape(int InSlot)
    {
        ShapeRecord& Shape = ShapeTable[InSlot];
        if (Shape.OwnBody)
        {
            BodyGone(Shape.OwnBody);
            Box.DestroyBody(Shape.OwnBody);
        }
        else
            DropFixture(Shape);
        Shape = ShapeRecord();
        FreeShapes.push_back(InSlot);
    }

    CircleCollider2D* ColliderOf(b2Fixture* InFixture) const
    {
        // Slots are stored plus one, since 0 is what a fixture without user data holds: slot 0
        // goes in as 1.
        const auto Slot = static_cast<std::size_t>(InFixture->GetUserData().pointer);
        return Slot == 0 || Slot > ShapeTable.size() ? nullptr : ShapeTable[Slot - 1].Collider.Get();
    }

    bool ShouldCollide(b2Fixture* InA, b2Fixture* InB) override
    {
        if (Ignored.empty())
            return b2ContactFilter::ShouldCollide(InA, InB);
        const CircleCollider2D* A = ColliderOf(InA);
        const CircleCollider2D* B = ColliderOf(InB);
        // A pair ends with either of its colliders; dropping it here also keeps a null reference
        // from matching a fixture with no collider.
        std::erase_if(Ignored, [](const auto& InPair) { return !InPair.first || !InPair.second; });
        for (const auto& [First, Second] : Ignored)
            if ((First.Get() == A && Second.Get() == B) || (First.Get() == B && Second.Get() == A))
                return false;
        return b2ContactFilter::ShouldCollide(InA, InB);
    }

    /// Has the contacts of the shape in a slot filtered again at the next step; a shape not yet built has none.
    void Refilter(int InShapeSlot)
    {
        if (InShapeSlot >= 0)
            if (b2Fixture* Fixture = ShapeTable[InShapeSlot].Fixture)
                Fixture->Refilter();
    }

    void BeginContact(b2Contact* InContact) override
    {
        b2Fixture* A = InContact->GetFixtureA();
        b2Fixture* B = InContact->GetFixtureB();
        // Two solids or two triggers make no entry; of a mixed pair, the swap puts the trigger in
        // A.
        if (A->IsSensor() == B->IsSensor())
            return;
        if (B->IsSensor())
            std::swap(A, B);
        Entries.emplace_back(ColliderOf(A), ColliderOf(B));
    }
    /// Builds the body's Box2D twin on first sight and brings its type, state, place and velocity up to date.
    void SyncBody(RigidBody2D& InBody)
    {
        const glm::vec2 At = Ground(InBody.Owner());
        if (InBody.BodySlot < 0)
        {
            InBody.BodySlot = Take(FreeBodies, BodyTable);
            BodyTable[InBody.BodySlot] = {MakeBody(ToBox2D(InBody.EffectiveType()), At), At};
        }
        BodyRecord& Record = BodyTable[InBody.BodySlot];
        b2Body& B = *Record.Body;
        const b2BodyType Wanted = ToBox2D(InBody.EffectiveType());
        if (B.GetType() != Wanted)
            B.SetType(Wanted);
        if (B.IsEnabled() != InBody.IsSimulated())
            B.SetEnabled(InBody.IsSimulated());
        B.SetLinearDamping(InBody.LinearDamping);
        // The twin is placed only after an outside move. Otherwise it keeps its own position,
        // which can differ from the object's by up to MovedTolerance.
        if (Moved(At, Record.Written))
        {
            B.SetTransform(b2Vec2(At.x, At.y), 0.0f);
            Record.Written = At;
        }
        if (Wanted == b2_staticBody)
            return;
        // An anchored body is stopped every step. Any other keeps the velocity Box2D gave it
        // unless bVelocitySet asks for a new one, which is used once.
        if (InBody.IsAnchored())
            B.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        else if (std::exchange(InBody.bVelocitySet, false))
            B.SetLinearVelocity(b2Vec2(InBody.LinearVelocity.x, InBody.LinearVelocity.y));
    }

    /// Gives the shape its slot on first sight, puts it on a body and rebuilds its fixture when it changed.
    void SyncShape(CircleCollider2D& InShape)
    {
        if (InShape.ShapeSlot < 0)
        {
            InShape.ShapeSlot = Take(FreeShapes, ShapeTable);
            ShapeTable[InShape.ShapeSlot].Collider = &InShape;
        }
        ShapeRecord& Record = ShapeTable[InShape.ShapeSlot];
        b2Body* On = BodyUnder(InShape, Record);
        const float Radius = InShape.WorldRadius();
        // An unchanged circle keeps its fixture and so its contacts; a rebuilt one begins them
        // anew, and a trigger would report the same entry again. Scale is compared through Radius.
        if (Record.Fixture && Record.On == On && Record.Radius == Radius && Record.Offset == InShape.Offset &&
            Record.bTrigger == InShape.bIsTrigger)
            return;
        if (Record.Fixture && Record.On)
            DropFixture(Record);
        b2CircleShape Circle;
        Circle.m_radius = std::max(Radius, 1e-3f);
        const float Scale = std::abs(InShape.Owner().LossyScale().x);
        Circle.m_p.Set(InShape.Offset.x * Scale, InShape.Offset.y * Scale);
        b2FixtureDef Def;
        Def.shape = &Circle;
        // With density 1 the mass follows the area: radius 0.5 weighs about 0.79 and radius 1
        // about 3.14, so the bigger circle yields less.
        Def.density = 1.0f;
        Def.friction = 0.0f;
        Def.isSensor = InShape.bIsTrigger;
        Def.userData.pointer = static_cast<uintptr_t>(InShape.ShapeSlot) + 1;
        Record.Fixture = On->CreateFixture(&Def);
        Record.On = On;
        // The radius as asked, not the raised minimum: comparing 0 with 0.001 would rebuild the
        // fixture each step.
        Record.Radius = Radius;
        Record.Offset = InShape.Offset;
        Record.bTrigger = InShape.bIsTrigger;
    }

    /// The body a shape rides: its own rigid body's twin, or a body of its own when it has none.
    b2Body* BodyUnder(const CircleCollider2D& InShape, ShapeRecord& InOutRecord)
    {
        const RigidBody2D* Body = InShape.Body();
        // A body that has no slot, as after Delist, counts as none, and its circle then stands
        // alone.
        if (Body && Body->BodySlot >= 0)
        {
            if (InOutRecord.OwnBody)
            {
                BodyGone(InOutRecord.OwnBody);
                Box.DestroyBody(std::exchange(InOutRecord.OwnBody, nullptr));
            }
            return BodyTable[Body->BodySlot].Body;
        }
        // Alone: a trigger rides a dynamic body that never moves by itself, so that it also meets bodies that
        // stand anchored; a solid shape is fixed.
        const b2BodyType Kind = InShape.bIsTrigger ? b2_dynamicBody : b2_staticBody;
        const glm::vec2 At = Ground(InShape.Owner());
        if (InOutRecord.OwnBody && InOutRecord.OwnBody->GetType() != Kind)
        {
            BodyGone(InOutRecord.OwnBody);
            Box.DestroyBody(std::exchange(InOutRecord.OwnBody, nullptr));
        }
        if (!InOutRecord.OwnBody)
        {
            InOutRecord.OwnBody = MakeBody(Kind, At);
            InOutRecord.Written = At;
        }
        if (Moved(At, InOutRecord.Written))
        {
            InOutRecord.OwnBody->SetTransform(b2Vec2(At.x, At.y), 0.0f);
            InOutRecord.Written = At;
        }
        InOutRecord.OwnBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        return InOutRecord.OwnBody;
    }
};

PhysicsWorld2D& PhysicsWorld2D::Of(World& InWorld)
{
    if (PhysicsWorld2D* Existing = InWorld.Service<PhysicsWorld2D>())
        return *Existing;
    auto Made = std::make_shared<PhysicsWorld2D>();
    InWorld.AddSystem(Made, {EPhase::Physics});
    return InWorld.SetService(std::move(Made));
}

PhysicsWorld2D::PhysicsWorld2D() : State(std::make_unique<Impl>())
{
}

PhysicsWorld2D::~PhysicsWorld2D() = default;

void PhysicsWorld2D::Run(EPhase /*InPhase*/, float InDelta)
{
    if (InDelta <= 0.0f)
        return;
    // A delta of 2.5 steps makes 3 of equal length. The small allowance keeps rounding from adding
    // a step: 2.0005 gives 2.
    const int Steps = std::max(1, static_cast<int>(std::ceil(InDelta / StepSeconds - 1e-3f)));
    const float Each = InDelta / static_cast<float>(Steps);
    for (int I = 0; I < Steps; ++I)
        StepOnce(Each);
}

void PhysicsWorld2D::StepOnce(float InSeconds)
{
    for (const StepHook& Hook : Hooks)
        Hook(InSeconds);
    Synchronise();
    State->Box.Step(InSeconds, VelocityIterations, PositionIterations);
    WriteBack();
    TellTriggers();
    Bodies.Compact();
    Shapes.Compact();
}

void PhysicsWorld2D::Synchronise()
{
    for (std::size_t I = 0, N = Bodies.Size(); I < N; ++I)
        if (RigidBody2D* Body = Bodies.At(I))
            State->SyncBody(*Body);
    for (std::size_t I = 0, N = Shapes.Size(); I < N; ++I)
        if (CircleCollider2D* Shape = Shapes.At(I))
            State->SyncShape(*Shape);
}

void PhysicsWorld2D::WriteBack()
{
    Impl& S = *State;
    for (std::size_t I = 0, N = Bodies.Size(); I < N; ++I)
    {
        RigidBody2D* Body = Bodies.At(I);
        if (!Body || Body->BodySlot < 0 || !Body->IsSimulated())
            continue;
        Impl::BodyRecord& Record = S.BodyTable[Body->BodySlot];
        if (Record.Body->GetType() == b2_staticBody)
            continue;
        const b2Vec2 At = Record.Body->GetPosition();
        const b2Vec2 Velocity = Record.Body->GetLinearVelocity();
        Body->LinearVelocity = {Velocity.x, Velocity.y};
        Object& Owner = Body->Owner();
        const glm::vec3 Old = Owner.Position();
        // Slow drift adds up in the twin: at 0.00006 a step the object stays put after one step
        // and moves after the second, by 0.00012.
        if (Moved({At.x, At.y}, glm::vec2(Old)))
            Owner.SetPosition({At.x, At.y, Old.z});
        // Read back from the object, so that the next SyncBody compares like with like and does
        // not take held-back drift for an outside move.
        Record.Written = Ground(Owner);
    }
}

void PhysicsWorld2D::TellTriggers()
{
    auto Entries = std::exchange(State->Entries, {});
    std::vector<ITriggerHandler2D*> Handlers;
    for (auto& [Trigger, Other] : Entries)
    {
        if (!Trigger || !Other)
            continue;
        // Collected first, because a handler may add or remove components while they are told,
        // which would upset a loop over Components.
        Handlers.clear();
        for (const auto& C : Trigger->Owner().Components())
            if (auto* Handler = dynamic_cast<ITriggerHandler2D*>(C.get()); Handler && C->IsActiveAndEnabled())
                Handlers.push_back(Handler);
        // Both ends are looked at again before each handler, as an earlier one may have destroyed
        // the trigger or the other.
        const Ref<Component> Still(Trigger.Get());
        for (ITriggerHandler2D* Handler : Handlers)
            if (Still && Other)
                Handler->OnTriggerEnter2D(*Other);
    }
}

void PhysicsWorld2D::OverlapFixed(glm::vec2 InCenter, float InRadius,
                                  const std::function<void(CircleCollider2D&)>& InVisit)
{
    // Goes over the enlisted circles, not Box2D's fixtures, so it also finds circles that no step
    // has built yet.
    for (std::size_t I = 0, N = Shapes.Size(); I < N; ++I)
    {
        CircleCollider2D* Shape = Shapes.At(I);
        if (!Shape || Shape->bIsTrigger)
            continue;
        const RigidBody2D* Body = Shape->Body();
        // A solid circle whose body is switched off or static stays put, so it counts as fixed.
        if (Body && Body->IsActiveAndEnabled() && Body->BodyType != EBodyType::Static)
            continue;
        const float Reach = InRadius + Shape->WorldRadius();
        const glm::vec2 Apart = Shape->WorldCenter() - InCenter;
        if (glm::dot(Apart, Apart) < Reach * Reach)
            InVisit(*Shape);
    }
}

void PhysicsWorld2D::IgnoreCollision(CircleCollider2D& InA, CircleCollider2D& InB)
{
    State->Ignored.emplace_back(Ref<CircleCollider2D>(&InA), Ref<CircleCollider2D>(&InB));
    // Box2D asks the filter when a contact is made; without this a pair already touching would go
    // on colliding.
    State->Refilter(InA.ShapeSlot);
    State->Refilter(InB.ShapeSlot);
}

void PhysicsWorld2D::Enlist(RigidBody2D& InBody)
{
    Bodies.Add(InBody);
}

void PhysicsWorld2D::Enlist(CircleCollider2D& InShape)
{
    Shapes.Add(InShape);
}

void PhysicsWorld2D::Delist(RigidBody2D& InBody)
{
    Bodies.Remove(InBody);
    if (InBody.BodySlot < 0)
        return;
    Impl& S = *State;
    b2Body* Body = std::exchange(S.BodyTable[InBody.BodySlot].Body, nullptr);
    S.BodyGone(Body);
    S.Box.DestroyBody(Body);
    // At -1, the next step that finds the body enlisted builds a new twin; otherwise its circles
    // get bodies of their own.
    S.FreeBodies.push_back(std::exchange(InBody.BodySlot, -1));
}

void PhysicsWorld2D::Delist(CircleCollider2D& InShape)
{
    Shapes.Remove(InShape);
    if (InShape.ShapeSlot < 0)
        return;
    State->DropShape(std::exchange(InShape.ShapeSlot, -1));
}

std::size_t PhysicsWorld2D::LiveBodyCount() const
{
    // Counts the bodies made for lone circles too: one rigid body with a circle plus two lone
    // circles make 3 once stepped.
    return static_cast<std::size_t>(State->Box.GetBodyCount());
}

} // namespace Engine
