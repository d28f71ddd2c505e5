/*
 * Drives the asset catalogue frame by frame: tasks ask for prefabs and files, the world's Step
 * lets the loads happen, and the tests check when a load completes, what was built and what is
 * left after a cancellation. The coroutines at the top await requests and write into variables
 * owned by the test, which therefore have to outlive the task. Later tests cover files, release,
 * scenes and the checks on the catalogue's entries. The two tests outside the fixture write a
 * temporary content folder of their own.
 */
#include "ContentProbes.h"
#include "LogCapture.h"

#include "engine/assets/Catalogue.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{
using namespace Engine;
using namespace Testing;

constexpr float Frame = 1.0f / 60;

// Two fields, because an empty Made has two meanings: with bDone set the load returned nothing,
// without it the task is still waiting or was ended at its await.
struct Outcome
{
    Ref<Object> Made;
    bool bDone = false;
};

// The address, parent and token are taken by value because the coroutine goes on after the call
// has returned; only the outcome is a reference. If the load is cancelled, the task ends at the
// await and neither line finishes.
Task<> LoadInto(std::string InAddress, Ref<Object> InParent, CancelToken InToken, Outcome& OutOutcome)
{
    OutOutcome.Made = co_await Catalogue::Instantiate(InAddress, InParent, InToken);
    OutOutcome.bDone = true;
}

// Reporting turns a cancellation into an empty result, so the line after the await still runs and
// sets bDone.
Task<> LoadReporting(std::string InAddress, CancelToken InToken, Outcome& OutOutcome)
{
    OutOutcome.Made = co_await Catalogue::Instantiate(InAddress, {}, InToken).Reporting();
    OutOutcome.bDone = true;
}

// The place is handed over with the request, so the instance can be put there before its
// components begin; moving it after the await would be too late for them.
Task<> LoadPlaced(std::string InAddress, glm::vec3 InWhere, Outcome& OutOutcome)
{
    OutOutcome.Made = co_await Catalogue::Instantiate(InAddress).At(InWhere);
    OutOutcome.bDone = true;
}

Task<> LoadCounting(int& OutLoaded)
{
    Ref<Object> Made = co_await Catalogue::Instantiate("Test/Hidden.prefab");
    OutLoaded += Made ? 1 : 0;
}

/// Starts in the task phase of the next frame, then loads one after the other.
Task<> LoadChain(int InCount, int& OutLoaded)
{
    co_await NextFrame();
    // The next load is asked for only once the one before has completed, so the chain gets through
    // several in a frame only if a request made during the task phase is served in that same
    // phase.
    for (int I = 0; I < InCount; ++I)
        co_await LoadCounting(OutLoaded);
}

/// Wakes in the next task phase after the catalogue has done its loads, notes whether an instance named InName
/// was built, and runs InAction.
Task<> AfterLoads(World& InWorld, std::string InName, bool& bOutSawInstance, std::function<void()> InAction)
{
    co_await NextFrame();
    bOutSawInstance = InWorld.Find(InName) != nullptr;
    InAction();
}

class StartProbe : public Component
{
public:
    // Called without a check, so it has to be set before the first frame; an empty function would
    // throw.
    std::function<void()> OnStarted;

protected:
    void OnStart() override { OnStarted(); }
};

// Loads from a routine of the component instead of a free task, so the wait ends when its object
// is deactivated.
class Requester : public Component
{
public:
    Outcome Result;
    Routine LoadWhileActive(std::string InAddress)
    {
        Result.Made = co_await Catalogue::Instantiate(InAddress);
        Result.bDone = true;
    }
};

class CatalogueTest : public ::testing::Test
{
protected:
    // Runs after the members below are built: the catalogue is installed first, and the component
    // types are registered in time for the first template that names them.
    void SetUp() override { RegisterContentProbes(); }

    std::vector<std::string> RootNames() const
    {
        std::vector<std::string> Names;
        for (const Object* Root : TheWorld.Roots())
            Names.push_back(Root->Name());
        return Names;
    }

