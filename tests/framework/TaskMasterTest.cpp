/*
 * Runs the daily tasks from their configuration to the claimed reward. TaskConfigSO turns
 * prototypes into FTask records, ATaskMaster keeps the day's set in SaveData and gets trackers for
 * its open tasks from the factory, and a tracker writes event counts into the very record that is
 * saved. Claimed task rewards move an AProgress road with levels and rewards of its own. The tests
 * raise plain events in place of gameplay, and use Restart and the wall clock to see what outlives
 * a session or a day. After a Restart, StartTasks has to run again.
 */
#include "MetaWorld.h"

#include "framework/meta/AProgress.h"
#include "framework/meta/ATaskMaster.h"
#include "framework/meta/ProgressConfigSO.h"
#include "framework/meta/TaskConfigSO.h"
#include "framework/persistence/Persistence.h"

#include <set>

namespace
{
using namespace Tamblo;
using EState = FTask::EState;
using EDifficulty = FTask::EDifficulty;

/// The game events that the test trackers count.
struct GameEvents
{
    Engine::Event<int> FightsWon;
    Engine::Event<int> SquadsMerged;
};

// Adds each count raised by one event to its task. Remove has to name the same object and method
// as Add, or the listener would stay behind after the tracker is gone.
class CountingTracker : public ATaskImplementation
{
public:
    CountingTracker(std::shared_ptr<FTask> InTask, Engine::Event<int>& InSource)
        : ATaskImplementation(std::move(InTask)), Source(InSource)
    {
    }

    void ToggleSubscrptionToEvents(bool bInSubscribe) override
    {
        if (bInSubscribe)
            Source.Add(this, &CountingTracker::OnCounted);
        else
            Source.Remove(this, &CountingTracker::OnCounted);
    }

private:
    void OnCounted(int InCount) { UpdateProgress(InCount); }

    Engine::Event<int>& Source;
};

class TrackerFactory : public TaskImplementationFactory
{
public:
    explicit TrackerFactory(GameEvents& InEvents) : Events(InEvents) {}

    // ImplUID, not UID, picks the event, so several prototypes could share one kind of tracker. An
    // id without a tracker yields null.
    std::unique_ptr<ATaskImplementation> GetImplementation(const std::shared_ptr<FTask>& InTask) override
    {
        ++Made;
        if (InTask->ImplUID == "FightsWon")
            return std::make_unique<CountingTracker>(std::move(InTask), Events.FightsWon);
        if (InTask->ImplUID == "SquadsMerged")
            return std::make_unique<CountingTracker>(std::move(InTask), Events.SquadsMerged);
        return nullptr;
    }

    int Made = 0;

private:
    GameEvents& Events;
};

// In a prototype the two amounts of an Item are a range to draw from, with the upper end left out.
// One above the lower end leaves a single value, 10 to 11 giving 10 each time, so the results can
// be foretold. In a generated task's progress the same fields hold the count so far and the count
// required.
FTask Prototype(int InRequirement, int InReward)
{
    FTask Made;
    Made.UID = "WIN_FIGHTS";
    Made.ImplUID = "FightsWon";
    Made.State = EState::NEW;
    Made.Progress = Item("Task", "WIN_FIGHTS", InRequirement, InRequirement + 1);
    Made.Reward = Item("Resource", "POINTS", InReward, InReward + 1);
    return Made;
}

class TaskMasterTest : public TambloTest::MetaWorld
{
protected:
    /// The task master as content places it, started by the game with its trackers.
    ATaskMaster& StartTasks()
    {
        ATaskMaster& Tasks = *Place("Meta/TaskMaster.prefab").Find<ATaskMaster>();
        // Added before BeginPlay so that no progress of the started trackers is missed.
        Tasks.EventTaskProgress.Add(nullptr, [this](const FTask& InTask) { Relayed.push_back(InTask.Index); });
        Tasks.BeginPlay(Factory);
        return Tasks;
    }

    static FTask& TaskAt(ATaskMaster& InTasks, std::size_t InPlace) { return *InTasks.SaveData->Data.at(InPlace); }

