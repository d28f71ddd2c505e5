/*
 * Drives the board with simulated pointer drags and checks what happens to squads, cells, tiles
 * and pair markers. A test starts the game from a prepared player record, acts through the
 * fixture's drag helpers or the board's own methods, then compares the live squads with the saved
 * record, since a drop has to change both. Squads are written as id_level@x,y in the order the
 * board lists them, so expected lists depend on that order as well as on content. Several tests
 * end by requiring that the board logged no errors.
 */
#include "BoardWorld.h"

#include "engine/ui/Label.h"
#include "engine/visual/Sprite.h"
#include "game/board/GridCellVisual.h"
#include "game/board/MergeGridVisual.h"
#include "game/board/MergePairIndication.h"
#include "game/board/MergePairIndicationOnDrag.h"
#include "game/board/MergePairsVisual.h"
#include "game/flow/unit/FightUnit.h"

#include <glm/gtx/string_cast.hpp>

namespace
{
using namespace KelvarnTest;
using Kelvarn::DragAndDrop;
using Kelvarn::FightEntry;
using Kelvarn::FightUnit;
using EKind = Engine::Device::PointerSample::EKind;

// Adds two ways of observing the shared board fixture: a log of drag events and a text form of the
// live squads. The text has the same form as SavedSquads(), so the two can be compared directly.
class MergeControllerTest : public BoardWorld
{
protected:
    /// Notes the game mode's drag events as "START" and "END".
    void WatchDrags()
    {
        // The subscription is tied to an object in the test world. The callback writes to
        // DragEvents through this, so the fixture must outlive the world's last drag event.
        Engine::Object& Listener = W->Create("DragListener");
        Mode().EventOnDrag.Add(&Listener, [this](Engine::Object&, DragAndDrop::EDragEvent InType)
                               { DragEvents.push_back(InType == DragAndDrop::EDragEvent::START ? "START" : "END"); });
    }
    // Reads the live squads, not the record. A level 2 FE_THREE on column 1, row 2 becomes
    // "FE_THREE_2@1,2"; levels here count from 0, while the badge on the squad counts from 1.
    std::vector<std::string> Ids() const
    {
        std::vector<std::string> Found;
        for (const FightEntry* Entry : Squads())
            Found.push_back(fmt::format("{}_{}@{},{}", Entry->UID(), Entry->Level(), Entry->Pos().x, Entry->Pos().y));
        return Found;
    }