    World TheWorld;
    // Declared after the world, because installing needs it.
    Catalogue& Assets = Catalogue::Install(TheWorld, ContentFolder());
};

TEST_F(CatalogueTest, ALoadCompletesInTheTaskPhaseAfterTheFramesStarts)
{
    Outcome Result;
    // Starts out true, so the check below also fails if the start callback never ran.
    bool bDoneAtStart = true;
    TheWorld.Create("Watch").Add<StartProbe>().OnStarted = [&] { bDoneAtStart = Result.bDone; };
    Object& Parent = TheWorld.Create("Parent");

    Task<> Load = LoadInto("Test/Derived.prefab", Parent, {}, Result);
    EXPECT_FALSE(Result.bDone) << "never inside the call that asks for it";
    EXPECT_EQ(Parent.Child("Captain"), nullptr);

    TheWorld.Step(Frame);
    EXPECT_FALSE(bDoneAtStart) << "not before the frame's starts";
    ASSERT_TRUE(Result.bDone);
    ASSERT_TRUE(Result.Made);
    EXPECT_EQ(Result.Made->Parent(), &Parent);
    EXPECT_TRUE(Result.Made->IsActiveInHierarchy());
    EXPECT_TRUE(Result.Made->Find<Beacon>()->bSawGlow);
    EXPECT_TRUE(Assets.IsInstance(*Result.Made));
}

TEST_F(CatalogueTest, APlacedInstanceIsFirstEnabledWhereItWasAskedFor)
{
    Outcome Placed;
    Outcome Plain;
    const glm::vec3 Where(5.0f, -7.0f, 0.0f);
    Task<> First = LoadPlaced("Test/Derived.prefab", Where, Placed);
    // The same prefab without a place, as a control: it shows that the position seen by the first
    // one's component came from the request and not from the prefab.
    Task<> Second = LoadInto("Test/Derived.prefab", {}, {}, Plain);
    TheWorld.Step(Frame);
    ASSERT_TRUE(Placed.Made);
    ASSERT_TRUE(Plain.Made);
    EXPECT_EQ(Placed.Made->Position(), Where);
    EXPECT_EQ(Placed.Made->Find<Beacon>()->SawPosition, Where) << "already there when its components began";
    EXPECT_NE(Plain.Made->Find<Beacon>()->SawPosition, Where);
}

TEST_F(CatalogueTest, LoadsAskedForInTheTaskPhaseCompleteInItUpToTheLimit)
{
    const int Limit = Catalogue::LoadsPerFrame;
    int Chained = 0;
    // The first step takes the chain up to the limit and the second brings the 3 loads left over.
    Task<> Chain = LoadChain(Limit + 3, Chained);
    TheWorld.Step(Frame);
    EXPECT_EQ(Chained, Limit) << "each load of the chain was asked for in the task phase and completed in it";
    TheWorld.Step(Frame);
    EXPECT_EQ(Chained, Limit + 3);

    // Now all are asked for at once from outside a frame; the same limit holds, and the 8 beyond
    // it wait for the next frame.
    const int Asked = Limit + 8;
    int Loaded = 0;
    std::vector<Task<>> Loads;
    Loads.reserve(Asked);
    for (int I = 0; I < Asked; ++I)
        Loads.push_back(LoadCounting(Loaded));
    TheWorld.Step(Frame);
    EXPECT_EQ(Loaded, Limit);
    TheWorld.Step(Frame);
    EXPECT_EQ(Loaded, Asked);
}

