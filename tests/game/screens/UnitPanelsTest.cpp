// The squad panels and the team switch over the real board and the shipped screens: which new squad opens which
// panel and when, the squad in the player's look cheering one unit after another, the squad offer's
// advertisement and what a full board does to it, the team panel's buttons and change, and the team button
// that is earned.

#include "../BoardWorld.h"
#include "../ScreensWorld.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "framework/economy/Stats.h"
#include "framework/locale/Locale.h"
#include "framework/ui/UIPopupMessage.h"
#include "game/board/FightEntry.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/unit/FightUnit.h"
#include "game/flow/unit/FightUnitVisual.h"
#include "game/screens/lobby/UIChangeTeamPanel.h"
#include "game/screens/lobby/UIMerge.h"
#include "game/screens/lobby/UINewUnitPanel.h"
#include "game/screens/lobby/UIUnitADdPanel.h"

#include <gmock/gmock.h>

namespace
{
using namespace Kelvarn;
using KelvarnTest::BoardWorld;

class UnitPanelsTest : public KelvarnTest::WithScreens<BoardWorld>
{
protected:
    void AddToScene(Engine::Object& InGame) override { ASSERT_NE(AddShippedScreens(InGame), nullptr); }

    // Root, its Merge screen and the three panels are dereferenced unchecked here and below, so
    // these accessors can be used only once the shipped screens are in the scene.
    UIMerge& Screen() const { return *Root().Merge; }
    UINewUnitPanel& NewUnit() const { return *Screen().NewUnit; }
    UIUnitADdPanel& Offer() const { return *Screen().unitADd; }
    UIChangeTeamPanel& TeamPanel() const { return *Screen().changeTeam; }
    static bool Open(const Engine::Component& InPanel) { return InPanel.Owner().IsActiveSelf(); }

    /// The squad standing in a panel, or none.
    static const FightEntry* Shown(const UIFightEntryPanelBase& InPanel)
    {
        // Takes the last child of UnitParent, so the squad added most recently is the one
        // reported. The result is null for an unset parent, for one with no children, and for a
        // last child without a FightEntry.
        const Engine::Object* Parent = InPanel.UnitParent.Get();
        return Parent && !Parent->Children().empty() ? Parent->Children().back()->Find<FightEntry>() : nullptr;
    }
    /// How many of the squad's units play their victory state.
    static int Cheering(const FightEntry& InSquad)
    {
        int Count = 0;
        for (const Engine::Ref<FightUnit>& Unit : InSquad.Units)
        {
            // A null unit, a unit without a visual and a visual without an animator all count as
            // not cheering, so a half-built squad gives a lower count instead of a crash.
            const FightUnitVisual* Look = Unit ? Unit->Visual() : nullptr;
            Engine::Animator* Anim = Look ? Look->MyAnim.Get() : nullptr;
            Count += Anim && Anim->GetInteger("CurrentState") == static_cast<int>(FightUnit::EState::WIN) ? 1 : 0;
        }
        return Count;
    }
    std::vector<std::string> PopUps() const
    {
        std::vector<std::string> Texts;
        for (const Tamblo::UIPopupMessage* Message : W->FindAll<Tamblo::UIPopupMessage>(true))
            Texts.push_back(Message->Description->Text);
        return Texts;
    }
    /// The errors logged since the game started, but for the ones the fixture's world always logs.
    std::vector<std::string> NewErrors() const
    {
        std::vector<std::string> Found = BoardErrors();
        // Drops as many lines from the front as were logged by the end of Start, which relies on
        // BoardErrors listing them oldest first. The min keeps the erase within the vector if the
        // list is now shorter than that.
        Found.erase(Found.begin(), Found.begin() + static_cast<std::ptrdiff_t>(std::min(Found.size(), ErrorsAtStart)));
        return Found;
    }
    void Start(const UserData& InPlayer, int InCombats = 0)
    {
        StartGame(InPlayer, InCombats);
        // Counted after StartGame, so that whatever the start itself logs belongs to the baseline.
        // Counted earlier, those lines would fail every NewErrors check.
        ErrorsAtStart = BoardErrors().size();
    }
    // Writes the total straight into the player's stats, so a test can reach a number of fights
    // without playing them.
    void SetCombats(int InCombats) { User().UStats->Set_INT(Constants::UserStats::CombatsTotal, InCombats); }

