// The merge screen over the real board: the buy-squad and unlock-cell buttons with their prices, tints and
// advertisement badge, buying, the advertisement's reward and what it cannot give, the fight button, and the
// level-up button that follows its squad.

#include "BoardWorld.h"
#include "ScreensWorld.h"

#include "engine/ui/Image.h"
#include "framework/locale/Locale.h"
#include "framework/ui/UIPopupMessage.h"
#include "game/flow/GameInstance.h"
#include "game/flow/KelvarnStatics.h"
#include "game/screens/lobby/UIAddUnitButton.h"
#include "game/screens/lobby/UILevelUpUnitButton.h"
#include "game/screens/lobby/UIMerge.h"
#include "game/screens/lobby/UIUnlockGridCellButton.h"

#include <gmock/gmock.h>

namespace
{
using namespace Kelvarn;
using KelvarnTest::BoardWorld;

// Taps the merge screen's buttons and checks the squads, locked cells, soft currency and pop-ups
// that result. A test first calls StartGame with a player made of squads, coins and locked cells,
// and only then looks the buttons up by their scene names. An advertisement's end is played in one
// of two ways: by a tap, which is granted at once while no start-up object exists, or by calling
// the button's result handler directly. The level-up tests at the end share this scene and reach
// their button through the merge screen's UpUnitButton.
class UIMergeTest : public KelvarnTest::WithScreens<BoardWorld>
{
protected:
    /// The shipped screen root and level-up button, wired as the scene "Game" wires them.
    void AddToScene(Engine::Object& InGame) override
    {
        ASSERT_NE(AddShippedScreens(InGame), nullptr);
        Engine::Catalogue& Content = *W->Service<Engine::Catalogue>();
        Engine::Object* Up = Content.InstantiateNow(
            *Content.LoadTemplate("Assets/_Kelvarn/Prefabs/UI/UILevelUpUnitButton.prefab"), &InGame);
        // A fatal assertion returns from this function only, so a failed load skips the wiring
        // below while the calling test still goes on.
        ASSERT_NE(Up, nullptr);
        // The button comes from a prefab of its own, so the merge screen's reference to it is
        // filled by hand. The level-up fixture dereferences this reference in Button().
        Merge().UpUnitButton = Engine::Ref<UILevelUpUnitButton>(Up->Find<UILevelUpUnitButton>());
    }

    /// Squads on every open cell of rows 0 to 2, with rows 3 and 4 locked.
    static std::vector<FightEntryRef> FullBoard()
    {
        std::vector<FightEntryRef> Made;
        // The level equals the row and the id alternates by column: row 1 reads FE_TWO, FE_ONE,
        // FE_TWO, FE_ONE, FE_TWO, all at level 1. Three rows of five give the 15 squads the
        // full-board test counts.
        for (int Y = 0; Y < 3; ++Y)
            for (int X = 0; X < 5; ++X)
                Made.push_back(Squad(X % 2 ? "FE_ONE" : "FE_TWO", Y, {X, Y}));
        return Made;
    }
    // Must cover the rows FullBoard leaves empty. A cell in neither list would be open and free,
    // and the purchase that has to be refused would find room there.
    static std::vector<glm::ivec2> LockedRows()
    {
        std::vector<glm::ivec2> Made;
        for (int Y = 3; Y < 5; ++Y)
            for (int X = 0; X < 5; ++X)
                Made.push_back({X, Y});
        return Made;
    }

    // Looks the button up anew on each call and dereferences the result unchecked, so the screens
    // must have been started before.
    UIAddUnitButton& BuyButton() const { return *Named("BuySquad")->Find<UIAddUnitButton>(); }
    UIUnlockGridCellButton& CellButton() const { return *Named("UnlockCell")->Find<UIUnlockGridCellButton>(); }
    bool Interactable(const UIPricedButton& InButton) const { return InButton.MyButton->GetInteractable(); }
    // Reads the badge's own active flag, not its state in the hierarchy, so a hidden parent does
    // not count as a missing badge.
    bool BadgeShown(const UIPricedButton& InButton) const { return InButton.ADSBG->IsActiveSelf(); }
    glm::vec4 Tint(const UIPricedButton& InButton) const { return InButton.BGImage->Color; }