    std::vector<std::string> DragEvents;
};

TEST_F(MergeControllerTest, ANewPlayerSeesTheStartSquadAndTheRowsUpToTheFirstLockedOne)
{
    StartGame();
    // An assertion rather than an expectation, because the next line indexes the first squad.
    ASSERT_EQ(Squads().size(), 1u);
    const FightEntry& Start = *Squads()[0];
    EXPECT_EQ(Start.Pos(), glm::ivec2(2, 1));
    EXPECT_EQ(Start.Units.size(), 4u);
    EXPECT_EQ(Start.LevelText->Text, "1") << "the badge counts levels from 1";
    // Three open rows of five cells make 15, and the start squad stands on one of them. Locked
    // cells do not count as free.
    EXPECT_EQ(Grid().GetFreeCellsAmount(), 14);
    const Kelvarn::MergeGridVisual& Tiles = *Board().MGridVisual;
    for (int X = 0; X < 5; ++X)
        for (int Y = 0; Y < 5; ++Y)
        {
            const Kelvarn::GridCellVisual& Tile = *Tiles.Cells[X][Y];
            // Row 3 is the first locked one and is still shown, so the player sees what can be
            // unlocked next; row 4 stays hidden.
            EXPECT_EQ(Tile.Owner().IsActiveSelf(), Y < 4) << X << "," << Y << ": shown up to the first locked row";
            // This reads the icon's own flag, which is set in row 4 too although the tile that
            // owns it is inactive.
            EXPECT_EQ(Tile.LockIcon->IsActiveSelf(), Y >= 3) << X << "," << Y;
            if (Y < 4)
            {
                EXPECT_EQ(Tile.Owner().LocalScale, Tiles.GridCellInitialScale) << "grown in";
            }
        }
    EXPECT_EQ(BoardErrors(), std::vector<std::string>{});
}

TEST_F(MergeControllerTest, TheTilesGrowInOneAfterAnotherAndShrinkAwayInTheSameOrder)
{
    // The record locks no cell, so all five rows are shown and the last tile to animate is (4, 4).
    StartGame(Player({Squad("FE_ONE", 0, {0, 0})}));
    Kelvarn::MergeGridVisual& Tiles = *Board().MGridVisual;
    // The order of the animation runs up a column before it moves to the next one: (0, 0), (0, 1),
    // (0, 2), and so on to (4, 4). Checking the third tile therefore shows the delay between
    // neighbours.
    const auto Tile = [&Tiles](int InX, int InY) -> Engine::Object& { return Tiles.Cells[InX][InY]->Owner(); };
    Tiles.Toggle(false);
    Frames(3); // 0.05 s: the first two tiles have begun to shrink, the third has not
    EXPECT_LT(Tile(0, 0).LocalScale.x, Tiles.GridCellInitialScale.x);
    EXPECT_LT(Tile(0, 1).LocalScale.x, Tiles.GridCellInitialScale.x);
    EXPECT_EQ(Tile(0, 2).LocalScale, Tiles.GridCellInitialScale);
    // At 60 frames a second this is 1.5 s, long enough for the last tile in the order to finish as
    // well.
    Frames(90);
    EXPECT_FALSE(Tile(4, 4).IsActiveSelf());
    EXPECT_FALSE(Tile(0, 0).IsActiveSelf()) << "deactivated after its shrink";
    Tiles.Toggle(true);
    // The first tile is active again as soon as Toggle returns, before a frame has passed; only
    // its growth takes time.
    EXPECT_TRUE(Tile(0, 0).IsActiveSelf());
    Frames(90);
    EXPECT_EQ(Tile(4, 4).LocalScale, Tiles.GridCellInitialScale);
}

TEST_F(MergeControllerTest, DroppingASquadBackOnItsOwnCellSnapsItThereAndSaves)
{
    StartGame(Player({Squad("FE_ONE", 0, {1, 1})}));
    WatchDrags();
    FightEntry& Moved = *SquadAt({1, 1});
    const glm::vec2 From = PixelOfCell({1, 1});
    // The offset is large enough to start a drag but small enough to release over the same cell,
    // so this covers a drop whose target is the squad's own place.
    Drag(From, From + glm::vec2(40.0f, -30.0f));
    EXPECT_EQ(DragEvents, (std::vector<std::string>{"START", "END"}));
    // Comparing addresses proves the squad itself stayed, and was not replaced by a new one with
    // the same id and level.
    EXPECT_EQ(SquadAt({1, 1}), &Moved);
    EXPECT_EQ(Moved.Owner().Position(), Grid().GridToWorld({1, 1}));
    EXPECT_EQ(SavedSquads(), std::vector<std::string>{"FE_ONE_0@1,1"}) << "the drop saved the record";
}

TEST_F(MergeControllerTest, TwoSquadsOfOneIdAndLevelMergeIntoTheTargetOneLevelUp)
{
    // Level 0 is the ordinary case and becomes 1. Level 19 is the top one: the merge still uses up
    // the dragged squad, but the result stays at min(20, 19) = 19.
    for (const int Level : {0, 19})
    {
        // Each pass needs a clean install, or the squads and record left by the first level would
        // carry over into the second.
        StartFreshInstall(Assets->Root);
        const std::string Raised = fmt::format("FE_TWO_{}@3,0", std::min(Level + 1, 19));
        StartGame(Player({Squad("FE_TWO", Level, {0, 0}), Squad("FE_TWO", Level, {3, 0}), Squad("FE_ONE", 0, {1, 2})}));
        Engine::Object& Listener = W->Create("NewEntryListener");
        std::vector<bool> LevelUps;
        Mode().EventOnNewEntry.Add(&Listener, [&LevelUps](const Kelvarn::FightEntryData&, bool bInLevelUp, bool)
                                   { LevelUps.push_back(bInLevelUp); });
        DragCell({0, 0}, {3, 0});
        Frames(2);
        EXPECT_EQ(Ids(), (std::vector<std::string>{Raised, "FE_ONE_0@1,2"})) << Level;
        EXPECT_EQ(SavedSquads(), (std::vector<std::string>{Raised, "FE_ONE_0@1,2"})) << Level;
        EXPECT_EQ(LevelUps, std::vector<bool>{true}) << "the top level still raises its event";
        EXPECT_TRUE(Grid().Get({0, 0}) == nullptr);
        // Raising the squad has to reach its units too, as each one carries a level of its own.
        for (const Engine::Ref<FightUnit>& Unit : SquadAt({3, 0})->Units)
            EXPECT_EQ(Unit->Level(), std::min(Level + 1, 19));
        EXPECT_EQ(BoardErrors(), std::vector<std::string>{});
    }
}

// Covers both ways two squads can fail to match: the first drag meets the same id at another
// level, the second another id at the same level. Trading changes positions only, so the squads
// keep their order in the list: FE_ONE_0 goes from (0, 0) to (1, 0) to (2, 0) and is still listed
// first.
TEST_F(MergeControllerTest, AnyOtherSquadTradesCellsAndBothCellsAreSaved)
{
    StartGame(Player({Squad("FE_ONE", 0, {0, 0}), Squad("FE_ONE", 1, {1, 0}), Squad("FE_TWO", 0, {2, 0})}));
    DragCell({0, 0}, {1, 0});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"FE_ONE_0@1,0", "FE_ONE_1@0,0", "FE_TWO_0@2,0"}));
    DragCell({1, 0}, {2, 0});
    const std::vector<std::string> Expected{"FE_ONE_0@2,0", "FE_ONE_1@0,0", "FE_TWO_0@1,0"};
    EXPECT_EQ(Ids(), Expected);
    EXPECT_EQ(SavedSquads(), Expected);
    EXPECT_EQ(SquadAt({1, 0})->Owner().Position(), Grid().GridToWorld({1, 0}));
}