TEST(CatalogueBudgetTest, AFrameStartsNoLoadOnceItHasReadItsShareOfBytes)
{
    const std::filesystem::path Top =
        std::filesystem::temp_directory_path() / ("kelvarn-catalogue-budget-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Top);
    std::filesystem::create_directories(Top);
    std::ofstream(Top / "catalogue.json") << R"({"Big/A": "A.json", "Big/B": "B.json", "Small/C": "C.json",
                                                 "Small/D": "D.json"})";
    // A name makes a template as long as it likes: two of a frame's share each, and two of a few bytes.
    const std::string Long(Catalogue::BytesPerFrame * 2 / 3, 'x');
    for (const char* Name : {"A", "B"})
        std::ofstream(Top / (std::string(Name) + ".json")) << R"({"Name": ")" << Long << R"("})";
    for (const char* Name : {"C", "D"})
        std::ofstream(Top / (std::string(Name) + ".json")) << R"({"Name": ")" << Name << R"("})";

    World W;
    Catalogue::Install(W, Top);
    // Sized before any load starts, because the tasks keep references to the elements; growing the
    // vector later would leave them dangling.
    std::vector<Outcome> Results(4);
    std::vector<Task<>> Loads;
    // Served in this order: C reads a few bytes, A brings the total to about 2/3 of the share, and
    // B may still start but takes it to about 4/3. D then has to wait, though it is tiny.
    for (const char* Address : {"Small/C", "Big/A", "Big/B", "Small/D"})
        Loads.push_back(LoadInto(Address, {}, {}, Results[Loads.size()]));
    const auto Done = [&]
    {
        std::vector<bool> Each;
        Each.reserve(Results.size());
        for (const Outcome& R : Results)
            Each.push_back(R.bDone && R.Made);
        return Each;
    };
    W.Step(Frame);
    EXPECT_EQ(Done(), (std::vector<bool>{true, true, true, false})) << "the load that crosses the share ends it";
    W.Step(Frame);
    EXPECT_EQ(Done(), (std::vector<bool>{true, true, true, true}));
    std::filesystem::remove_all(Top);
}

TEST_F(CatalogueTest, ACancelledLoadEndsItsTaskAndDropsWhatWasLoaded)
{
    const std::size_t Before = TheWorld.ObjectCount();
    {
        CancelSource Source;
        Outcome Result;
        Task<> Load = LoadInto("Test/Derived.prefab", {}, Source.Token(), Result);
        // Cancelled before any frame has run, so the task never gets past its await.
        Source.Cancel();
        TheWorld.Step(Frame);
        EXPECT_FALSE(Result.bDone);
    }
    for (bool bReporting : {false, true})
    {
        // The instance is built, then its token is cancelled before the awaiting task resumes.
        CancelSource Source;
        // Shows that the instance did exist for a moment; without it the checks below would also
        // pass if nothing had been built at all.
        bool bBuilt = false;
        Task<> Cancel = AfterLoads(TheWorld, "Captain", bBuilt, [&] { Source.Cancel(); });
        Outcome Result;
        Task<> Load = bReporting ? LoadReporting("Test/Derived.prefab", Source.Token(), Result)
                                 : LoadInto("Test/Derived.prefab", {}, Source.Token(), Result);
        TheWorld.Step(Frame);
        EXPECT_TRUE(bBuilt);
        EXPECT_EQ(Result.bDone, bReporting) << "a reporting load returns, a plain one ends its task";
        EXPECT_FALSE(Result.Made);
        // The instance built during this step is gone by the end of the same step, with all its
        // children.
        EXPECT_EQ(TheWorld.ObjectCount(), Before);
    }
    // No cancelled task may stay behind in the world's list of waiting ones.
    EXPECT_EQ(TheWorld.Tasks().WaitingCount(), 0u);
}