    GameEvents Events;
    // Declared after Events, because its initializer binds a reference to them.
    std::shared_ptr<TrackerFactory> Factory = std::make_shared<TrackerFactory>(Events);
    std::vector<int> Relayed;
};

TEST_F(TaskMasterTest, AGeneratedTaskScalesItsRangesByDifficultyRoundedHalfToEvenAndNeverBelowOne)
{
    TaskConfigSO Config;
    // One pair for each difficulty from EASY up, the requirement's factor first and the reward's
    // second. HARD has no pair here.
    Config.DifficultyMultipliers = {{1.5f, 2.0f}, {0.25f, 0.1f}};
    // With 1.5, 11 gives 16.5 and goes to the even 16, while 1 gives 1.5 and goes to 2. With 0.25,
    // 2 gives 0.5, which rounds to 0 and is raised to 1; the MEDIUM reward, 5 times 0.1, ends at 1
    // the same way. Without a pair, 9 still comes out as 1.
    const struct
    {
        int Requirement;
        EDifficulty Difficulty;
        int Required;
        int Reward;
    } Cases[] = {{10, EDifficulty::EASY, 15, 10}, {11, EDifficulty::EASY, 16, 10}, {12, EDifficulty::EASY, 18, 10},
                 {1, EDifficulty::EASY, 2, 10},   {0, EDifficulty::EASY, 1, 10},   {-4, EDifficulty::EASY, 1, 10},
                 {2, EDifficulty::MEDIUM, 1, 1},  {6, EDifficulty::MEDIUM, 2, 1},  {9, EDifficulty::HARD, 1, 1}};
    for (const auto& Case : Cases)
    {
        const FTask Proto = Prototype(Case.Requirement, 5);
        const std::shared_ptr<FTask> Made = Config.GenerateNewFromProto(&Proto, Case.Difficulty, 4);
        ASSERT_TRUE(Made);
        EXPECT_EQ(*Made->Progress, Item("Task", "WIN_FIGHTS", 0, Case.Required)) << Case.Requirement;
        EXPECT_EQ(Made->Reward, Item("Resource", "POINTS", Case.Reward, Case.Reward)) << Case.Requirement;
        EXPECT_EQ(Made->State, EState::NEW);
        EXPECT_EQ(Made->Difficulty, Case.Difficulty);
        EXPECT_EQ(Made->Index, 4);
        EXPECT_EQ(Made->ImplUID, "FightsWon");
    }

    FTask Ranged = Prototype(10, 5);
    Ranged.Progress->MaxAmount = 20;
    // Each draw is multiplied by 1.5: 10 gives 15, 13 gives 19.5 and so 20, 19 gives 28.5 and so
    // 28. A drawn 20 would show up as 30.
    const std::set<int> Possible = {15, 16, 18, 20, 21, 22, 24, 26, 27, 28};
    std::set<int> Seen;
    for (int Draw = 0; Draw < 300; ++Draw)
        Seen.insert(Config.GenerateNewFromProto(&Ranged, EDifficulty::EASY, 0)->Progress->MaxAmount);
    EXPECT_EQ(Seen, Possible) << "10 to 19 drawn, 20 never";

    EXPECT_FALSE(Config.GenerateNewFromProto(nullptr, EDifficulty::EASY, 0));
    EXPECT_EQ(ErrorsWith("Unable to generate task!"), 1);
}

TEST_F(TaskMasterTest, TheConfigurationTablesItsPrototypesWhenRead)
{
    const AssetRef<TaskConfigSO> Duplicated = AssetRef<TaskConfigSO>::Load("Meta/TasksDuplicated.asset");
    ASSERT_TRUE(Duplicated);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Duplicated Tasks! WIN"});
    ASSERT_NE(Duplicated->Get("WIN"), nullptr);
    EXPECT_EQ(Duplicated->Get("WIN")->Progress->Amount, 1) << "the first one stays";
    EXPECT_NE(Duplicated->Get("RETIRED"), nullptr) << "tabled, though never offered";
    EXPECT_EQ(Duplicated->Get(""), nullptr);
    // AvailableTasks is a list beside the table: the table drops the second WIN, the list keeps
    // it.
    ASSERT_EQ(Duplicated->AvailableTasks.size(), 2u);
    EXPECT_EQ(Duplicated->AvailableTasks[1].Progress->Amount, 7) << "a duplicate can still be drawn";

    const AssetRef<TaskConfigSO> Empty = AssetRef<TaskConfigSO>::Load("Meta/TasksEmpty.asset");
    ASSERT_TRUE(Empty);
    EXPECT_EQ(ErrorsWith("Tasks config is empty!"), 1);
    EXPECT_FALSE(Empty->GenerateNewTasks());
    EXPECT_EQ(ErrorsWith("Unable to generate new tasks!"), 1);
    EXPECT_FALSE(Empty->GenerateByDifficulty("WIN", EDifficulty::EASY, 0));
    EXPECT_TRUE(Empty->GenerateForNewUser().empty());
}

TEST_F(TaskMasterTest, TheLevelOfAProgressIsTheLastLevelItReaches)
{
    const AssetRef<ProgressConfigSO> Road = AssetRef<ProgressConfigSO>::Load("Meta/TaskRoad.asset");
    ASSERT_TRUE(Road);
    ProgressConfigSO Late;
    // The first level starts at 50, so a progress of 10 is below both levels and gives -1 with 50
    // as the next goal.
    Late.Levels = {{50, {}}, {80, {}}};
    const ProgressConfigSO None;
    const struct
    {
        const ProgressConfigSO& Config;
        int Progress;
        int Level;
        int Current;
        // A level starts on its own value, so 100 is already level 1. Where no level follows,
        // 999999999 is given as the next goal, both on the last level and with no levels at all.
        int Next;
    } Cases[] = {{*Road, 0, 0, 0, 100},           {*Road, 99, 0, 0, 100}, {*Road, 100, 1, 100, 250},
                 {*Road, 400, 2, 250, 999999999}, {Late, 10, -1, 0, 50},  {None, 10, -1, 0, 999999999}};
    for (const auto& Case : Cases)
    {
        int Current = -7;
        int Next = -7;
        EXPECT_EQ(Case.Config.GetLevel(Case.Progress, Current, Next), Case.Level) << Case.Progress;
        EXPECT_EQ(Current, Case.Current) << Case.Progress;
        EXPECT_EQ(Next, Case.Next) << Case.Progress;
    }
    EXPECT_EQ(Road->GetExpValesForLevel(1), glm::ivec2(100, 250));
    EXPECT_FALSE(Road->GetExpValesForLevel(2)) << "the last level has no next";
    EXPECT_FALSE(Road->GetExpValesForLevel(-1));
}

TEST_F(TaskMasterTest, ADaysTasksAreCountedClaimedAndKeptUntilTheNextUtcDay)
{
    // Nothing is stored yet, so the set comes from the first pack for a new user rather than from
    // the daily difficulties.
    ATaskMaster& Tasks = StartTasks();
    ASSERT_EQ(Tasks.SaveData->Data.size(), 3u);
    EXPECT_EQ(TaskAt(Tasks, 0).UID, "MERGE_SQUADS");
    EXPECT_EQ(TaskAt(Tasks, 1).UID, "WIN_FIGHTS");
    EXPECT_NE(TaskAt(Tasks, 2).UID, "WATCH_ADS") << "an unknown id of the first pack draws an offered prototype";
    for (int Place = 0; Place < 3; ++Place)
    {
        const FTask& Task = TaskAt(Tasks, static_cast<std::size_t>(Place));
        EXPECT_EQ(Task.Index, Place);
        EXPECT_EQ(Task.Difficulty, EDifficulty::EASY);
        EXPECT_EQ(Task.State, EState::NEW);
    }
    EXPECT_EQ(TaskAt(Tasks, 1).Progress->MaxAmount, 2);
    EXPECT_EQ(TaskAt(Tasks, 1).Reward.Amount, 60);
    EXPECT_EQ(Tasks.SaveData->Created, Engine::DateTime::UtcNow());
    EXPECT_FALSE(Prefs->Has("TaskMasterSaveKey_cr")) << "a new set is written at the next save";
    EXPECT_EQ(Tasks.ActiveTasks.size(), 3u);

    Events.FightsWon.Raise(1);
    Events.FightsWon.Raise(1);
    EXPECT_EQ(TaskAt(Tasks, 1).State, EState::COMPLETE);
    // A search, not a full comparison: the drawn task in slot 2 may count fights too and add its
    // own index.
    EXPECT_NE(std::find(Relayed.begin(), Relayed.end(), 1), Relayed.end());
    // The claim alone takes the task to REWARD_CLAIMED, adds its 60 points to the road and writes
    // the save.
    const std::optional<Item> Reward = Tasks.ClaimReward(1);
    EXPECT_EQ(Reward, Item("Resource", "POINTS", 60, 60));
    EXPECT_EQ(TaskAt(Tasks, 1).State, EState::REWARD_CLAIMED);
    EXPECT_EQ(Tasks.SaveData->RewardRoad->CurrentAmount, 60) << "the reward moves the task road";
    EXPECT_TRUE(Prefs->Has("TaskMasterSaveKey_cr"));

    // The three refused claims cover a task still open, one already paid and a slot that does not
    // exist; each returns empty and logs its own reason.
    EXPECT_FALSE(Tasks.ClaimReward(0));
    EXPECT_EQ(ErrorsWith("Unable to get reward! Wrong state: NEW [Tasks]"), 1);
    EXPECT_FALSE(Tasks.ClaimReward(1));
    EXPECT_EQ(ErrorsWith("Unable to get reward! Wrong state: REWARD_CLAIMED"), 1);
    EXPECT_FALSE(Tasks.ClaimReward(7));
    EXPECT_EQ(ErrorsWith("Unable to claim reward on task Index: 7"), 1);
    Events.FightsWon.Raise(1);
    EXPECT_EQ(TaskAt(Tasks, 1).Progress->Amount, 2) << "a claimed task counts no more";
    Events.SquadsMerged.Raise(3);
    Tasks.Save();
    const std::string FirstSet = Engine::ToJsonText(*Tasks.SaveData);

    Restart();
    ATaskMaster& Again = StartTasks();
    EXPECT_EQ(Engine::ToJsonText(*Again.SaveData), FirstSet) << "the same UTC day keeps the set";
    EXPECT_EQ(TaskAt(Again, 0).Progress->Amount, 3);
    ASSERT_FALSE(Again.ActiveTasks.empty());
    for (const std::unique_ptr<ATaskImplementation>& Tracker : Again.ActiveTasks)
    {
        EXPECT_EQ(Tracker->CurrentTaskState->State, EState::NEW) << "trackers only for open tasks";
        // Matched through Index, because finished tasks have no tracker and a place in ActiveTasks
        // need not be the slot. Comparing pointers proves that both share one record; counts made
        // on a copy would not reach the save.
        EXPECT_EQ(Tracker->CurrentTaskState,
                  Again.SaveData->Data[static_cast<std::size_t>(Tracker->CurrentTaskState->Index)])
            << "a tracker counts on the saved record itself";
    }
    EXPECT_EQ(Again.SaveData->RewardRoad->CurrentAmount, 60);

    // The clock stood at noon, so only twelve hours pass: the date decides, not the age of the
    // set.
    Wall->Advance(12 * 3600.0); // 00:00 UTC the next day
    Restart();
    ATaskMaster& NextDay = StartTasks();
    ASSERT_EQ(NextDay.SaveData->Data.size(), 3u);
    const EDifficulty Blueprint[] = {EDifficulty::EASY, EDifficulty::MEDIUM, EDifficulty::VERY_HARD};
    for (int Place = 0; Place < 3; ++Place)
    {
        const FTask& Task = TaskAt(NextDay, static_cast<std::size_t>(Place));
        EXPECT_EQ(Task.Index, Place);
        EXPECT_EQ(Task.Difficulty, Blueprint[Place]);
        EXPECT_EQ(Task.State, EState::NEW);
        EXPECT_EQ(Task.Progress->Amount, 0);
    }
    const FTask& Medium = TaskAt(NextDay, 1);
    EXPECT_EQ(Medium.Progress->MaxAmount, Medium.UID == "WIN_FIGHTS" ? 4 : 8);
    EXPECT_EQ(Medium.Reward.Amount, Medium.UID == "WIN_FIGHTS" ? 120 : 60);
    EXPECT_EQ(TaskAt(NextDay, 2).Progress->MaxAmount, 1) << "no multiplier for the difficulty";
    EXPECT_EQ(TaskAt(NextDay, 2).Reward.Amount, 1);
    EXPECT_EQ(NextDay.SaveData->Created, Engine::DateTime::UtcNow());
    EXPECT_EQ(NextDay.SaveData->RewardRoad->CurrentAmount, 60) << "the road outlives the day";
}

TEST_F(TaskMasterTest, AReplacedTaskGetsANewTaskOfItsDifficultyAndTrackerInItsSlot)
{
    ATaskMaster& Tasks = StartTasks();
    // Keeps the replaced record alive, so it can still be checked after its slot holds another.
    const std::shared_ptr<FTask> Old = Tasks.SaveData->Data[1];
    const std::shared_ptr<FTask> Made = Tasks.ReplaceTask(1);
    ASSERT_TRUE(Made);
    EXPECT_EQ(Tasks.SaveData->Data[1], Made);
    EXPECT_EQ(Made->Index, 1);
    EXPECT_EQ(Made->Difficulty, EDifficulty::EASY);
    EXPECT_EQ(Made->State, EState::NEW);
    EXPECT_EQ(Tasks.ActiveTasks.size(), 3u);
    EXPECT_TRUE(Prefs->Has("TaskMasterSaveKey_cr"));
    Events.FightsWon.Raise(1);
    EXPECT_EQ(Old->Progress->Amount, 0) << "the old tracker is gone";
    // A slot out of range gives null without an error, unlike ClaimReward.
    EXPECT_FALSE(Tasks.ReplaceTask(9));
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());

