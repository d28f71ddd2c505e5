/*
 * Exercises the object pool in a live world with the prefabs of the test content. The fixture puts
 * up a main camera, then instantiates Pool/Manager.prefab, whose pools, shared objects and
 * materials the tests ask for by tag, name or index. Tests draw copies through the static
 * functions of TheObjectPool, look into a pool's containers to see what is idle or in use, and
 * give copies back through PutBack or CustomDestroy. World::Step is called where time must pass or
 * a destruction must take effect.
 */
#include "LogCapture.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/pool/IPoolObject.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "framework/pool/PoolObject.h"
#include "framework/pool/PoolTypes.h"
#include "framework/pool/TheObjectPool.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using namespace Tamblo;
using Testing::LogCapture;

constexpr float Frame = 1.0f / 60;

class PoolListener : public Component, public IPoolObject
{
public:
    int Begins = 0;
    int Ends = 0;
    void PoolBeginPlay() override { ++Begins; }
    void PoolEndPlay() override { ++Ends; }
};

class PoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPoolTypes();
        ComponentTypes::Register<PoolListener>("PoolListener");
        // The camera has to be in the world before the manager is made, because the pools look for
        // it while they initialise; without one PlayVFX gives nothing, as PoolWithoutCameraTest
        // shows. From (0, 30, -30) it looks down and forward at the origin, along (0, -1, 1).
        Object& Eye = TheWorld.Create("Camera");
        Eye.Tags.emplace_back(Camera::MainTag);
        Eye.LocalPosition = {0.0f, 30.0f, -30.0f};
        Eye.Add<Camera>().LookAt(glm::vec3(0.0f));
        // Opened just before the manager is built, so InitErrors holds what that step logs. The
        // capture ends with SetUp, hence the copy into a member.
        LogCapture Log;
        Manager = Assets.InstantiateNow(*Assets.LoadTemplate("Pool/Manager.prefab"), nullptr);
        InitErrors = Log.Errors;
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use the
        // manager without checking it again.
        ASSERT_NE(Manager, nullptr);
        ASSERT_TRUE(TheObjectPool::Exist());
    }

    GOPool& PoolOf(const std::string& InTag) { return TheObjectPool::I().PoolDict.at(InTag); }
    // Precondition: the object carries a PoolObject, since the result of Find is dereferenced
    // unchecked.
    static PoolObject& CopyOf(Object* InObject) { return *InObject->Find<PoolObject>(); }

    // Declared before Assets, whose initialiser takes it: members are initialised in declaration
    // order.
    World TheWorld;
    Catalogue& Assets = Catalogue::Install(TheWorld, KELVARN_TEST_CONTENT);
    Object* Manager = nullptr;
    std::vector<std::string> InitErrors;
};

