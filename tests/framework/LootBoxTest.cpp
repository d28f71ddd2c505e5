/*
 * A row of loot box slots is taken through its whole life: a box goes from NEW to IDLE to OPENING
 * to READY_TO_OPEN and then leaves its slot, while a supply box starts its timer again. Actions
 * move a box on, and a tick routine compares start times with a wall clock that the tests advance
 * by hand. The row is saved in the preferences, so a restart within a test shows how it is
 * reconciled with the design. The fixture listens to the controller's events and pays rewards into
 * a wallet.
 */
#include "MetaWorld.h"

#include "engine/core/JsonFields.h"
#include "framework/economy/ItemStore.h"
#include "framework/meta/LootBoxController.h"
#include "framework/persistence/Persistence.h"

namespace
{
using namespace Tamblo;
using EState = FLootBox::EState;

class LootBoxTest : public TambloTest::MetaWorld
{
protected:
    /// The designed row as content places it, listened to as a game would, after the frame that starts it.
    LootBoxController& PlaceBoxes()
    {
        LootBoxController& Boxes = *Place("Meta/LootBoxes.prefab").Find<LootBoxController>();
        // Listening has to come before the first step, as that frame starts the controller and
        // raises the init event.
        Listen(Boxes);
        W->Step(Frame);
        return Boxes;
    }

    /// A row built in code over another design.
    LootBoxController& BuildBoxes(const std::string& InDesign)
    {
        Engine::Object& Made = W->Create("Boxes");
        Gacha& Tables = Made.Add<Gacha>();
        LootBoxController& Boxes = Made.Add<LootBoxController>();
        Boxes.Data = AssetRef<LootBoxConfigSO>::Load(InDesign);
        // The design and the tables must be in place before the step below, which starts the
        // controller and reads them.
        Boxes.GACHA = Engine::Ref<Gacha>(&Tables);
        Listen(Boxes);
        W->Step(Frame);
        return Boxes;
    }

    void Listen(LootBoxController& InBoxes)
    {
        InBoxes.EventOnInitDone.Add(nullptr,
                                    [this](const FLootBoxStore& InRow) { InitRows.push_back(InRow.Slots.size()); });
        InBoxes.EventOnUpdate.Add(nullptr, [this](const FLootBoxStore&) { ++Updates; });
        InBoxes.EventOnLootBoxOpenReward.Add(
            nullptr,
            [this](const FLootBox& InBox, int InAmount, const std::vector<Item>& InReward)
            {
                Opened.push_back(InBox.UID);
                EXPECT_EQ(InAmount, 1);
                LastReward = InReward;
                Wallet.Add(InReward, true);
            });
    }

    // The slot must hold a box, since the result of GetMyBox is dereferenced unchecked.
    static EState StateOf(LootBoxController& InBoxes, int InSlot) { return InBoxes.GetMyBox(InSlot)->State; }
    static std::string RowText(const FLootBoxStore& InRow) { return Engine::ToJsonText(InRow); }
    // The raw stored text: SaveEncrypted under "LootBoxesKey" ends up under this longer key.
    // Comparing it shows whether the record was replaced without reading it back.
    std::string Stored() const { return Prefs->GetString("LootBoxesKey_cr"); }