    Tasks.Owner().Destroy();
    W->Step(Frame);
    EXPECT_FALSE(Events.FightsWon.HasListeners()) << "every tracker ends with the task master";
    EXPECT_FALSE(Events.SquadsMerged.HasListeners());
}

TEST_F(TaskMasterTest, WithoutAReplacementTheOldTaskAndItsTrackerStay)
{
    ATaskMaster& Tasks = W->Create("Tasks").Add<ATaskMaster>();
    Tasks.AllTasks = AssetRef<TaskConfigSO>::Load("Meta/TasksRetired.asset");
    Tasks.BeginPlay(Factory);
    ASSERT_EQ(Tasks.SaveData->Data.size(), 1u) << "the first pack names the retired prototype";
    const std::shared_ptr<FTask> Old = Tasks.SaveData->Data[0];

    // The old task is given up only once a new one exists: when none can be made, slot, tracker
    // and save all stay as they were.
    EXPECT_FALSE(Tasks.ReplaceTask(0));
    EXPECT_EQ(ErrorsWith("Unable to generate task!"), 1);
    EXPECT_EQ(Tasks.SaveData->Data[0], Old);
    ASSERT_EQ(Tasks.ActiveTasks.size(), 1u);
    Events.FightsWon.Raise(1);
    EXPECT_EQ(Old->Progress->Amount, 1) << "its tracker still counts";
    EXPECT_FALSE(Prefs->Has("TaskMasterSaveKey_cr"));
}

