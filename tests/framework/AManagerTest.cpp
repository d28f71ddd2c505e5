/*
 * Checks the life of singleton managers: made on first use, initialised, announced through an
 * event, and removed by destruction or a scene load. Two small managers count their Init calls in
 * statics, one going with its scene and the other kept across loads. The fixture resets those
 * counts and listens to the event for each test, since statics outlive the world that a test owns.
 */
#include "LogCapture.h"

#include "engine/assets/Catalogue.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/core/AManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using Testing::LogCapture;

constexpr float Frame = 1.0f / 60;

class CountingManager : public Tamblo::AManager<CountingManager>
{
public:
    inline static int Inits = 0;
    inline static bool bExistedDuringInit = false;
    int Level = 0;

protected:
    void Init() override
    {
        ++Inits;
        // Init asks Exist about its own instance, which shows whether the manager is registered
        // before or after Init runs.
        bExistedDuringInit = Exist();
    }
};

class KeptManager : public Tamblo::AManager<KeptManager>
{
public:
    inline static int Inits = 0;
    // Asks for the manager's object to be kept when a scene is loaded; CountingManager leaves this
    // at its default.
    bool DontDOnLoad() const override { return true; }

protected:
    void Init() override { ++Inits; }
};

class AManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered by name so that a scene file can hold this manager.
        ComponentTypes::Register<KeptManager>("KeptManager");
        CountingManager::Inits = 0;
        KeptManager::Inits = 0;
        Listener = CountingManager::EventInitComplete.Add(nullptr, [this] { ++Raised; });
    }
    // The event is static and the listener captures this fixture, so leaving it in place would
    // call into a destroyed object in a later test.
    void TearDown() override { CountingManager::EventInitComplete.RemoveById(Listener); }

    World TheWorld;
    int Raised = 0;
    int Listener = 0;
};

TEST_F(AManagerTest, IMakesOneInstanceOnANewObjectAndExistNeverDoes)
{
    EXPECT_FALSE(CountingManager::Exist());
    EXPECT_EQ(TheWorld.ObjectCount(), 0u) << "Exist makes nothing";

    CountingManager& First = CountingManager::I();
    EXPECT_TRUE(CountingManager::Exist());
    EXPECT_EQ(First.Owner().Name(), "CountingManager");
    EXPECT_EQ(First.Owner().Parent(), nullptr);
    EXPECT_TRUE(First.bInitialized);
    EXPECT_EQ(CountingManager::Inits, 1);
    EXPECT_FALSE(CountingManager::bExistedDuringInit) << "registered only after Init";
    EXPECT_EQ(Raised, 1);
    EXPECT_EQ(&CountingManager::I(), &First);
    EXPECT_EQ(CountingManager::Inits, 1);

    First.Level = 4;
    // Destroying the object directly leaves the manager registered until the step ends the frame,
    // unlike CountingManager::Destroy(false), which forgets it at once.
    First.Owner().Destroy();
    EXPECT_TRUE(CountingManager::Exist()) << "its object works until the end of the frame";
    TheWorld.Step(Frame);
    EXPECT_FALSE(CountingManager::Exist());
    CountingManager& Second = CountingManager::I();
    EXPECT_EQ(Second.Level, 0) << "a fresh one with its defaults";
    EXPECT_EQ(CountingManager::Inits, 2);
    EXPECT_EQ(Raised, 2) << "the listener hears every later instance";
}

TEST_F(AManagerTest, AKeptManagerSurvivesSceneLoadsAndADuplicateInTheSceneRemovesItself)
{
    Catalogue::Install(TheWorld, KELVARN_TEST_CONTENT);
    CountingManager::I();
    KeptManager& Kept = KeptManager::I();
    EXPECT_TRUE(Kept.Owner().IsKeptAcrossScenes());

    // Capture starts before the load, so the duplicate's message is recorded, and the comparison
    // below demands exactly that one error.
    LogCapture Log;
    TheWorld.LoadScene("Test/Managers.scene");
    TheWorld.Step(Frame);
    EXPECT_FALSE(CountingManager::Exist()) << "went with the old scene";
    ASSERT_TRUE(KeptManager::Exist());
    EXPECT_EQ(&KeptManager::I(), &Kept);
    EXPECT_EQ(KeptManager::Inits, 1) << "the duplicate did not initialise";
    EXPECT_EQ(Log.Errors, std::vector<std::string>{"Two singletons at a time! [KeptManager]"});
    // The duplicate's object is looked up after this second step, while After shows that the
    // scene's other content was made.
    TheWorld.Step(Frame);
    EXPECT_EQ(TheWorld.Find("SecondKept"), nullptr) << "the duplicate's object is gone";
    EXPECT_NE(TheWorld.Find("After"), nullptr);
}

TEST_F(AManagerTest, DestroyRemovesTheInstanceNowOrAtTheEndOfTheFrame)
{
    // With no instance this does nothing, and above all does not create one just to destroy it.
    CountingManager::Destroy(false);
    EXPECT_FALSE(CountingManager::Exist());

    // I() makes the manager here, and the Ref tests false once its object is gone. That separates
    // the two stages: the manager is forgotten first, the object goes with the next step.
    Ref<Object> Later(CountingManager::I().Owner());
    CountingManager::Destroy(false);
    EXPECT_FALSE(CountingManager::Exist()) << "forgotten at once";
    EXPECT_TRUE(Later);
    TheWorld.Step(Frame);
    EXPECT_FALSE(Later);

    Ref<Object> Now(CountingManager::I().Owner());
    // Passing true removes the object within the call, so no step is needed before the checks.
    CountingManager::Destroy(true);
    EXPECT_FALSE(Now);
    EXPECT_FALSE(CountingManager::Exist());
}

} // namespace