    /// A known FE_ONE at level 1 and two FE_ONE at level 0 that merge into another one.
    static UserData PlayerWithAPair(std::vector<FightEntryRef> InMore = {})
    {
        // The level 1 squad makes the merge result a squad already met: dragging (1,0) onto (2,0)
        // yields a second FE_ONE at level 1, which leads to the offer and not to the new-unit
        // panel.
        std::vector<FightEntryRef> Squads = {Squad("FE_ONE", 1, {0, 0}), Squad("FE_ONE", 0, {1, 0}),
                                             Squad("FE_ONE", 0, {2, 0})};
        Squads.insert(Squads.end(), InMore.begin(), InMore.end());
        return Player(std::move(Squads));
    }

    std::size_t ErrorsAtStart = 0;
};

TEST_F(UnitPanelsTest, ASquadMetForTheFirstTimeOpensTheNewUnitPanelAfterASecondCheeringOneUnitAfterAnother)
{
    Start(Player({Squad("FE_ONE", 0, {0, 0})}));
    Merge().AddEntry("FE_TWO", 3);
    // The two waits bracket the delay of 1 s: still closed at 0.9 s, open at 1.05 s.
    Seconds(0.9f);
    EXPECT_FALSE(Open(NewUnit()));
    Seconds(0.15f);
    ASSERT_TRUE(Open(NewUnit())) << "open after 1 s";
    // The pointer is kept on purpose: the later check compares identity, so a panel that swapped
    // in another squad, even an equal one, would be caught.
    const FightEntry* Squad = Shown(NewUnit());
    ASSERT_NE(Squad, nullptr);
    EXPECT_EQ(Squad->UID(), "FE_TWO");
    EXPECT_EQ(Squad->Level(), 3);
    ASSERT_EQ(Squad->Units.size(), 3u);
    for (const Engine::Ref<FightUnit>& Unit : Squad->Units)
    {
        EXPECT_EQ(Unit->TeamID, KelvarnStatics::PlayerTeamID()) << "in the player's look";
        EXPECT_EQ(Unit->Level(), 3);
    }

    // The units start cheering at 0.25, 0.5 and 0.75 s.
    for (int Expected = 0; Expected <= 3; ++Expected)
    {
        // The panel has been open for about 0.05 s at the first pass and each pass adds 0.25 s, so
        // the counts are read near 0.05, 0.3, 0.55 and 0.8 s, just after each start, and must be
        // 0, 1, 2 and 3.
        EXPECT_EQ(Cheering(*Squad), Expected) << "at " << Expected * 0.25f << " s and a little";
        Seconds(0.25f);
    }

    // Another squad not met before, added while the panel is open. The 1.2 s outlast its delay, so
    // its turn to open has come and gone by the check.
    Merge().AddEntry("FE_THREE", 2);
    Seconds(1.2f);
    EXPECT_EQ(Shown(NewUnit()), Squad) << "an open panel keeps its squad";

    Tap("NewUnitPanel/Body/NewUnitOk");
    Seconds(0.3f);
    EXPECT_FALSE(Open(NewUnit())) << "OK closes it once the fade has ended";
    EXPECT_THAT(NewErrors(), ::testing::IsEmpty());
}

TEST_F(UnitPanelsTest, WhatOpensWhichPanelWhenAndLeavingTheBoardDuringTheWaitOpensNone)
{
    Start(PlayerWithAPair());
    // A merge that makes a squad already met opens the offer.
    DragCell({1, 0}, {2, 0});
    Seconds(1.05f);
    EXPECT_FALSE(Open(NewUnit()));
    ASSERT_TRUE(Open(Offer()));
    EXPECT_EQ(Shown(Offer())->UID(), "FE_ONE");
    EXPECT_EQ(Shown(Offer())->Level(), 1);
    Offer().Hide();
    Seconds(0.3f);
    EXPECT_FALSE(Open(Offer()));

    // A squad added that is already known opens nothing.
    Merge().AddEntry("FE_ONE", 0);
    // Longer than the delay of 1 s, so closed panels mean that nothing was scheduled, not that it
    // is still to come.
    Seconds(1.5f);
    EXPECT_FALSE(Open(NewUnit()));
    EXPECT_FALSE(Open(Offer()));

    // Without a delay the new-unit panel opens at once.
    Screen().ShowNewUnitPanelDelay = 0.0f;
    Merge().AddEntry("FE_FOUR", 0);
    // No frame is run between the adding and this check, so the panel has to open within AddEntry
    // itself.
    EXPECT_TRUE(Open(NewUnit()));
    NewUnit().Hide();
    Seconds(0.3f);

    // The wait is needed again for the next case: FE_THREE has not been met, so its panel would
    // open after 1 s. The board is left at 0.5 s, and the further 1 s after the return takes the
    // time well past that moment.
    Screen().ShowNewUnitPanelDelay = 1.0f;
    Merge().AddEntry("FE_THREE", 4);
    Seconds(0.5f);
    FightAndBack();
    Seconds(1.0f);
    EXPECT_FALSE(Open(NewUnit())) << "the state changed during the wait";
}

TEST_F(UnitPanelsTest, AWatchedOfferPlacesOneMoreSquadAndClosesASkippedOneStaysOpen)
{
    Start(PlayerWithAPair());
    DragCell({1, 0}, {2, 0});
    Seconds(1.5f);
    ASSERT_TRUE(Open(Offer()));
    Engine::Button& Take = *Offer().m_button;

    // The result is handed to the panel directly, as no advertisement is run here. The board then
    // holds two squads: three at the start, less the two merged, plus the one they made.
    Offer().OnAdResult(false);
    EXPECT_TRUE(Open(Offer())) << "a skipped advertisement changes nothing";
    EXPECT_TRUE(Take.GetInteractable());
    EXPECT_EQ(Squads().size(), 2u);

    // Without the start-up object a rewarded advertisement is granted at once.
    Tap("UnitOfferPanel/Body/OfferTake");
    // The third squad is the one granted, the same FE_ONE at level 1 that the offer showed.
    // Matching only the start of each text leaves the cells open, and three equal matchers make
    // the order irrelevant.
    EXPECT_THAT(SavedSquads(),
                ::testing::ElementsAre(::testing::StartsWith("FE_ONE_1@"), ::testing::StartsWith("FE_ONE_1@"),
                                       ::testing::StartsWith("FE_ONE_1@")));
    EXPECT_TRUE(Take.GetInteractable());
    Seconds(0.3f);
    EXPECT_FALSE(Open(Offer()));
    EXPECT_THAT(NewErrors(), ::testing::IsEmpty());
}

TEST_F(UnitPanelsTest, OnAFullBoardTheOfferSaysThereIsNoRoomAndAsksForNoAdvertisement)
{
    // Rows 1 and 2 full but for nothing, row 0 full once the pair has merged and the last cell is taken.
    std::vector<FightEntryRef> More;
    // Fills rows 1 to 4, 20 cells. Even columns get FE_THREE at the row's number as level, odd
    // ones FE_TWO five levels higher: cell (0,2) is FE_THREE at 2 and cell (1,2) is FE_TWO at 7,
    // so no two neighbours in a row are alike.
    for (int Y = 1; Y < 5; ++Y)
        for (int X = 0; X < 5; ++X)
            More.push_back(Squad(X % 2 ? "FE_TWO" : "FE_THREE", Y + X % 2 * 5, {X, Y}));
    // With the three squads of PlayerWithAPair these two complete row 0, which makes 25 squads.
    // The merge then frees (1,0), and the squad added after it takes that cell again.
    More.push_back(Squad("FE_FOUR", 9, {3, 0}));
    More.push_back(Squad("FE_FOUR", 10, {4, 0}));
    Start(PlayerWithAPair(More));
    DragCell({1, 0}, {2, 0});
    Merge().AddEntry("FE_FOUR", 11);
    // The precondition of the whole test: with a cell free the tap would be granted and the checks
    // below would mean nothing.
    ASSERT_FALSE(Grid().HasPlace());
    Seconds(1.5f);
    ASSERT_TRUE(Open(Offer()));

    const std::size_t Before = Squads().size();
    Tap("UnitOfferPanel/Body/OfferTake");
    Frames(3);
    EXPECT_EQ(Squads().size(), Before) << "no advertisement was granted";
    EXPECT_THAT(PopUps(), ::testing::Contains(Tamblo::Locale::GetText("SID_NO_GRID_SPACE_AVAILABLE")));
    EXPECT_TRUE(Open(Offer())) << "the offer stays for when there is room";
    EXPECT_TRUE(Offer().m_button->GetInteractable());
    EXPECT_THAT(NewErrors(), ::testing::IsEmpty()) << "no squad was asked for";
}

TEST_F(UnitPanelsTest, ThePlushyPlayerSeesPlasticOfferedAndAChangeReDressesTheBoard)
{
    // Three fights are what the team button asks for; with fewer it is hidden and the tap on it
    // could not open the panel.
    Start(Player({Squad("FE_ONE", 0, {0, 0}), Squad("FE_TWO", 1, {1, 0})}), 3);
    ASSERT_EQ(KelvarnStatics::PlayerTeamID(), Constants::Teams::TEAM_2_ID);
    Tap("Merge/ChangeTeam");
    ASSERT_TRUE(Open(TeamPanel()));
    Seconds(0.5f);
    Engine::Button& Plastic = *TeamPanel().m_plasticTeamButton;
    Engine::Button& Plushy = *TeamPanel().m_plushyTeamButton;
    EXPECT_FALSE(Plushy.GetInteractable());
    // The background at index 0 goes with the look already worn, whose button is disabled, and
    // index 1 with the one that can be chosen.
    EXPECT_EQ(Plushy.Owner().Find<Engine::Image>()->Color, TeamPanel().m_buttonBGs[0]);
    EXPECT_TRUE(Plastic.GetInteractable());
    EXPECT_EQ(Plastic.Owner().Find<Engine::Image>()->Color, TeamPanel().m_buttonBGs[1]);
    EXPECT_TRUE(TeamPanel().m_plasticAdIcon->IsActiveSelf());
    EXPECT_FALSE(TeamPanel().m_plushyAdIcon->IsActiveSelf());

    // Without the start-up object the change needs no advertisement.
    Tap("TeamPlastic");
    EXPECT_EQ(KelvarnStatics::PlayerTeamID(), Constants::Teams::TEAM_1_ID);
    EXPECT_EQ(Saved().teamId, Constants::Teams::TEAM_1_ID);
    // Checked before any time passes, so the panel must close within the tap, unlike the offer,
    // which fades out.
    EXPECT_FALSE(Open(TeamPanel()));
    Seconds(0.5f);
    // The squads are fetched again after the change, and each unit of each squad must carry the
    // new team, not just the first.
    for (const FightEntry* Squad : Squads())
        for (const Engine::Ref<FightUnit>& Unit : Squad->Units)
            EXPECT_EQ(Unit->TeamID, Constants::Teams::TEAM_1_ID);

    // The next showing offers the other look again.
    TeamPanel().Show();
    EXPECT_FALSE(Plastic.GetInteractable());
    EXPECT_TRUE(Plushy.GetInteractable());
    EXPECT_TRUE(TeamPanel().m_plushyAdIcon->IsActiveSelf());
    EXPECT_THAT(NewErrors(), ::testing::IsEmpty());
}

TEST_F(UnitPanelsTest, OutsideTheBoardAChangeDoesNothingAndKeepsItsPanelAndAGrantedOfferAddsNothingAndCloses)
{
    Start(Player({Squad("FE_ONE", 0, {0, 0})}), 3);
    // Both panels are opened while the board is still in play, so that the fight begins with them
    // open.
    Root().ToggleChageTeamPanel(true);
    Offer().Show("FE_ONE", 0);
    Mode().FightStatePlease();
    // The calls below must meet a finished change of state; made during the transition, they would
    // test something else.
    ASSERT_TRUE(FramesUntil([this] { return IsSettled(EGameState::FIGHT); }));

    // Called directly, past the button, to reach the check of the game's state. The refusal leaves
    // both the team and the panel as they were.
    TeamPanel().ChangeTeamRoutine(Constants::Teams::TEAM_1_ID);
    EXPECT_EQ(KelvarnStatics::PlayerTeamID(), Constants::Teams::TEAM_2_ID);
    EXPECT_TRUE(Open(TeamPanel()));
    Root().ToggleChageTeamPanel(false);
    EXPECT_FALSE(Open(TeamPanel())) << "hidden at once";

    // A rewarded result that arrives during the fight still closes the offer, but the saved player
    // keeps the single squad.
    Offer().OnAdResult(true);
    Seconds(0.3f);
    EXPECT_FALSE(Open(Offer()));
    EXPECT_EQ(Saved().Entries.size(), 1u);
}

TEST_F(UnitPanelsTest, TheTeamButtonHidesUntilTheThirdFightAndThenAppearsWithoutARestart)
{
    Start(Player({Squad("FE_ONE", 0, {0, 0})}), 2);
    // The reference is held through all three fights, so the button must remain the same object
    // and only be switched on and off.
    const Engine::Object& Button = *Named("Merge/ChangeTeam");
    // The hidden checks ask for the button's own flag, since a hidden parent would satisfy a check
    // of the hierarchy. The shown checks ask for the hierarchy, which also needs its parents to be
    // active.
    EXPECT_FALSE(Button.IsActiveSelf()) << "after 2 fights";
    FightAndBack();
    EXPECT_FALSE(Button.IsActiveSelf()) << "hidden again at the return";

    SetCombats(3);
    FightAndBack();
    EXPECT_TRUE(Button.IsActiveInHierarchy()) << "earned by the third fight";
    FightAndBack();
    EXPECT_TRUE(Button.IsActiveInHierarchy());
}

} // namespace