TEST_F(CatalogueTest, TheEndOfTheAwaitingTaskDropsWhatWasLoaded)
{
    const std::size_t Before = TheWorld.ObjectCount();
    Object& Owner = TheWorld.Create("Owner");
    Requester& Asker = Owner.Add<Requester>();
    bool bBuilt = false;
    // The owner goes inactive after the instance is built and before the routine resumes, so
    // nobody is left to receive it.
    Task<> Stop = AfterLoads(TheWorld, "Captain", bBuilt, [&] { Owner.SetActive(false); });
    Routine Load = Asker.LoadWhileActive("Test/Derived.prefab");
    TheWorld.Step(Frame);
    EXPECT_TRUE(bBuilt);
    EXPECT_FALSE(Asker.Result.bDone);
    EXPECT_EQ(TheWorld.Find("Captain"), nullptr);
    // The one object more is Owner itself, which is inactive but still there.
    EXPECT_EQ(TheWorld.ObjectCount(), Before + 1);

    // Under a parent that is gone by the time of the load: nothing is built.
    Ref<Object> Gone(TheWorld.Create("Gone"));
    Gone->Destroy();
    TheWorld.Step(Frame);
    Outcome Result;
    // A reference to a destroyed object is not the same as none: with {} the instance goes to the
    // top level, while here the load returns empty. The task still runs to its end.
    Task<> Orphan = LoadInto("Test/Derived.prefab", Gone, {}, Result);
    TheWorld.Step(Frame);
    EXPECT_TRUE(Result.bDone);
    EXPECT_FALSE(Result.Made);
    EXPECT_EQ(TheWorld.ObjectCount(), Before + 1);
}

TEST_F(CatalogueTest, FilesLoadByAddressAsBytes)
{
    std::shared_ptr<const AssetFile> Icon;
    // The lambda captures nothing and takes the address by value, so the coroutine holds all it
    // needs after the call has returned.
    auto Read = [](std::string InAddress, std::shared_ptr<const AssetFile>& OutFile) -> Task<>
    { OutFile = co_await Catalogue::Load(InAddress); };
    Task<> Load = Read("Test/Icon.svg", Icon);
    EXPECT_EQ(Icon, nullptr);
    TheWorld.Step(Frame);
    ASSERT_NE(Icon, nullptr);
    EXPECT_EQ(Icon->Address, "Test/Icon.svg");
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the bytes begin with the tag.
    EXPECT_EQ(Icon->Bytes.rfind("<svg", 0), 0u);

    LogCapture Log;
    // Starts with a file in it, so the null below shows that the failed load did write its result.
    std::shared_ptr<const AssetFile> Missing = Icon;
    Task<> Fail = Read("Test/Nowhere.svg", Missing);
    TheWorld.Step(Frame);
    EXPECT_EQ(Missing, nullptr);
    EXPECT_EQ(Log.Errors, std::vector<std::string>{"catalogue.json: no asset at the address \"Test/Nowhere.svg\""});
}

TEST_F(CatalogueTest, ReleaseForgetsAnInstanceAndDestroysIt)
{
    // Builds in the call itself, without a task or a step; the null parent puts the instance at
    // the top level.
    Object* Made = Assets.InstantiateNow(*Assets.LoadTemplate("Test/Base.prefab"), nullptr);
    ASSERT_NE(Made, nullptr);
    Ref<Object> Handle(Made);
    EXPECT_TRUE(Assets.IsInstance(*Made));
    EXPECT_TRUE(Assets.Release(*Made));
    EXPECT_FALSE(Assets.IsInstance(*Made));
    EXPECT_TRUE(Handle) << "destroyed at the end of the frame";
    TheWorld.Step(Frame);
    EXPECT_FALSE(Handle);

    Object& Plain = TheWorld.Create("Plain");
    Ref<Object> PlainHandle(Plain);
    // False says that the object was not an instance of the catalogue; it is destroyed all the
    // same, as the next step shows.
    EXPECT_FALSE(Assets.Release(Plain));
    TheWorld.Step(Frame);
    EXPECT_FALSE(PlainHandle);
}

