// The result panel on the shipped screens: the title, both counters' count-ups, the Next button's timing, the
// multiplier offer and its saved base, and the counters settling on the true amounts however early the offer
// is taken or Next is pressed.

#include "../ScreensWorld.h"

#include "engine/ui/Button.h"
#include "framework/locale/Locale.h"
#include "framework/persistence/Persistence.h"
#include "game/fight/EFightResult.h"
#include "game/screens/fight/UIFight.h"
#include "game/screens/fight/UIFightResultPanel.h"
#include "game/screens/fight/UIMultiplyRewardButton.h"

namespace
{
using namespace Kelvarn;

// Opens the result panel on a chosen reward and balance, then steps through fractions of a second
// to check what is shown when. Three amounts are compared: the coins the profile really holds, the
// balance counter and the panel's own reward text; the two texts run behind the first and must end
// on it. An advertisement's outcome is fed straight into the offer, so it can arrive before the
// reward shows or after Next. The multiplier's base is kept in encrypted persistence and carries
// over from one showing to the next.
class FightResultPanelTest : public KelvarnTest::ScreensWorld
{
protected:
    /// In FIGHT with the balance at InBalance once InReward is paid, then the panel opened on InReward.
    void OpenPanel(int InReward, int InBalance, EFightResult InResult = EFightResult::WIN)
    {
        StartScreens();
        // The balance already includes the reward and the panel does not pay it again: with a
        // reward of 300 and a balance of 1000 the counter starts from 700.
        Profile().AddItem(Tamblo::Item("Resource", "SOFT", InBalance - Coins(), 0));
        TheGameMode::I().FightStatePlease();
        Settle();
        Seconds(0.5f);
        Root().ShowFightEndPanel(Tamblo::Item("Resource", "SOFT", InReward, 0), InResult);
    }
    UIFightResultPanel& Panel() const { return *Root().Fight->FightResult; }
    UIMultiplyRewardButton& Offer() const { return *Panel().MultiplyRewardButton; }
    std::string Counter() const { return TextOf("ResPanel/Amount"); }
    std::string PanelReward() const { return TextOf("FightResult/Body/Reward/Amount"); }
    bool NextShown() const { return Named("FightResult/Next")->IsActiveInHierarchy(); }
    // With nothing stored the base reads as 1, which makes the first offer 1 + 2 = 3.
    static int StoredBase() { return Tamblo::Persistence::GetEncrypted<int>("LastFightRewardMultiplier", 1); }
};

TEST_F(FightResultPanelTest, AWinCountsTheRewardUpOnBothCountersAndThenOffersNext)
{
    OpenPanel(300, 1000);
    EXPECT_EQ(TextOf("FightResult/Body/Banner/Text"), Tamblo::Locale::GetText("SID_WIN_TITLE"));
    // 300 / 25 = 12 a step, so the first step shows 700 + 12 = 712.
    EXPECT_EQ(Counter(), "712") << "the first of 25 steps from 700";
    EXPECT_EQ(PanelReward(), "0");
    EXPECT_EQ(TextOf("FightResult/Body/Multiply/Label"), "x3");
    // The offer adds 3 x 300 = 900 on top of the 300 already paid, so taking it brings the reward
    // to 1200.
    EXPECT_EQ(TextOf("FightResult/Body/Multiply/Added/Amount"), "900");

    // The steps add up to 0.45, 0.55, 1.4 and 1.5 seconds, which brackets the reward at 0.5 and
    // reaches Next at 1.5.
    Seconds(0.45f);
    EXPECT_EQ(PanelReward(), "0");
    Seconds(0.1f);
    EXPECT_EQ(PanelReward(), "300") << "the reward at 0.5 s";
    Seconds(0.85f);
    EXPECT_FALSE(NextShown());
    Seconds(0.1f);
    EXPECT_TRUE(NextShown()) << "Next at 1.5 s";
    Seconds(2.5f);
    EXPECT_EQ(Counter(), "1000");

    Tap("Next");
    Settle();
    EXPECT_EQ(TheGameMode::I().CurrentState(), EGameState::MERGE);
    Seconds(0.5f);
    EXPECT_FALSE(Named("FightResult")->IsActiveInHierarchy()) << "the fade closes the panel";
}

TEST_F(FightResultPanelTest, LeavingShowsTheLoseTitleNoOfferAndNextAtOnce)
{
    // A stored 3 tells "left alone" apart from both a reset, which gives 1, and another raise,
    // which would give 5.
    Tamblo::Persistence::SaveEncrypted<int>("LastFightRewardMultiplier", 3);
    OpenPanel(0, 500, EFightResult::EXIT);
    EXPECT_EQ(TextOf("FightResult/Body/Banner/Text"), Tamblo::Locale::GetText("SID_LOSE_TITLE"));
    EXPECT_FALSE(Offer().Owner().IsActiveInHierarchy());
    Frames(1);
    EXPECT_TRUE(NextShown());
    EXPECT_EQ(StoredBase(), 3) << "leaving leaves the multiplier's base alone";
}

TEST_F(FightResultPanelTest, EachOfferRaisesTheNextByTwoWithinItsBoundsAndAWatchedOneStartsAgain)
{
    OpenPanel(100, 1000, EFightResult::LOSE);
    EXPECT_EQ(Offer().MyMultiplier, 3) << "a loss offers the multiplier too";
    // Opening the panel was the first showing and gave 3. Each BeginPlay counts as one more: 3 + 2
    // = 5, then 7 held down to 5.
    for (const int Expected : {5, 5})
    {
        Offer().BeginPlay(EFightResult::WIN, Panel().CurrentReward, nullptr);
        EXPECT_EQ(Offer().MyMultiplier, Expected);
    }
    Offer().OnAdResult(true);
    EXPECT_EQ(StoredBase(), 1);
    Offer().BeginPlay(EFightResult::WIN, Panel().CurrentReward, nullptr);
    EXPECT_EQ(Offer().MyMultiplier, 3);

    // With both bounds at 3 the raise has no room, so repeated showings stay at 3.
    Offer().MinMaxMultiplier = {3, 3};
    for (int Showing = 0; Showing < 3; ++Showing)
    {
        Offer().BeginPlay(EFightResult::WIN, Panel().CurrentReward, nullptr);
        EXPECT_EQ(Offer().MyMultiplier, 3);
    }
}

TEST_F(FightResultPanelTest, AWatchedOfferPaysTheMultipleAndBothCountersEndOnTheTrueAmounts)
{
    OpenPanel(300, 1000);
    Seconds(2.0f);
    Offer().OnAdResult(true);
    // 1000 + 3 x 300 = 1900: the coins are paid within the call, while the balance counter needs
    // the seconds below to catch up.
    EXPECT_EQ(Coins(), 1900);
    EXPECT_EQ(PanelReward(), "1200") << "the new total at once";
    EXPECT_FALSE(Offer().Owner().IsActiveInHierarchy()) << "one multiplication per fight";
    Seconds(2.6f);
    EXPECT_EQ(Counter(), "1900");

    Offer().OnAdResult(false);
    EXPECT_EQ(Coins(), 1900) << "a skipped advertisement pays nothing";
}

TEST_F(FightResultPanelTest, AnOfferTakenAtOnceStillEndsBothCountersOnTheTrueAmounts)
{
    OpenPanel(300, 1000);
    // One frame is well before the reward's own display at 0.5 s. That later step would write 300,
    // and it must not replace the 1200 of the offer.
    Frames(1);
    Offer().OnAdResult(true);
    Seconds(4.0f);
    EXPECT_EQ(PanelReward(), "1200") << "the reward shown later does not undo the multiple";
    EXPECT_EQ(Counter(), "1900");
}

TEST_F(FightResultPanelTest, NextPressedBeforeTheRewardShowsStillEndsBothCountersOnTheTrueAmounts)
{
    OpenPanel(300, 1000);
    Frames(1);
    // The handler is called directly, because the button itself does not appear until 1.5 s.
    Panel().NextButtonClick();
    Seconds(4.0f);
    EXPECT_EQ(PanelReward(), "300");
    EXPECT_EQ(Counter(), "1000");

    Offer().OnAdResult(true);
    Seconds(3.0f);
    EXPECT_EQ(PanelReward(), "1200") << "an advertisement that ends after Next still counts";
    EXPECT_EQ(Counter(), "1900");
    EXPECT_EQ(Coins(), 1900);
}

TEST_F(FightResultPanelTest, NextPressedTwiceAsksForTheBoardOnce)
{
    OpenPanel(300, 1000);
    Seconds(4.0f);
    Panel().NextButtonClick();
    Frames(1);
    Panel().NextButtonClick();
    Seconds(2.0f);
    EXPECT_EQ(TheGameMode::I().CurrentState(), Kelvarn::EGameState::MERGE);
    // A second request for the board would show up in the log, so every error line is searched for
    // that message.
    for (const std::string& Error : Errors())
        EXPECT_EQ(Error.find("Already in State!"), std::string::npos) << Error;
}

} // namespace