TEST_F(MergeControllerTest, ADropOnALockOrOffTheBoardPutsTheSquadBackAndStillSaves)
{
    StartGame(Player({Squad("FE_THREE", 2, {1, 2})}, 0, {{1, 3}, {2, 3}}));
    WatchDrags();
    struct Case
    {
        const char* Name;
        glm::vec3 Target;
        glm::ivec2 Expected;
    };
    // The cases run in this order on one squad, without a restart. The first two must put it back
    // on (1, 2), and only the last moves it, so each drag starts from wherever the squad stands at
    // that moment.
    for (const Case& C : {Case{"a lock", Grid().GridToWorld({1, 3}), {1, 2}},
                          Case{"off the board", glm::vec3(11.0f, -2.0f, 0.0f), {1, 2}},
                          Case{"an empty cell", Grid().GridToWorld({4, 0}), {4, 0}}})
    {
        DragEvents.clear();
        Drag(PixelOf(Squads()[0]->Owner().Position()), PixelOf(C.Target));
        ASSERT_NE(SquadAt(C.Expected), nullptr) << C.Name;
        EXPECT_EQ(SquadAt(C.Expected)->Owner().Position(), Grid().GridToWorld(C.Expected)) << C.Name;
        EXPECT_EQ(SavedSquads(), std::vector<std::string>{fmt::format("FE_THREE_2@{},{}", C.Expected.x, C.Expected.y)})
            << C.Name;
        // A refused drop ends the drag like any other, so listeners get a matching "END" for each
        // "START".
        EXPECT_EQ(DragEvents, (std::vector<std::string>{"START", "END"})) << C.Name;
    }
    EXPECT_TRUE(Grid().IsCellLocked({1, 3}));
    EXPECT_EQ(BoardErrors(), std::vector<std::string>{});
}