    std::vector<std::size_t> InitRows;
    int Updates = 0;
    std::vector<std::string> Opened;
    std::vector<Item> LastReward;
    ItemStore Wallet;
};

TEST_F(LootBoxTest, ANewPlayerGetsReadySupplyBoxesAndTakesBoxesThroughTheirLife)
{
    LootBoxController& Boxes = PlaceBoxes();
    EXPECT_EQ(InitRows, std::vector<std::size_t>{5});
    EXPECT_EQ(LinesAt(Engine::ELogLevel::Warning),
              std::vector<std::string>{"Init new Loot boxes store for player! [LootBoxes]"});
    for (int Slot : {0, 1})
    {
        const FLootBox& Supply = *Boxes.GetMyBox(Slot);
        EXPECT_EQ(Supply.State, EState::READY_TO_OPEN) << Slot;
        // Amount counts elapsed seconds and MaxAmount the seconds needed, so a ready box has the
        // two equal.
        EXPECT_EQ(Supply.OpenConditions.Amount, Supply.OpenConditions.MaxAmount);
    }
    for (int Slot : {2, 3, 4})
        EXPECT_FALSE(Boxes.PlayerBoxes.Slots[static_cast<std::size_t>(Slot)])
            << "the designed box comes at the next start";
    EXPECT_EQ(Boxes.PlayerBoxes.SimultaneousOpeningBoxesCount, 1);
    ASSERT_TRUE(Boxes.Load());
    EXPECT_EQ(RowText(*Boxes.Load()), RowText(Boxes.PlayerBoxes)) << "saved at once";

    // BoxAction chooses by state: it opens a ready box here, moves a NEW one to IDLE, starts an
    // IDLE one and speeds up an OPENING one by the second argument in seconds.
    Boxes.BoxAction(0, 0);
    EXPECT_EQ(Opened, std::vector<std::string>{"SUPPLY_DAILY"});
    EXPECT_EQ(LastReward.size(), 2u) << "one opening draws the box's reward amount";
    EXPECT_EQ(StateOf(Boxes, 0), EState::OPENING);
    EXPECT_EQ(Boxes.GetMyBox(0)->OpenConditions.Amount, 0);
    EXPECT_EQ(Boxes.GetMyBox(0)->TimeLabel, Engine::DateTime::UtcNow());

    ASSERT_EQ(Boxes.AddBox("wooden"), 2) << "ids are matched ignoring case";
    EXPECT_EQ(StateOf(Boxes, 2), EState::NEW);
    Boxes.BoxAction(2, 0);
    EXPECT_EQ(StateOf(Boxes, 2), EState::IDLE);
    Boxes.BoxAction(2, 0);
    EXPECT_EQ(StateOf(Boxes, 2), EState::OPENING);
    // With true only ordinary boxes count, which is WOODEN alone; with false the supply box in
    // slot 0 counts as well.
    EXPECT_EQ(Boxes.OpeningBoxAmount(true), 1);
    EXPECT_EQ(Boxes.OpeningBoxAmount(false), 2);

    // SILVER reaches IDLE with the first action. The second is refused because WOODEN already uses
    // the single opening place, and the supply box that is also opening does not count towards it.
    ASSERT_EQ(Boxes.AddBox("SILVER"), 3);
    Boxes.BoxAction(3, 0);
    Boxes.BoxAction(3, 0);
    EXPECT_EQ(StateOf(Boxes, 3), EState::IDLE) << "one box at a time, supply boxes aside";
    EXPECT_EQ(ErrorsWith("Simultaneous opening boxes limit reached!"), 1);

    Boxes.ToggleTickCoroutine(true);
    Wall->Advance(10.0);
    // Just over a second of frames, enough for the running routine to tick again after the clock
    // has moved.
    Run(1.1f);
    EXPECT_EQ(StateOf(Boxes, 2), EState::READY_TO_OPEN) << "the tick noticed the wall clock";
    // Exactly 10, although frames ran for another 1.1 s: timers follow the wall clock and not the
    // frame time.
    EXPECT_EQ(Boxes.GetMyBox(0)->OpenConditions.Amount, 10);
    Boxes.BoxAction(2, 0);
    EXPECT_EQ(Opened.back(), "WOODEN");
    EXPECT_EQ(LastReward.size(), 3u);
    EXPECT_FALSE(Boxes.PlayerBoxes.Slots[2]) << "an opened box leaves its slot";

    Boxes.BoxAction(3, 0);
    EXPECT_EQ(StateOf(Boxes, 3), EState::OPENING);
    Boxes.BoxAction(3, 3600);
    EXPECT_EQ(StateOf(Boxes, 3), EState::READY_TO_OPEN) << "a speed-up of the whole time opens at once";
    Boxes.BoxAction(3, 0);
    ASSERT_EQ(LastReward.size(), 1u);
    EXPECT_EQ(LastReward[0].Type, "Unit") << "paid from the box's own table";
    EXPECT_NE(Wallet.Get("Unit"), nullptr);

    EXPECT_EQ(Errors().size(), 1u) << ::testing::PrintToString(Errors());
    EXPECT_EQ(RowText(*Boxes.Load()), RowText(Boxes.PlayerBoxes));
}

TEST_F(LootBoxTest, ElapsedSecondsAreRoundedHalfToEven)
{
    LootBoxController& Boxes = PlaceBoxes();
    ASSERT_EQ(Boxes.AddBox("WOODEN"), 2);
    FLootBox& Wooden = *Boxes.GetMyBox(2);
    const struct
    {
        double Seconds;
        int Elapsed;
        // WOODEN needs 10 seconds. 9.5 rounds to 10 and is ready, 10.5 also rounds to 10 and 11.5
        // to 12. Truncating would give 9 for 9.5, and rounding halves up would give 11 for 10.5.
        // The elapsed value is not capped at the time needed.
        EState State;
    } Cases[] = {{9.4, 9, EState::OPENING},
                 {9.5, 10, EState::READY_TO_OPEN},
                 {10.5, 10, EState::READY_TO_OPEN},
                 {11.5, 12, EState::READY_TO_OPEN}};
    for (const auto& Case : Cases)
    {
        // Set again for each case, as the previous one may have left the box ready.
        Wooden.State = EState::OPENING;
        Wooden.TimeLabel = Engine::DateTime::UtcNow() - Engine::TimeSpan::FromSeconds(Case.Seconds);
        Boxes.UpdateBoxTimer(Wooden);
        EXPECT_EQ(Wooden.OpenConditions.Amount, Case.Elapsed) << Case.Seconds;
        EXPECT_EQ(Wooden.State, Case.State) << Case.Seconds;
    }
}

TEST_F(LootBoxTest, EveryStartReconcilesTheRowWithTheDesignAndTimersRunWhileTheGameIsClosed)
{
    {
        // The inner block keeps references into the first run's row from being used after
        // Restart().
        LootBoxController& Boxes = PlaceBoxes();
        Boxes.BoxAction(0, 0);
        // What an older design left behind.
        FLootBox& Daily = *Boxes.GetMyBox(0);
        Daily.OpenConditions.Amount = 7;
        Daily.OpenConditions.MaxAmount = 5;
        Daily.RewardAmount = 9;
        const LootBoxConfigSO& Design = *Boxes.Data;
        // Slot 2 gets a supply box the design does not have there, slot 3 a box other than the
        // designed WOODEN, and slot 4 a box where the design has none. Each is treated differently
        // at the next start.
        Boxes.PlayerBoxes.Slots[2] = *Design.GetBox("SUPPLY_HOURLY");
        Boxes.PlayerBoxes.Slots[3] = *Design.GetBox("SILVER");
        Boxes.PlayerBoxes.Slots[4] = *Design.GetBox("SILVER");
        // The slots were edited directly, so the row must be saved explicitly for the next start
        // to find the edits.
        Boxes.Save();
    }
    Wall->Advance(11 * 3600.0 + 59 * 60); // 23:59 UTC
    Restart();

    LootBoxController& Boxes = PlaceBoxes();
    EXPECT_TRUE(LinesAt(Engine::ELogLevel::Warning).size() == 1u) << "the stored row fits the design";
    const FLootBox& Daily = *Boxes.GetMyBox(0);
    EXPECT_EQ(Daily.State, EState::OPENING);
    // The start takes over the designed values but does not count the time passed yet; the first
    // tick does that. With the old limit of 5, a stored 7 would already have been enough to
    // finish.
    EXPECT_EQ(Daily.OpenConditions.Amount, 7) << "its elapsed seconds are kept";
    EXPECT_EQ(Daily.OpenConditions.MaxAmount, 86400) << "the designed opening time applies";
    EXPECT_EQ(Daily.RewardAmount, 2);
    EXPECT_EQ(StateOf(Boxes, 1), EState::READY_TO_OPEN) << "a ready supply box waits to be opened";
    EXPECT_FALSE(Boxes.PlayerBoxes.Slots[2]) << "no supply box where the design has none";
    EXPECT_EQ(Boxes.GetMyBox(3)->UID, "WOODEN") << "a designed box is restored";
    EXPECT_EQ(StateOf(Boxes, 3), EState::NEW);
    EXPECT_EQ(Boxes.GetMyBox(4)->UID, "SILVER") << "the player's own box stays";

    const std::string Record = RowText(*Boxes.Load());
    // Pins the saved format: field names, their order and the number 3 for OPENING. Renumbering
    // the states would change the meaning of rows already saved.
    EXPECT_NE(Record.find(R"({"UID":"SUPPLY_DAILY","OpenConditions":{"Type":"LootBox","UID":"SUPPLY_DAILY","Amount":7,)"
                          R"("MaxAmount":86400},"GACHAuid":"COMMON","State":3,"TimeLabel":"2026-06-01T12:00:00Z",)"
                          R"("RewardAmount":2})"),
              std::string::npos)
        << Record;
    EXPECT_NE(Record.find(R"("TimeLabel":"0001-01-01T00:00:00")"), std::string::npos) << "no timer, the zero date";

    Boxes.ToggleTickCoroutine(true);
    // The box was opened at 12:00 and it is now 23:59, so 11 * 3600 + 59 * 60 = 43140 seconds have
    // passed. Turning the routine on ticks at once, so no frame is needed.
    EXPECT_EQ(Boxes.GetMyBox(0)->OpenConditions.Amount, 43140) << "the hours while closed count";
    Wall->Advance(120.0); // past midnight
    Run(1.1f);
    // 43140 + 120 = 43260: crossing midnight does not restart the count.
    EXPECT_EQ(Boxes.GetMyBox(0)->OpenConditions.Amount, 43260);
    EXPECT_EQ(StateOf(Boxes, 0), EState::OPENING);
    Wall->Advance(11 * 3600.0 + 59 * 60); // 12:00 UTC the next day
    Run(1.1f);
    // 43260 + 43140 = 86400, exactly the time needed, which is enough to be ready.
    EXPECT_EQ(StateOf(Boxes, 0), EState::READY_TO_OPEN);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(LootBoxTest, AStoredRowOfAnotherSizeIsKeptAsideBeforeANewRowReplacesIt)
{
    FLootBoxStore Old;
    // Two slots against the five of the design: a row of another size is not adapted but replaced.
    Old.Slots.resize(2);
    Old.Slots[0].emplace().UID = "SILVER";
    Persistence::SaveEncrypted("LootBoxesKey", Old);
    const std::string OldText = Stored();

    LootBoxController& Boxes = PlaceBoxes();
    EXPECT_EQ(Boxes.PlayerBoxes.Slots.size(), 5u);
    EXPECT_EQ(StateOf(Boxes, 0), EState::READY_TO_OPEN);
    // The old record is kept as the same encrypted text under a second key, so the box in it is
    // not lost.
    EXPECT_EQ(Prefs->GetString("LootBoxesKey_cr_replaced"), OldText);
    EXPECT_NE(Stored(), OldText);
}

TEST_F(LootBoxTest, ActionsOnEmptyOrInvalidSlotsChangeNothing)
{
    LootBoxController& Boxes = PlaceBoxes();
    const std::string Before = RowText(Boxes.PlayerBoxes);
    const int UpdatesBefore = Updates;
    // Slot 2 is inside the row but empty, while -1, 5 and 99 lie outside the five slots.
    for (int Slot : {-1, 2, 5, 99})
    {
        Boxes.BoxAction(Slot, 10);
        Boxes.SetIdle(Slot);
        Boxes.StartOpen(Slot);
        Boxes.SpeedUp(Slot, 10);
        Boxes.OpenSlot(Slot);
    }
    Boxes.RemoveBoxFromSlot(-1);
    Boxes.RemoveBoxFromSlot(5);
    Boxes.OpenBox(nullptr, 1);
    EXPECT_EQ(RowText(Boxes.PlayerBoxes), Before);
    EXPECT_EQ(Updates, UpdatesBefore);
    EXPECT_TRUE(Opened.empty());
    EXPECT_EQ(ErrorsWith("Unablet o fidn box in slot! 2"), 1);
    // Three slots outside the row times five calls. The empty slot, the two removals and the null
    // box add none of these.
    EXPECT_EQ(ErrorsWith("GetMyBox -> Bad Parameters! [LootBoxes]"), 15);

    Boxes.PlayerBoxes.Slots[2].emplace(); // a box without an id
    // Only the truly empty slots 3 and 4 are counted, while FreeSlotIndex also offers slot 2, so
    // the three adds below fill 2, 3 and 4.
    EXPECT_EQ(Boxes.FreeSlotsAmount(), 2);
    EXPECT_EQ(Boxes.FreeSlotIndex(), 2) << "a box without an id is no box to fill";
    Boxes.BoxAction(2, 0);
    EXPECT_EQ(Updates, UpdatesBefore);

    EXPECT_EQ(Boxes.AddBox("SILVER"), 2);
    EXPECT_EQ(Boxes.AddBox("SILVER"), 3);
    EXPECT_EQ(Boxes.AddBox("SILVER"), 4);
    EXPECT_EQ(Boxes.FreeSlotIndex(), -1);
    EXPECT_EQ(Boxes.AddBox("SILVER"), -1);
    EXPECT_EQ(ErrorsWith("There is no free slot!"), 1);
    EXPECT_EQ(Boxes.AddBox("BRONZE"), -1);
    EXPECT_EQ(ErrorsWith("Unable to find loot box by UID: BRONZE"), 1);
}

TEST_F(LootBoxTest, ADesignedBoxWithoutADefinitionLeavesItsSlotAlone)
{
    // This design names a box for slot 0 that has no definition, next to a supply box in slot 1.
    LootBoxController& First = BuildBoxes("Meta/LootBoxesGhost.asset");
    ASSERT_EQ(First.PlayerBoxes.Slots.size(), 2u);
    EXPECT_FALSE(First.PlayerBoxes.Slots[0]);
    EXPECT_EQ(StateOf(First, 1), EState::READY_TO_OPEN);

    Restart();
    LootBoxController& Again = BuildBoxes("Meta/LootBoxesGhost.asset");
    // Designed boxes are placed from the second start on, so the missing definition is reported
    // once, and the supply box beside it keeps working.
    EXPECT_EQ(ErrorsWith("Unable to find loot box by UID: GHOST"), 1);
    EXPECT_FALSE(Again.PlayerBoxes.Slots[0]);
    Again.BoxAction(0, 0);
    Again.BoxAction(1, 0);
    EXPECT_EQ(Opened, std::vector<std::string>{"SUPPLY_HOURLY"});
    EXPECT_EQ(StateOf(Again, 1), EState::OPENING);
}

TEST_F(LootBoxTest, TheTickRoutineRunsOnceAtATimeAndEndsWithItsObject)
{
    LootBoxController& Boxes = PlaceBoxes();
    Boxes.ToggleTickCoroutine(false);
    EXPECT_EQ(ErrorsWith("Unable to stop coroutine: Tick Coroutine is not running! [LootBoxes]"), 1);
    ASSERT_EQ(Boxes.AddBox("WOODEN"), 2);
    Boxes.BoxAction(2, 0);
    Boxes.BoxAction(2, 0);

    Boxes.ToggleTickCoroutine(true);
    // A second start is refused with an error and leaves the running routine in place, so a single
    // stop below ends all ticking.
    Boxes.ToggleTickCoroutine(true);
    EXPECT_EQ(ErrorsWith("Tick Coroutine is already running! [LootBoxes]"), 1);
    Boxes.ToggleTickCoroutine(false);
    EXPECT_FALSE(Boxes.TickCoroutineHandle);
    Wall->Advance(10.0);
    Run(2.0f);
    EXPECT_EQ(StateOf(Boxes, 2), EState::OPENING) << "a stopped routine notices nothing";
    Boxes.ToggleTickCoroutine(true);
    EXPECT_EQ(StateOf(Boxes, 2), EState::READY_TO_OPEN) << "it ticks at once when started";

    Boxes.BoxAction(2, 0);
    ASSERT_EQ(Boxes.AddBox("WOODEN"), 2);
    Boxes.BoxAction(2, 0);
    Boxes.BoxAction(2, 0);
    // Deactivating the object ends its routine but does not clear the handle. The controller still
    // takes it for running, so ticking resumes only after switching it off and on again.
    Boxes.Owner().SetActive(false);
    Run(0.5f);
    Boxes.Owner().SetActive(true);
    Wall->Advance(10.0);
    Run(2.0f);
    EXPECT_EQ(StateOf(Boxes, 2), EState::OPENING) << "the routine ended with its object";
    EXPECT_TRUE(Boxes.TickCoroutineHandle) << "its handle stays";
    Boxes.ToggleTickCoroutine(true);
    EXPECT_EQ(ErrorsWith("Tick Coroutine is already running!"), 2);
    Boxes.ToggleTickCoroutine(false);
    Boxes.ToggleTickCoroutine(true);
    EXPECT_EQ(StateOf(Boxes, 2), EState::READY_TO_OPEN);
}

TEST_F(LootBoxTest, AMissingConfigurationIsReportedAndNothingBreaks)
{
    // A reference to an asset that cannot be read fails the whole configuration, and the error
    // gives the path of the field inside it.
    EXPECT_FALSE(AssetRef<LootBoxConfigSO>::Load("Bad/LootBoxes.asset"));
    EXPECT_EQ(ErrorsWith(R"(Bad/LootBoxes.asset: /GACHAData: the asset "Meta/Nowhere.asset" cannot be read)"), 1)
        << ::testing::PrintToString(Errors());

    LootBoxController& Boxes = W->Create("Boxes").Add<LootBoxController>();
    W->Step(Frame);
    EXPECT_EQ(ErrorsWith("Unable to init loot boxes: there is no loot box config!"), 1);
    EXPECT_EQ(Boxes.AddBox("SILVER"), -1);
    // The row has no slots here, so the answers are -1 for no free slot and 0 for the counts.
    EXPECT_EQ(Boxes.FreeSlotIndex(), -1);
    EXPECT_EQ(Boxes.FreeSlotsAmount(), 0);
    EXPECT_EQ(Boxes.OpeningBoxAmount(false), 0);
    Boxes.BoxAction(0, 0);
    // Nothing may be saved without a design, or the next start would find a row that no design
    // shaped.
    EXPECT_FALSE(Prefs->Has("LootBoxesKey_cr"));
}

} // namespace