TEST_F(TaskMasterTest, TheTaskRoadListsTheRewardsOfTheLevelsPassedAndStartsAgainOnceAllAreClaimed)
{
    ATaskMaster& Tasks = StartTasks();
    AProgress& Road = *Tasks.SaveData->RewardRoad;
    EXPECT_EQ(Road.CurrentLevel, 0);
    EXPECT_EQ(Road.CurrentInterval, Item("Resource", "POINTS", 0, 100));
    EXPECT_EQ(Road.KeyProgress, "TaskRoad_Progress");
    EXPECT_EQ(Road.KeyClaimedRewardIndex, "TaskRoad_RwdIndex");

    std::vector<int> Deltas;
    std::optional<std::vector<Item>> Rewards;
    Road.EventOnProgressChange.Add(nullptr,
                                   [&](const Item& InInterval, int InAmount, int InLevel, int InDelta,
                                       const std::optional<std::vector<Item>>& InRewards)
                                   {
                                       // Amount, level and interval are already updated when the
                                       // event is raised, so a listener may read the road itself.
                                       EXPECT_EQ(InAmount, Road.CurrentAmount);
                                       EXPECT_EQ(InLevel, Road.CurrentLevel);
                                       EXPECT_EQ(InInterval, Road.CurrentInterval);
                                       Deltas.push_back(InDelta);
                                       Rewards = InRewards;
                                   });
    // 260 passes the levels at 100 and 250, and the return value is the number of levels gained,
    // not the level.
    EXPECT_EQ(Road.ReportProgress(260), 2);
    EXPECT_EQ(Road.CurrentInterval, Item("Resource", "POINTS", 250, 999999999));
    ASSERT_TRUE(Rewards);
    EXPECT_EQ(*Rewards, (std::vector<Item>{Item("Resource", "SOFT", 250, 0), Item("LootBox", "WOODEN", 1, 0)}));
    EXPECT_EQ(Road.GetUnclaimedRewards()->size(), 3u) << "level 0's reward too";
    EXPECT_EQ(Road.ReportProgress(10), 0);
    EXPECT_FALSE(Rewards);
    EXPECT_EQ(Deltas, (std::vector<int>{2, 0}));

    // ClaimedReward is one index, not a list: claiming 1 settles level 0 as well and leaves only
    // level 2. False means that the road did not start again, not that the claim failed.
    EXPECT_FALSE(Tasks.ClaimRewardRoad(1));
    EXPECT_EQ(*Road.GetUnclaimedRewards(), std::vector<Item>{Item("LootBox", "WOODEN", 1, 0)});
    Tasks.Save();

    Restart();
    ATaskMaster& Again = StartTasks();
    AProgress& Loaded = *Again.SaveData->RewardRoad;
    EXPECT_EQ(Loaded.CurrentAmount, 270);
    EXPECT_EQ(Loaded.CurrentLevel, 2);
    EXPECT_EQ(Loaded.ClaimedReward, 1);
    EXPECT_EQ(ErrorsWith("Unable to initialize AProgress from save data!  Amount: 270  Level: 2  ClaimedReward: 1"), 1);
    // Level 2 is the last, so this claim uses up the road. It begins anew at 0, and the 270 points
    // are not carried over.
    EXPECT_TRUE(Again.ClaimRewardRoad(2));
    EXPECT_EQ(LinesAt(Engine::ELogLevel::Warning), std::vector<std::string>{"Init new reward road! [Tasks]"});
    EXPECT_EQ(Loaded.CurrentLevel, 0);
    EXPECT_EQ(Loaded.CurrentAmount, 0);
    EXPECT_EQ(Loaded.ClaimedReward, -1);
    EXPECT_EQ(Loaded.GetUnclaimedRewards()->size(), 1u) << "level 0 of the new road";
}