TEST_F(CatalogueTest, ASceneIsATemplateWhoseChildrenBecomeTheTopLevelObjects)
{
    TheWorld.Create("Kept").KeepAcrossScenes();
    Ref<Object> Dropped(TheWorld.Create("Dropped"));
    TheWorld.LoadScene("Test/Level.scene");
    TheWorld.Step(Frame);
    EXPECT_FALSE(Dropped);
    // The template's root does not appear itself: its children stand at the top level in their
    // order, after the object that was kept.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Kept", "Camera", "Hero", "Marker"}));

    Object* Hero = TheWorld.Find("Hero");
    ASSERT_NE(Hero, nullptr);
    EXPECT_EQ(Hero->LocalPosition, glm::vec3(5, 0, 0));
    const Beacon* HeroLight = Hero->Find<Beacon>();
    EXPECT_EQ(HeroLight->Label, "hero");
    EXPECT_EQ(HeroLight->Glow.Get(), Hero->Find("Body/Glow")) << "the base's paths start at the object it made";
    const Beacon* Marker = TheWorld.Find("Marker")->Find<Beacon>();
    EXPECT_TRUE(Marker->bSawGlow) << "a path from the scene's root, resolved before the first callback";
    EXPECT_EQ(Marker->SawTally, 1);
    EXPECT_EQ(Marker->Glow.Get(), TheWorld.Find("Hero/Body/Glow"));

    Ref<Object> OldHero(Hero);
    // Loading the same scene again builds it anew: the old hero is gone, and the names appear
    // once, not twice.
    TheWorld.LoadScene("Test/Level.scene");
    TheWorld.Step(Frame);
    EXPECT_FALSE(OldHero);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Kept", "Camera", "Hero", "Marker"}));

    LogCapture Log;
    TheWorld.LoadScene("Bad/ComponentsOnScene.scene");
    TheWorld.Step(Frame);
    // The old scene's objects are gone although the new one failed, so only the kept object is
    // left.
    EXPECT_EQ(RootNames(), std::vector<std::string>{"Kept"});
    // First the reason with its path in the file, then the scene that could not be loaded.
    EXPECT_EQ(Log.Errors, (std::vector<std::string>{"bad/ComponentsOnScene.json: /Components: a scene's root holds "
                                                    "no components",
                                                    "Unable to load the scene Bad/ComponentsOnScene.scene"}));
}

TEST(CatalogueFolderTest, TheAssetsFolderIsFoundAboveTheProgramAndEntriesStayInsideIt)
{
    const std::filesystem::path Top =
        std::filesystem::temp_directory_path() / ("kelvarn-catalogue-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Top);
    std::filesystem::create_directories(Top / "assets");
    std::filesystem::create_directories(Top / "build" / "release" / "bin");
    // One entry to keep and three to refuse: a path that climbs out of the folder, an absolute
    // path and a value that is not a text.
    std::ofstream(Top / "assets" / "catalogue.json")
        << R"({"Good": "good.json", "Escape": "../secret.json", "Rooted": "/etc/passwd", "Number": 3})";

    // The search starts three levels below Top and goes upwards until a folder holds assets.
    const std::optional<std::filesystem::path> Found = Catalogue::FindFolder(Top / "build" / "release" / "bin");
    ASSERT_TRUE(Found);
    EXPECT_EQ(*Found, Top / "assets");

    World W;
    // Set up before the catalogue is installed, since the entries are checked and reported during
    // that call.
    LogCapture Log;
    Catalogue& Assets = Catalogue::Install(W, *Found);
    EXPECT_TRUE(Assets.Has("Good"));
    EXPECT_FALSE(Assets.Has("Escape"));
    EXPECT_FALSE(Assets.Has("Rooted"));
    // A bad entry is dropped on its own and does not spoil the others. The errors come in the
    // order of the entries in the file, not sorted by key.
    EXPECT_EQ(Log.Errors, (std::vector<std::string>{
                              "catalogue.json: /Escape: the file must be a relative path inside the assets folder",
                              "catalogue.json: /Rooted: the file must be a relative path inside the assets folder",
                              "catalogue.json: /Number: expected a text, found number"}));
    std::filesystem::remove_all(Top);
}

} // namespace