TEST_F(MergeControllerTest, MarkersSitOnEveryPairAndWhileDraggingOnThePartnersOfTheDraggedSquad)
{
    StartGame(Player({Squad("FE_ONE", 2, {0, 0}), Squad("FE_ONE", 2, {1, 0}), Squad("FE_TWO", 1, {2, 0}),
                      Squad("FE_TWO", 1, {3, 0}), Squad("FE_TWO", 3, {4, 0})}));
    Kelvarn::MergePairsVisual& Markers = *Board().MPVisuals;
    // Collects the markers as key and image. The key joins id and level, which is what two squads
    // must share to merge, while the image differs by id. FE_TWO at level 3 stands alone and so
    // adds no entry.
    const auto StaticMarkers = [&Markers]
    {
        std::vector<std::string> Found;
        for (const auto& [Key, List] : Markers.MPIndications)
            for (const Engine::Ref<Kelvarn::MergePairIndication>& Marker : List)
                Found.push_back(fmt::format("{}:{}", Key, Marker->m_spriteRenderer->Image));
        return Found;
    };
    EXPECT_EQ(StaticMarkers(),
              (std::vector<std::string>{"FE_ONE_2:Board/PairSquareCoin.svg", "FE_ONE_2:Board/PairSquareCoin.svg",
                                        "FE_TWO_1:Board/PairSquareGo.svg", "FE_TWO_1:Board/PairSquareGo.svg"}));
    EXPECT_EQ(Markers.MPIndications.Find(std::string("FE_ONE_2"))->at(1)->Owner().Position(),
              Grid().GridToWorld({1, 0}));

    // Turns the drag markers' world positions back into cells, so the check is about which squads
    // are marked and not about exact coordinates.
    const auto OnDragAt = [&Markers, this]
    {
        std::vector<glm::ivec2> Cells;
        for (const Engine::Ref<Kelvarn::MergePairIndicationOnDrag>& Marker : Markers.MPIndicationsOnDrag)
            Cells.push_back(Grid().WorldToGrid(Marker->Owner().Position()));
        return Cells;
    };
    // Held mid-drag: the static markers hide and the partner is marked.
    Pointer(EKind::Down, PixelOfCell({0, 0}));
    Pointer(EKind::Move, PixelOfCell({0, 0}) + glm::vec2(0.0f, -60.0f));
    EXPECT_FALSE(Markers.StaticIndicationParent->IsActiveSelf());
    EXPECT_TRUE(Markers.OnDragIndicationParent->IsActiveSelf());
    EXPECT_EQ(OnDragAt(), (std::vector<glm::ivec2>{{1, 0}}));
    // Released over the cell it came from, so the squads stand as before when the next drag
    // begins.
    Pointer(EKind::Up, PixelOfCell({0, 0}));
    EXPECT_FALSE(Markers.OnDragIndicationParent->IsActiveSelf());

    Pointer(EKind::Down, PixelOfCell({4, 0}));
    Pointer(EKind::Move, PixelOfCell({4, 0}) + glm::vec2(0.0f, -60.0f));
    EXPECT_TRUE(OnDragAt().empty()) << "the level 3 squad has no partner";
    Pointer(EKind::Up, PixelOfCell({4, 0}));

    // After a merge no marker stays on a squad without a partner.
    DragCell({2, 0}, {3, 0});
    // The frame lets the surplus markers be destroyed before the parent's children are counted.
    // The merge gives FE_TWO level 2 beside one of level 3, so that id has no pair left.
    Frames(1);
    EXPECT_EQ(StaticMarkers(),
              (std::vector<std::string>{"FE_ONE_2:Board/PairSquareCoin.svg", "FE_ONE_2:Board/PairSquareCoin.svg"}));
    EXPECT_EQ(Markers.StaticIndicationParent->Children().size(), 2u) << "the surplus was destroyed";
}

TEST_F(MergeControllerTest, UnitsStandAroundTheMiddleOfTheirCell)
{
    StartGame(Player({Squad("FE_THREE", 0, {0, 0})}));
    FightEntry& Entry = *Squads()[0];
    // One over the square root of two: the diagonal offsets such as (-H, H) have length 1, like
    // (0, 1).
    const float H = 0.7071f;
    struct Case
    {
        int Amount;
        std::vector<glm::vec3> Offsets;
    };
    const Case Cases[] = {
        {1, {{0, 0, 0}}},
        {2, {{-H, H, 0}, {H, -H, 0}}},
        {3, {{0, 1, 0}, {-H, -H, 0}, {H, -H, 0}}},
        {4, {{0, 1, 0}, {-H, -H, 0}, {H, -H, 0}, {0, 0, 0}}},
    };
    // Only the sign of the spread matters to the direction returned here: 0.75 and 3 give the same
    // unit-length offsets, and -1 mirrors them through the middle, so the first of two units moves
    // from (-H, H) to (H, -H).
    for (const float Spread : {0.75f, 3.0f, -1.0f})
    {
        Entry.PosUnitsOffset = Spread;
        for (const Case& C : Cases)
            for (int I = 0; I < C.Amount; ++I)
            {
                const glm::vec3 Offset = Entry.GetUnitPossOffset(I, C.Amount);
                const glm::vec3 Expected = C.Offsets[static_cast<std::size_t>(I)] * (Spread < 0.0f ? -1.0f : 1.0f);
                EXPECT_NEAR(Offset.x, Expected.x, 1e-4f) << C.Amount << " " << I << " " << Spread;
                EXPECT_NEAR(Offset.y, Expected.y, 1e-4f) << C.Amount << " " << I << " " << Spread;
            }
    }
    // A spread of zero has no direction to scale, and must give the middle of the cell without
    // logging an error.
    Entry.PosUnitsOffset = 0.0f;
    EXPECT_EQ(Entry.GetUnitPossOffset(0, 3), glm::vec3(0.0f));
    EXPECT_EQ(BoardErrors(), std::vector<std::string>{});
    // A squad of five has no layout, and index 2 does not exist in a squad of two. Both fall back
    // to the middle and log one error each.
    EXPECT_EQ(Entry.GetUnitPossOffset(0, 5), glm::vec3(0.0f));
    EXPECT_EQ(Entry.GetUnitPossOffset(2, 2), glm::vec3(0.0f));
    EXPECT_EQ(BoardErrors().size(), 2u) << "too many units, or an index past the squad";
}