TEST_F(TaskMasterTest, ARoadWhoseRewardsWereAllClaimedStartsAgainAtTheNextStart)
{
    // A claimed index equal to the last level, 2, marks a road with nothing left to give. The keys
    // have to match those the road itself saves under.
    Persistence::SaveEncrypted("TaskRoad_Progress", 300);
    Persistence::SaveEncrypted("TaskRoad_Level", 2);
    Persistence::SaveEncrypted("TaskRoad_RwdIndex", 2);
    ATaskMaster& Tasks = StartTasks();
    const AProgress& Road = *Tasks.SaveData->RewardRoad;
    EXPECT_EQ(Road.CurrentAmount, 0);
    EXPECT_EQ(Road.CurrentLevel, 0);
    EXPECT_EQ(Road.ClaimedReward, -1);
    EXPECT_EQ(Road.CurrentInterval, Item("Resource", "POINTS", 0, 100));
}

TEST_F(TaskMasterTest, TrackersCountWhatTheirTaskAllowsAndAProgressWithoutKeysSavesNothing)
{
    auto Task = std::make_shared<FTask>(Prototype(0, 0));
    Task->Progress = Item("Task", "WIN_FIGHTS", 0, 3);
    ATaskImplementation Tracker(Task);
    int Raised = 0;
    Tracker.EventOnTaskProgressChange.Add(nullptr, [&](const FTask&) { ++Raised; });
    Tracker.UpdateProgress(3);
    EXPECT_EQ(Task->State, EState::COMPLETE);
    Tracker.UpdateProgress(-1);
    EXPECT_EQ(Task->Progress->Amount, 2) << "applied all the same";
    EXPECT_EQ(ErrorsWith("Negative progress? Is it right?"), 1);
    EXPECT_EQ(Task->State, EState::COMPLETE) << "a completed task stays complete";
    Task->State = EState::REWARD_CLAIMED;
    Tracker.UpdateProgress(5);
    EXPECT_EQ(Task->Progress->Amount, 2);
    Task->State = EState::NEW;
    Task->Progress.reset();
    Tracker.UpdateProgress(5);
    // The calls with 3 and -1 raised the event. The claimed task and the one without progress were
    // left alone and raised nothing.
    EXPECT_EQ(Raised, 2);

    AProgress Keyless;
    // No configuration is set, so there are no levels and the level is -1, as for the empty
    // ProgressConfigSO above.
    Keyless.Init(10);
    EXPECT_EQ(Keyless.CurrentLevel, -1);
    Keyless.Save();
    Keyless.Load();
    EXPECT_EQ(ErrorsWith("Empty save keys! Check progress config!"), 2);
    Keyless.SetLevel(3);
    EXPECT_EQ(ErrorsWith("Something went wrong here!"), 1);
    EXPECT_EQ(Keyless.CurrentLevel, 3);
}

} // namespace