TEST_F(PoolTest, PlayVFXGivesACopyOnlyWhereTheCameraSeesIt)
{
    EXPECT_NE(TheObjectPool::PlayVFX("Grow", glm::vec3(0.0f), glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(TheObjectPool::PlayVFX("Grow", glm::vec3(500.0f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0)), nullptr);
    // Relative to the camera this point is (0, 70, -70); its dot product with the view direction
    // (0, -1, 1) is -140, hence behind.
    EXPECT_EQ(TheObjectPool::PlayVFX("Grow", glm::vec3(0.0f, 100.0f, -100.0f), glm::quat(1, 0, 0, 0)), nullptr)
        << "behind the camera";
}

TEST(PoolWithoutCameraTest, InitialisationSaysSoAndEffectsStayOff)
{
    RegisterPoolTypes();
    World TheWorld;
    Catalogue& Assets = Catalogue::Install(TheWorld, KELVARN_TEST_CONTENT);
    LogCapture Log;
    Object* Manager = Assets.InstantiateNow(*Assets.LoadTemplate("Pool/Manager.prefab"), nullptr);
    ASSERT_NE(Manager, nullptr);
    // Searched for among the errors rather than compared with the whole list, because the same
    // prefab also reports its Unpoolable entry.
    EXPECT_NE(std::find(Log.Errors.begin(), Log.Errors.end(), "Unable to find main Camera on the scene! [Pools]"),
              Log.Errors.end());
    EXPECT_EQ(TheObjectPool::PlayVFX("Grow", glm::vec3(0.0f), glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_NE(TheObjectPool::Get("Grow"), nullptr);
}

TEST_F(PoolTest, InitialisationBuildsTheListedPoolsInOrderAndReportsTheBrokenOnes)
{
    // One error for the whole build: a pool that stays empty, a repeated tag and a copy without
    // PoolObject are all accepted silently.
    EXPECT_EQ(InitErrors, std::vector<std::string>{"[ERROR] Missing PoolObject component! Unpoolable"});
    EXPECT_FALSE(TheObjectPool::Has("Unpoolable"));
    EXPECT_TRUE(TheObjectPool::Has("Empty")) << "registered, though it stays empty";

    GOPool& Limit = PoolOf("Limit");
    EXPECT_EQ(Limit.Count(), 2) << "the first pool of a tag wins";
    EXPECT_EQ(Limit.PoolTransformn->Parent(), Manager);
    EXPECT_EQ(Limit.PoolTransformn->Name(), "Limit");
    for (const Object* Copy : Limit.PoolTransformn->Children())
    {
        EXPECT_EQ(Copy->Name(), "Spark");
        EXPECT_FALSE(Copy->IsActiveSelf());
    }

    // The seven copies take the three templates in turn: copy Id comes from template Id % 3, so
    // copy 6 is a Spark again.
    GOPool& Mixed = PoolOf("Mixed");
    std::vector<std::string> Names;
    for (std::size_t Id = 0; Id < Mixed.AvailableObjects.size(); ++Id)
    {
        Object* Copy = Mixed.AvailableObjects[Id].Get();
        Names.push_back(Copy->Name());
        EXPECT_EQ(CopyOf(Copy).PoolID, static_cast<int>(Id));
        EXPECT_EQ(CopyOf(Copy).PoolTag, "Mixed");
    }
    EXPECT_EQ(Names, (std::vector<std::string>{"Spark", "Smoke", "Flash", "Spark", "Smoke", "Flash", "Spark"}));

    // Count includes both copies that were made, while AvailableObjects holds the one that can be
    // handed out.
    GOPool& Tailless = PoolOf("Tailless");
    EXPECT_EQ(Tailless.Count(), 2);
    EXPECT_EQ(Tailless.AvailableObjects.size(), 1u) << "a copy without PoolObject is not pooled";
    const Object* Plain = Tailless.PoolTransformn->Child("Plain");
    ASSERT_NE(Plain, nullptr);
    EXPECT_TRUE(Plain->IsActiveInHierarchy());

    LogCapture Log;
    EXPECT_EQ(TheObjectPool::Get("Empty"), nullptr);
    EXPECT_EQ(TheObjectPool::Get(""), nullptr);
    EXPECT_TRUE(Log.Errors.empty());
    EXPECT_EQ(TheObjectPool::Get("Nope"), nullptr);
    EXPECT_EQ(Log.Errors, std::vector<std::string>{"Pools [ERROR] Unable to Find Pool with TAG: Nope"});
}

TEST_F(PoolTest, SharedObjectsMaterialsAndTheManagersNode)
{
    EXPECT_EQ(TheObjectPool::GetSceneObject("Light"), Manager->Find("Shared/Light")) << "the first of a name wins";
    EXPECT_EQ(TheObjectPool::GetSceneObject("Sun"), Manager->Find("Shared/Sun"));
    EXPECT_EQ(TheObjectPool::GetSceneObject("Moon"), nullptr);
    ASSERT_NE(TheObjectPool::GetMaterial(1), nullptr);
    EXPECT_EQ(TheObjectPool::GetMaterial(1)->Surface, ESurface::Grey);
    EXPECT_EQ(TheObjectPool::GetMaterial(-1), nullptr);
    EXPECT_EQ(TheObjectPool::GetMaterial(2), nullptr);
    EXPECT_EQ(TheObjectPool::GetTransform(), Manager);
}

TEST_F(PoolTest, ALimitPoolGivesNoneWhenAllAreOutUntilOneComesBack)
{
    const glm::vec3 Where(3, 4, 0);
    // A quarter turn about Z carries the Y axis (0, 1, 0) to (-1, 0, 0), the value checked below
    // within 1e-5 for rounding.
    const glm::quat Turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    Object* First = TheObjectPool::Get("Limit", Where, Turn);
    Object* Second = TheObjectPool::Get("Limit");
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    EXPECT_NE(First, Second);
    EXPECT_TRUE(First->IsActiveInHierarchy());
    EXPECT_NEAR(glm::distance(First->Position(), Where), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(First->AxisY(), glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(Second->Position(), glm::vec3(0.0f));

    LogCapture Log;
    // Both copies are out and this pool makes no more, so the answer is null; running dry is
    // normal and not logged.
    EXPECT_EQ(TheObjectPool::Get("Limit"), nullptr);
    EXPECT_TRUE(Log.Errors.empty());

    TheObjectPool::PutBack(&CopyOf(First));
    EXPECT_FALSE(First->IsActiveSelf());
    EXPECT_EQ(TheObjectPool::Get("Limit"), First) << "the returned copy is the next one out";
}

TEST_F(PoolTest, AReusePoolTakesBackTheLatestCopyAndAGrowPoolMakesMore)
{
    Object* First = TheObjectPool::Get("Reuse", glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(First, nullptr);
    // A nonzero timer makes the restart visible. The step then moves the world clock to 1/60 s, so
    // ActivationTime tells the second activation from the first, made at time 0.
    CopyOf(First).Timer = 0.7f;
    TheWorld.Step(Frame);
    Object* Again = TheObjectPool::Get("Reuse", glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(Again, First);
    EXPECT_EQ(Again->Position(), glm::vec3(2, 0, 0));
    EXPECT_TRUE(Again->IsActiveInHierarchy());
    EXPECT_EQ(CopyOf(Again).Timer, 0.0f) << "re-enabled, so its timer restarted";
    EXPECT_FLOAT_EQ(CopyOf(Again).ActivationTime, Frame);

    std::vector<int> Ids;
    for (int I = 0; I < 3; ++I)
        Ids.push_back(CopyOf(TheObjectPool::Get("Grow")).PoolID);
    EXPECT_EQ(Ids, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(PoolOf("Grow").ObjectsInUse.size(), 3u);
    EXPECT_EQ(PoolOf("Grow").Count(), 3);
}

TEST_F(PoolTest, AReusePoolWhoseCopiesWereDestroyedReportsAndGivesNone)
{
    Object* Only = TheObjectPool::Get("Reuse");
    Only->Destroy();
    TheWorld.Step(Frame);
    LogCapture Log;
    EXPECT_EQ(TheObjectPool::Get("Reuse"), nullptr);
    // Copies are numbered from 0, so the -1 is no copy's id.
    EXPECT_EQ(Log.Errors, std::vector<std::string>{"[ERROR] RemoveObjectFromUse:( Reuse -1"});
}

TEST_F(PoolTest, ACopyWithALifetimeGoesBackByItselfUnderItsPoolNode)
{
    Object* Smoke = TheObjectPool::Get("Timed", glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(Smoke, nullptr);
    Object& Elsewhere = TheWorld.Create("Elsewhere");
    Elsewhere.LocalPosition = glm::vec3(10, 0, 0);
    // The false keeps the local placement, so under Elsewhere at x = 10 the copy stands at x = 15
    // in the world. Going back to its pool node must keep the local (5, 0, 0).
    Smoke->SetParent(&Elsewhere, false);
    for (int I = 0; I < 84; ++I) // 1.4 s
        TheWorld.Step(Frame);
    EXPECT_TRUE(Smoke->IsActiveSelf());
    for (int I = 0; I < 12; ++I) // 1.6 s
        TheWorld.Step(Frame);
    EXPECT_FALSE(Smoke->IsActiveSelf());
    EXPECT_EQ(Smoke->Parent(), PoolOf("Timed").PoolTransformn.Get());
    EXPECT_EQ(Smoke->LocalPosition, glm::vec3(5, 0, 0)) << "its local placement kept, not its world position";
    EXPECT_EQ(PoolOf("Timed").AvailableObjects.size(), 1u);
}

TEST_F(PoolTest, ReturningACopyTwiceQueuesItOnce)
{
    Object* Copy = TheObjectPool::Get("Limit");
    TheObjectPool::PutBack(&CopyOf(Copy));
    // The first return left two idle copies; queueing this one again would make three entries for
    // two objects, and one object could be handed out twice.
    TheObjectPool::PutBack(&CopyOf(Copy));
    EXPECT_EQ(PoolOf("Limit").AvailableObjects.size(), 2u);
    Object* A = TheObjectPool::Get("Limit");
    Object* B = TheObjectPool::Get("Limit");
    EXPECT_NE(A, B);
}

TEST_F(PoolTest, CustomDestroyReturnsPooledCopiesAndDestroysTheRest)
{
    Object* Copy = TheObjectPool::Get("Limit");
    Ref<Object> CopyHandle(Copy);
    Object* Unit = Assets.InstantiateNow(*Assets.LoadTemplate("Pool/Plain.prefab"), nullptr);
    Ref<Object> UnitHandle(Unit);
    Ref<Object> Plain(TheWorld.Create("Plain"));

    LogCapture Log;
    CustomDestroy(Copy);
    CustomDestroy(Unit);
    CustomDestroy(Plain);
    CustomDestroy(nullptr);
    // Checked before the step, while Unit can still be dereferenced: the catalogue lets go at
    // once, the object itself goes in the step.
    EXPECT_FALSE(Assets.IsInstance(*Unit)) << "released from the catalogue";
    TheWorld.Step(Frame);
    EXPECT_TRUE(CopyHandle);
    EXPECT_FALSE(Copy->IsActiveSelf());
    EXPECT_EQ(PoolOf("Limit").AvailableObjects.size(), 2u);
    EXPECT_FALSE(UnitHandle);
    EXPECT_FALSE(Plain);
    EXPECT_TRUE(Log.Errors.empty());

    PoolDestroy(nullptr);
    EXPECT_EQ(Log.Errors, std::vector<std::string>{"[ERROR] Custom Destroy on Destroed Game Object null"});
}

TEST_F(PoolTest, ReturnsThatCannotBeTakenAreReported)
{
    LogCapture Log;
    TheObjectPool::PutBack(nullptr);
    Object* Copy = TheObjectPool::Get("Limit");
    PoolObject& Pooled = CopyOf(Copy);
    Pooled.PoolID = 9;
    TheObjectPool::PutBack(&Pooled);
    // PoolID is still 9, yet only the missing tag is reported: the pool is looked up before the id
    // is checked.
    Pooled.PoolTag = "Gone";
    TheObjectPool::PutBack(&Pooled);
    EXPECT_EQ(Log.Errors,
              (std::vector<std::string>{"[ERROR] Trying to return NULL Object to the pool!",
                                        "[ERROR] ObjectsInUse Capacity is nit proper! PoolID: 9 Capacity: 2",
                                        "Pools [ERROR] Unable to Find Pool with TAG: Gone"}));
    EXPECT_TRUE(Copy->IsActiveSelf());

    Log.Errors.clear();
    TheObjectPool::Destroy(true);
    // With the manager destroyed these static calls still answer, with null or false, and log
    // nothing; the PutBack further down is what complains.
    EXPECT_EQ(TheObjectPool::Get("Limit"), nullptr);
    EXPECT_FALSE(TheObjectPool::Has("Limit"));
    EXPECT_EQ(TheObjectPool::GetMaterial(0), nullptr);
    PoolObject Stray;
    TheObjectPool::PutBack(&Stray);
    EXPECT_EQ(Log.Errors, std::vector<std::string>{
                              "[ERROR] Trying to Put Back object to Pool -> But there is no TheObjectPool exists."});
}

TEST_F(PoolTest, ActiveStateGoesThroughThePoolForPooledCopies)
{
    Object* Copy = TheObjectPool::Get("Limit");
    // Deactivating through the pool does not return the copy: it keeps its slot, so it can be
    // switched on again.
    PoolSetActive(Copy, false);
    EXPECT_FALSE(Copy->IsActiveSelf());
    PoolSetActive(Copy, true);
    EXPECT_TRUE(Copy->IsActiveSelf());

    TheObjectPool::PutBack(&CopyOf(Copy));
    PoolSetActive(Copy, true);
    EXPECT_FALSE(Copy->IsActiveSelf()) << "an idle copy has no slot to set";

    Object& Plain = TheWorld.Create("Plain");
    PoolSetActive(&Plain, false);
    EXPECT_FALSE(Plain.IsActiveSelf());
    PoolSetActive(nullptr, true);

    Object* Placed = PoolInstantiate(TemplateRef(), "Limit", glm::vec3(0, 7, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(Placed, nullptr);
    EXPECT_EQ(Placed->Position(), glm::vec3(0, 7, 0));
}

TEST_F(PoolTest, PoolsAddedAtRunTimeAndTheirCopiesHearWhenTheyGoOutAndComeBack)
{
    TemplateRef Chime("Pool/Chime.prefab", Assets.LoadTemplate("Pool/Chime.prefab"));
    TheObjectPool& Pools = TheObjectPool::I();
    const std::size_t Listed = Pools.Pools.size();
    Pools.Add(Chime, 2, Pool::ResizePolicy::LIMIT);
    // Nothing is appended this time, because the tag taken from the template's name is already
    // listed.
    Pools.Add(Chime, 3, Pool::ResizePolicy::GROW);
    ASSERT_EQ(Pools.Pools.size(), Listed + 1) << "listed once, under the template's name";
    EXPECT_EQ(Pools.Pools.back().Tag, "Chime");
    EXPECT_FALSE(TheObjectPool::Has("Chime")) << "listing builds nothing";

    Pools.RuntimeAdd(Chime, 1, Pool::ResizePolicy::LIMIT);
    Object* Copy = TheObjectPool::Get("Chime");
    ASSERT_NE(Copy, nullptr);
    // The reference outlives CustomDestroy because a pooled copy is returned, not destroyed; that
    // is what lets Ends be read afterwards.
    const PoolListener& Ear = *Copy->Find<PoolListener>();
    EXPECT_EQ(Ear.Begins, 1);
    CustomDestroy(Copy);
    EXPECT_EQ(Ear.Ends, 1);

    PoolOf("Chime").Clear();
    TheWorld.Step(Frame);
    EXPECT_EQ(PoolOf("Chime").Count(), 0);
    EXPECT_EQ(TheObjectPool::Get("Chime"), nullptr);
}

} // namespace