    /// The texts of the pop-up messages shown so far.
    std::vector<std::string> PopUps() const
    {
        std::vector<std::string> Texts;
        for (const Tamblo::UIPopupMessage* Shown : W->FindAll<Tamblo::UIPopupMessage>(true))
            Texts.push_back(Shown->Description->Text);
        return Texts;
    }
    // Empties the purse before filling it, so the player ends with exactly InAmount whatever was
    // held: with 10 held, SetSoft(40) removes 10 and adds 40. Both steps go through the inventory,
    // which is what lets the buttons hear of the change.
    void SetSoft(int InAmount)
    {
        User().RemoveItem(Soft(SoftHeld()));
        User().AddItem(Soft(InAmount));
    }
};

TEST_F(UIMergeTest, WithExactlyThePriceTheSquadButtonBuysAndThenShowsTheNextPrice)
{
    StartGame(Player({Squad("FE_ONE", 0, {0, 0})}));
    // A copy taken before the purchase. The cost is asked for again afterwards, when it depends on
    // one more squad.
    const Tamblo::Item Price = KelvarnStatics::GetUnitCost();
    // Exactly the price is the edge of what can be afforded: a button that asked for more than the
    // price would fail here.
    SetSoft(Price.Amount);
    UIAddUnitButton& Button = BuyButton();
    // No frame is stepped after SetSoft, so tint and badge have to follow the inventory change
    // itself.
    EXPECT_EQ(Tint(Button), Button.m_enableColor);
    EXPECT_FALSE(BadgeShown(Button));
    EXPECT_EQ(TextOf("BuySquad/Price/Amount"), std::to_string(Price.Amount));

    Tap("BuySquad");
    EXPECT_EQ(Squads().size(), 2u);
    EXPECT_EQ(SoftHeld(), 0);
    EXPECT_EQ(TextOf("BuySquad/Price/Amount"), std::to_string(KelvarnStatics::GetUnitCost().Amount))
        << "the purchase raised the price";
    // The purse is now empty, so the same button has turned from selling for coins to offering the
    // advertisement.
    EXPECT_EQ(Tint(Button), Button.m_disableColor);
    EXPECT_TRUE(BadgeShown(Button));
    EXPECT_TRUE(Interactable(Button)) << "the button stays pressable";
}

TEST_F(UIMergeTest, WithTooLittleCurrencyTheSquadButtonGivesOneFreeSquadForAnAdvertisement)
{
    StartGame(Player({Squad("FE_ONE", 0, {0, 0})}, 10));
    UIAddUnitButton& Button = BuyButton();
    EXPECT_EQ(Tint(Button), Button.m_disableColor);
    EXPECT_TRUE(BadgeShown(Button));

    // Without the start-up object a rewarded advertisement is granted at once.
    Tap("BuySquad");
    EXPECT_EQ(Squads().size(), 2u);
    EXPECT_EQ(SoftHeld(), 10) << "a free squad costs nothing";
    EXPECT_TRUE(Interactable(Button));

    // A tap would be granted in this world, so a skipped advertisement can only be played by
    // handing the result to the button directly.
    Button.OnADResult(false);
    EXPECT_EQ(Squads().size(), 2u) << "a skipped advertisement gives nothing";
    EXPECT_TRUE(Interactable(Button));
}

TEST_F(UIMergeTest, OnAFullBoardTheSquadButtonOffersNoAdvertisementAndSaysThereIsNoRoom)
{
    // With no coins the button would normally turn to the advertisement, so this start shows that
    // the lack of room is noticed before one is offered.
    StartGame(Player(FullBoard(), 0, LockedRows()));
    // Counted after the start, so that only errors logged by the tap make a difference.
    const std::size_t ErrorsBefore = Errors().size();
    Tap("BuySquad");
    // The message is not expected within the tap itself; these frames let it appear before
    // PopUps() reads it.
    Frames(3);
    EXPECT_EQ(Squads().size(), 15u);
    // The text after << is evaluated only when the check fails. The list has then grown, so back()
    // has an entry to return.
    EXPECT_EQ(Errors().size(), ErrorsBefore) << "no free squad was asked for: " << Errors().back();
    EXPECT_THAT(PopUps(), ::testing::ElementsAre(Tamblo::Locale::GetText("SID_NO_GRID_SPACE_AVAILABLE")));
}

TEST_F(UIMergeTest, TheCellButtonUnlocksForItsPriceOrAnAdvertisementAndGoesWhenNoLockIsLeft)
{
    // Two locks and no coins: the first lock goes for an advertisement, the second for coins, and
    // the button then has nothing left to sell.
    StartGame(Player({Squad("FE_ONE", 0, {0, 0})}, 0, {{0, 4}, {1, 4}}));
    UIUnlockGridCellButton& Button = CellButton();
    EXPECT_TRUE(Button.Owner().IsActiveInHierarchy());
    EXPECT_TRUE(BadgeShown(Button));

    Tap("UnlockCell");
    EXPECT_EQ(User().LockedCellsAmount(), 1) << "the advertisement unlocked a cell";
    EXPECT_EQ(SoftHeld(), 0);

    // The cost is asked for after the first unlock, so the purse matches whatever the second cell
    // costs.
    SetSoft(KelvarnStatics::GetCellCost().Amount);
    EXPECT_EQ(Tint(Button), Button.m_enableColor);
    EXPECT_FALSE(BadgeShown(Button));
    Tap("UnlockCell");
    EXPECT_EQ(User().LockedCellsAmount(), 0);
    EXPECT_EQ(SoftHeld(), 0);
    EXPECT_FALSE(Button.Owner().IsActiveSelf()) << "no locked cell is left to sell";

    // A reward that arrives after the last lock is gone must change nothing; the count stays at 0.
    Button.OnADResult(true);
    EXPECT_EQ(User().LockedCellsAmount(), 0);
}

TEST_F(UIMergeTest, AnAdvertisementThatEndsAfterTheBoardWasLeftGivesNothing)
{
    StartGame(Player({Squad("FE_ONE", 0, {0, 0})}, 0, {{0, 4}}));
    Mode().FightStatePlease();
    // The request does not switch the state at once. The rewards below have to arrive when the
    // fight has settled, or they would still find the board.
    ASSERT_TRUE(FramesUntil([this] { return IsSettled(EGameState::FIGHT); }));
    // The local has the method's name and is already in scope inside its own initializer, so the
    // method has to be called through this->.
    const std::size_t Saved = this->Saved().Entries.size();
    const std::size_t ErrorsBefore = Errors().size();

    BuyButton().OnADResult(true);
    CellButton().OnADResult(true);
    EXPECT_EQ(this->Saved().Entries.size(), Saved);
    EXPECT_EQ(User().LockedCellsAmount(), 1);
    // The button is released even though its reward was dropped; otherwise it would stay blocked
    // on the next return to the board.
    EXPECT_TRUE(Interactable(BuyButton()));
    EXPECT_EQ(Errors().size(), ErrorsBefore) << Errors().back();
}

TEST_F(UIMergeTest, WhenNoAdvertisementCanBeShownThePlayerIsToldAndTheButtonStaysPressable)
{
    // Has to stand before the taps: its presence is what ends the immediate grant, and the same
    // taps would otherwise give a squad and a cell.
    Engine::Object& StartUp = W->Create("GameInstance");
    StartUp.Add<Tamblo::Locale>();
    StartUp.Add<GameInstance>();
    StartGame(Player({Squad("FE_ONE", 0, {0, 0})}, 10, {{0, 4}}));

    Tap("BuySquad");
    Tap("UnlockCell");
    Frames(3);
    EXPECT_EQ(Squads().size(), 1u);
    EXPECT_EQ(User().LockedCellsAmount(), 1);
    EXPECT_TRUE(Interactable(BuyButton()));
    EXPECT_TRUE(Interactable(CellButton()));
    const std::string NoAds = Tamblo::Locale::GetText("SID_NO_ADS_AVAILABLE");
    // Two equal texts, one for each tap: neither button may stay silent or report twice.
    EXPECT_THAT(PopUps(), ::testing::ElementsAre(NoAds, NoAds));
}

TEST_F(UIMergeTest, TheFightButtonStartsTheFight)
{
    StartGame(Player({Squad("FE_ONE", 0, {0, 0})}));
    Tap("Fight");
    EXPECT_TRUE(FramesUntil([this] { return IsSettled(EGameState::FIGHT); }));
}

// Adds a start in which one squad can be levelled up. The offer needs the same id at a higher
// level elsewhere, so the two squads share FE_ONE and differ in level, 0 against 2.
class UILevelUpUnitButtonTest : public UIMergeTest
{
protected:
    /// A level 0 squad whose id the player also holds at level 2: it is offered the level-up.
    void StartWithCandidate() { StartGame(Player({Squad("FE_ONE", 0, {0, 0}), Squad("FE_ONE", 2, {3, 1})})); }
    UILevelUpUnitButton& Button() const { return *Merge().UpUnitButton; }
};

TEST_F(UILevelUpUnitButtonTest, TheButtonFollowsItsSquadWhileItIsDragged)
{
    StartWithCandidate();
    FightEntry* Candidate = SquadAt({0, 0});
    ASSERT_NE(Candidate, nullptr);
    // Of the two squads the lower one is the candidate; the one at level 2 gets no offer.
    ASSERT_EQ(Button().EntryToUpgrade.Get(), Candidate);
    EXPECT_TRUE(Button().Owner().IsActiveInHierarchy());
    EXPECT_EQ(Button().Owner().Position(), Candidate->Owner().Position());

    using EKind = Engine::Device::PointerSample::EKind;
    const glm::vec2 From = PixelOfCell({0, 0});
    const glm::vec2 To = PixelOfCell({2, 2});
    Pointer(EKind::Down, From);
    // The moves stop at a quarter, half and three quarters of the way, so the squad is compared in
    // mid-drag each time and reaches the target cell only with the release.
    for (int Step = 1; Step <= 3; ++Step)
    {
        Pointer(EKind::Move, From + (To - From) * (static_cast<float>(Step) / 4.0f));
        EXPECT_EQ(Button().Owner().Position(), Candidate->Owner().Position()) << "step " << Step;
    }
    // Without this the loop would also pass if neither the squad nor the button had moved.
    EXPECT_NE(Candidate->Owner().Position(), Grid().GridToWorld({0, 0})) << "the squad was dragged";
    Pointer(EKind::Up, To);
}

TEST_F(UILevelUpUnitButtonTest, AGrantedAdvertisementRaisesTheSquadAndHidesTheButton)
{
    StartWithCandidate();
    Tap(Button().MyButton->Owner());
    // Entries read id, level, cell: FE_ONE_0@0,0 has become FE_ONE_1@0,0. The reward is one level,
    // not a jump to the level 2 held elsewhere.
    EXPECT_THAT(SavedSquads(), ::testing::ElementsAre("FE_ONE_1@0,0", "FE_ONE_2@3,1"));
    EXPECT_FALSE(Button().Owner().IsActiveSelf());
    // Checked while the button is hidden, because it must be pressable when it is next offered.
    EXPECT_TRUE(Button().MyButton->GetInteractable());
}

TEST_F(UILevelUpUnitButtonTest, AnAdvertisementThatEndsWhenTheSquadOrTheBoardIsGoneGivesNothing)
{
    StartWithCandidate();
    // Only the squad's object goes; its saved entry stays. That is why the expected list still
    // names FE_ONE_0@0,0, and a reward applied to the entry would show up as FE_ONE_1.
    SquadAt({0, 0})->Owner().Destroy();
    Frames(1);
    Button().OnAdResult(true);
    EXPECT_THAT(SavedSquads(), ::testing::ElementsAre("FE_ONE_0@0,0", "FE_ONE_2@3,1"));

    FightAndBack();
    // Taken while the board stands, so that the late result reaches the very button that was on
    // offer before the fight.
    UILevelUpUnitButton& Shown = Button();
    Mode().FightStatePlease();
    ASSERT_TRUE(FramesUntil([this] { return IsSettled(EGameState::FIGHT); }));
    Shown.OnAdResult(true);
    EXPECT_THAT(SavedSquads(), ::testing::ElementsAre("FE_ONE_0@0,0", "FE_ONE_2@3,1"));
    EXPECT_TRUE(Shown.MyButton->GetInteractable());
}

} // namespace