TEST_F(MergeControllerTest, ASmallerSquadKeepsItsFirstUnitsAndEndsTheRest)
{
    StartGame(Player({Squad("FE_ONE", 0, {2, 0})}));
    FightEntry& Entry = *Squads()[0];
    ASSERT_EQ(Entry.Units.size(), 4u);
    // These references do not keep the units alive: they test false once their unit is destroyed,
    // which is how the end of the last two is seen below.
    const std::vector<Engine::Ref<FightUnit>> Before = Entry.Units;
    auto Fewer = std::make_shared<Kelvarn::FightEntryData>(Entry.Data.get());
    Fewer->Units->resize(2);
    Entry.Refresh(Fewer, 2);
    ASSERT_EQ(Entry.Units.size(), 2u);
    EXPECT_EQ(Entry.Units[0], Before[0]);
    EXPECT_EQ(Entry.Units[1], Before[1]);
    // Counted before any frame passes, while both effects are still playing.
    EXPECT_EQ(EffectsInUse("VFX_Poof"), 2) << "the two that go vanish in the team's effect";
    Frames(2);
    EXPECT_FALSE(Before[2]);
    EXPECT_FALSE(Before[3]);
    EXPECT_TRUE(Before[1]);
    // The second unit's place depends on the squad's size: at index 1 it stands at (-H, -H) among
    // four, but at (H, -H) in a pair.
    EXPECT_NEAR(Before[1]->Owner().LocalPosition.x, 0.7071f, 1e-4f) << "laid out as a pair";
}

TEST_F(MergeControllerTest, NoTwoSquadsShareACellWhateverTheRecordAsks)
{
    // Two squads saved on one cell, one saved off the board.
    StartGame(Player({Squad("FE_ONE", 0, {2, 1}), Squad("FE_TWO", 0, {2, 1}), Squad("FE_THREE", 0, {9, -4})}));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"FE_ONE_0@2,1", "FE_TWO_0@2,2", "FE_THREE_0@4,0"}))
        << "the squad asking for no cell of the board takes the board's nearest free cell";
    EXPECT_EQ(SavedSquads(), Ids()) << "and saved where they stand";
    EXPECT_EQ(BoardErrors(), std::vector<std::string>{});
}

TEST_F(MergeControllerTest, AFullBoardTakesNoSquad)
{
    // Fifteen squads fill rows 0 to 2, and the ten locks below cover rows 3 and 4, so all 25 cells
    // are taken.
    std::vector<Kelvarn::FightEntryRef> Full;
    for (int X = 0; X < 5; ++X)
        for (int Y = 0; Y < 3; ++Y)
            Full.push_back(Squad(X % 2 ? "FE_ONE" : "FE_TWO", Y, {X, Y}));
    StartGame(Player(Full, 0, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    ASSERT_EQ(Squads().size(), 15u);
    // Counted before the attempt, so that an object created for the refused squad and left under
    // the parent would show up.
    const std::size_t Children = Board().DraggableParent->Children().size();
    // Starts as true so that the later check proves AddEntry wrote false, and did not merely leave
    // the value alone.
    bool bPlaced = true;
    EXPECT_EQ(Board().AddEntry(Squad("FE_FOUR", 0, {2, 2}), bPlaced), nullptr);
    EXPECT_FALSE(bPlaced);
    EXPECT_EQ(Board().DraggableParent->Children().size(), Children) << "nothing left behind";
    EXPECT_FALSE(Grid().HasPlace());
}

} // namespace
