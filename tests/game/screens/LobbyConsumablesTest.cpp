// The lobby's consumables on the shipped screens over the real board: the slot row and its grey look, the free
// consumable for an advertisement, and the offer that the fight button opens when the player is short, with
// its climbing multiplier, its reward and the fight it starts.

#include "../BoardWorld.h"
#include "../ScreensWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/locale/Locale.h"
#include "framework/persistence/Persistence.h"
#include "framework/ui/UIPopupMessage.h"
#include "framework/ui/UIResVFX.h"
#include "game/flow/GameInstance.h"
#include "game/screens/fight/UIFight.h"
#include "game/screens/lobby/UIAddConsumableEntry.h"
#include "game/screens/lobby/UIAddConsumableForADPanel.h"
#include "game/screens/lobby/UIConsumableAmount.h"
#include "game/screens/lobby/UIConsumables.h"
#include "game/screens/lobby/UIMerge.h"
#include "game/screens/lobby/UIRewardForADButton.h"

#include <array>

namespace
{
using namespace Kelvarn;
using KelvarnTest::BoardWorld;

// Checks the lobby's consumable row, the free consumable button and the offer before a fight, all
// working on one inventory over the real board. The player's level and stacks decide what is grey,
// hidden or offered, so each test starts by choosing them, in the order of this list.
// Advertisement results are mostly fed in directly, and the checks then follow the payment, the
// slot texts and the start of the fight. The offer's multiplier lives in encrypted persistence, so
// it climbs from one fight to the next within a test until an offer is watched.
constexpr std::array<std::string_view, 3> Kinds = {"EXPLOSION", "HEAL", "REINFORCEMENT"};

class LobbyConsumablesTest : public KelvarnTest::WithScreens<BoardWorld>
{
protected:
    void AddToScene(Engine::Object& InGame) override { AddShippedScreens(InGame); }

    /// A player of that level with one squad and the consumables given, in this order.
    void StartAt(int InLevel, std::array<int, 3> InHeld)
    {
        UserData Made = Player({Squad("FE_ONE", 0, {0, 0})});
        Made.CurrentLevel = InLevel;
        // A kind with amount 0 is added as well. The row makes its slots from the stacks held at
        // the start, so the empty ones still get an "x0" slot.
        for (std::size_t Kind = 0; Kind < Kinds.size(); ++Kind)
            Made.Items.Add(Consumable(Kinds[Kind], InHeld[Kind]), true);
        StartGame(Made);
    }
    static Tamblo::Item Consumable(std::string_view InKind, int InAmount)
    {
        return Tamblo::Item("Consumable", std::string(InKind), InAmount, 0);
    }
    int Held(std::string_view InKind) const
    {
        const Tamblo::Item* Stack = User().GetItem("Consumable", InKind);
        return Stack ? Stack->Amount : 0;
    }

    UIConsumables& Row() const { return *Root().Merge->CONSUMS(); }
    // The result of find is used unchecked, so this is only for kinds that have a slot; one gained
    // later, such as SHIELD, has none.
    UIConsumableAmount& Slot(std::string_view InKind) const { return *Row().Consums->find(InKind)->second; }
    std::string SlotText(std::string_view InKind) const { return Slot(InKind).Amount->Text; }
    UIRewardForADButton& FreeButton() const { return *Named("FreeConsumableButton")->Find<UIRewardForADButton>(); }
    UIAddConsumableForADPanel& Offer() const { return *Root().Merge->PreFightAddConsumables; }
    /// The amounts the offer shows, in its entries' order.
    std::vector<std::string> OfferTexts() const
    {
        std::vector<std::string> Texts;
        for (const Engine::Ref<UIAddConsumableEntry>& Entry : Offer().Entries)
            Texts.push_back(Entry->RewardAmount->Text);
        return Texts;
    }
    // The fallback -1 means nothing is stored yet. The panel itself writes 1, 2, 3 or 5, so the
    // two cannot be confused.
    static int Stored() { return Tamblo::Persistence::GetEncrypted<int>("AllConsAmountMult", -1); }
    bool InFight() const { return Mode().CurrentState() == EGameState::FIGHT; }

    /// Presses Fight and declines the offer that opens, then comes back to the board.
    void DeclineOfferAndFight()
    {
        Tap("Fight");
        ASSERT_TRUE(Offer().IsOpen());
        Seconds(0.3f);
        Tap("NoThanks");
        // Declining pays nothing but still starts the fight, so the fight must have settled before
        // the way back begins.
        ASSERT_TRUE(FramesUntil([this] { return IsSettled(EGameState::FIGHT); }));
        BackToTheBoard();
    }
    /// From a fight that has started back to the board, the fight screen closed as a fight's end closes it.
    void BackToTheBoard()
    {
        Root().Fight->EndPlay();
        Mode().MergeStatePlease();
        ASSERT_TRUE(FramesUntil([this] { return IsSettled(EGameState::MERGE); }));
        Seconds(1.0f);
    }
};

TEST_F(LobbyConsumablesTest, TheRowShowsEveryHeldStackGreyAtZeroAndFollowsTheInventory)
{
    StartAt(6, {2, 0, 3});
    // Fatal on failure, because the slot look-ups below need all three entries to exist.
    ASSERT_EQ(Row().Consums->size(), 3u);
    EXPECT_EQ(SlotText("EXPLOSION"), "x2");
    EXPECT_EQ(SlotText("HEAL"), "x0");
    EXPECT_EQ(SlotText("REINFORCEMENT"), "x3");
    EXPECT_FALSE(Slot("EXPLOSION").IsGrey());
    EXPECT_TRUE(Slot("HEAL").IsGrey()) << "an empty stack is grey";
    EXPECT_EQ(Slot("HEAL").Icon->Sprite, "Assets/_Kelvarn/RUVA/Art/2D/UI_KIT/T_Icon_Consumable_HEAL.png");

    User().AddItem(Consumable("HEAL", 4));
    // No frame is stepped between the gain and this check, so the row must follow the inventory's
    // change at once.
    EXPECT_EQ(SlotText("HEAL"), "x4");
    EXPECT_FALSE(Slot("HEAL").IsGrey());
    User().RemoveItem(Consumable("EXPLOSION", 2));
    EXPECT_EQ(SlotText("EXPLOSION"), "x0");
    EXPECT_TRUE(Slot("EXPLOSION").IsGrey()) << "using the last one greys it";

    // A trip through the fight must not cut the row off from the inventory: the stack used up
    // above goes from 0 to 1 and its slot has to say so.
    FightAndBack();
    User().AddItem(Consumable("EXPLOSION", 1));
    EXPECT_EQ(SlotText("EXPLOSION"), "x1") << "the row still follows after a fight";
    User().AddItem(Consumable("SHIELD", 2));
    EXPECT_EQ(Row().Consums->size(), 3u) << "made once: a kind gained later gets no slot";
    // With no slot to fly to, the look-up falls back to the row's own object instead of failing.
    EXPECT_EQ(&Row().GetConsumTransform("SHIELD"), &Row().Owner()) << "its fly-in lands on the row";
    EXPECT_EQ(&Row().GetConsumTransform("HEAL"), &Slot("HEAL").Owner());
}

TEST_F(LobbyConsumablesTest, BelowTheUnlockLevelEverySlotIsGreyAndTheFreeButtonHides)
{
    // Level 4 is one below the unlock, and every stack is filled, so the grey look can come only
    // from the lock and not from an empty stack.
    StartAt(4, {3, 3, 3});
    for (const std::string_view Kind : Kinds)
        EXPECT_TRUE(Slot(Kind).IsGrey()) << Kind;
    EXPECT_FALSE(FreeButton().Owner().IsActiveSelf());
    User().AddItem(Consumable("HEAL", 1));
    EXPECT_TRUE(Slot("HEAL").IsGrey()) << "a gain does not lift the lock";

    Mode().FightStatePlease();
    ASSERT_TRUE(FramesUntil([this] { return IsSettled(EGameState::FIGHT); }));
    BackToTheBoard();
    EXPECT_FALSE(FreeButton().Owner().IsActiveSelf()) << "hidden for the rest of the scene";
    // Stacks of three would bring up the offer at level 6, so here it is the level that holds it
    // back.
    Tap("Fight");
    EXPECT_FALSE(Offer().IsOpen()) << "no offer while locked";
    EXPECT_TRUE(FramesUntil([this] { return IsSettled(EGameState::FIGHT); }));
}

TEST_F(LobbyConsumablesTest, TheFreeButtonPaysItsPickForAnAdvertisementAndPicksAgain)
{
    // One of each kind makes the amounts below hold whichever kind the button happens to pick.
    StartAt(5, {1, 1, 1});
    ASSERT_TRUE(FreeButton().Owner().IsActiveInHierarchy());
    ASSERT_TRUE(FreeButton().MyReward);
    // A copy, because the button picks again once it has paid, and MyReward may then name another
    // kind.
    const Tamblo::Item Pick = *FreeButton().MyReward;
    // The average level is 0, so the amount is 0 + 1 = 1.
    EXPECT_EQ(Pick.Amount, 1) << "one level 0 squad: average level + 1";
    EXPECT_EQ(TextOf("FreeConsumableButton/Amount"), "x1");

    FreeButton().OnAdResult(false);
    EXPECT_EQ(Held(Pick.UID), 1) << "a skipped advertisement pays nothing";
    EXPECT_TRUE(FreeButton().MyReward && FreeButton().MyReward->UID == Pick.UID) << "and keeps the pick";
    EXPECT_TRUE(FreeButton().MyButton->GetInteractable());

    // Without the start-up object an advertisement is granted at once.
    Tap("FreeConsumableButton");
    // The one held at the start plus the one paid, for the kind copied before the tap.
    EXPECT_EQ(Held(Pick.UID), 2);
    EXPECT_EQ(SlotText(Pick.UID), "x2");
    EXPECT_TRUE(FreeButton().MyButton->GetInteractable());
    EXPECT_TRUE(FramesUntil([this] { return !W->FindAll<Tamblo::UIResVFX>(true).empty(); }, 30)) << "it flies";

    Mode().FightStatePlease();
    ASSERT_TRUE(FramesUntil([this] { return IsSettled(EGameState::FIGHT); }));
    // Reads the pick that is current now, which need not be the kind paid above.
    const int Before = Held(FreeButton().MyReward->UID);
    FreeButton().OnAdResult(true);
    EXPECT_EQ(Held(FreeButton().MyReward->UID), Before) << "a result after the board was left pays nothing";
}

TEST_F(LobbyConsumablesTest, EachDeclinedOfferClimbsAndAWatchedOneStartsAgain)
{
    StartAt(6, {1, 1, 1});
    // The fifth round shows that the climb stops at 5 instead of going on.
    for (const char* Expected : {"x1", "x2", "x3", "x5", "x5"})
    {
        const int HeldBefore = Held("HEAL");
        DeclineOfferAndFight();
        // Read after the return to the board: the entries keep the texts of their last showing.
        EXPECT_EQ(OfferTexts(), (std::vector<std::string>(3, Expected)));
        EXPECT_EQ(Held("HEAL"), HeldBefore) << "declining pays nothing";
    }
    EXPECT_EQ(Stored(), 5);

    Tap("Fight");
    ASSERT_TRUE(Offer().IsOpen());
    Offer().OnADResult(true);
    EXPECT_EQ(Stored(), 1);
    // The one each stack began with plus a payment of five gives 6, so the watched offer still
    // pays at the top of the climb.
    for (const std::string_view Kind : Kinds)
        EXPECT_EQ(Held(Kind), 6) << Kind;

    // The watched offer starts the fight by itself, so this waits for it and presses nothing.
    ASSERT_TRUE(FramesUntil([this] { return IsSettled(EGameState::FIGHT); }));
    BackToTheBoard();
    DeclineOfferAndFight();
    EXPECT_EQ(OfferTexts(), (std::vector<std::string>(3, "x1"))) << "the climb starts again";
}

TEST_F(LobbyConsumablesTest, TheMultiplierFollowsItsTableFromEveryStoredValue)
{
    StartAt(1, {0, 0, 0});
    struct Case
    {
        int Stored;
        int Shown;
        int Next;
    };
    // A stored value above zero is shown as it is, and anything else as 1. The next value goes 1
    // to 2, 2 to 3 and 3 to 5; -1 counts as 1, and every other value here, such as 0, 9 or -4,
    // goes to 5.
    for (const Case Row : {Case{-1, 1, 2}, Case{0, 1, 5}, Case{1, 1, 2}, Case{2, 2, 3}, Case{3, 3, 5}, Case{5, 5, 5},
                           Case{9, 9, 5}, Case{-4, 1, 5}})
    {
        Tamblo::Persistence::SaveEncrypted<int>("AllConsAmountMult", Row.Stored);
        // The shown value is read before the update, which overwrites what it is worked out from.
        EXPECT_EQ(UIAddConsumableForADPanel::GetCurrentRewardMultiplier(), Row.Shown) << Row.Stored;
        UIAddConsumableForADPanel::UpdateRewardMultiplier();
        EXPECT_EQ(Stored(), Row.Next) << Row.Stored;
    }
}

TEST_F(LobbyConsumablesTest, WatchingTheOfferPaysEachItemFlyingToItsSlotAndStartsTheFightHalfASecondLater)
{
    // The ten heals show that the payment is added and does not replace the stack: 10 + 3 = 13,
    // against 0 + 3 = 3 for the others.
    StartAt(6, {0, 10, 0});
    // Stored before the button is pressed, because the offer takes its multiplier when it opens.
    Tamblo::Persistence::SaveEncrypted<int>("AllConsAmountMult", 3);
    Tap("Fight");
    ASSERT_TRUE(Offer().IsOpen());
    EXPECT_EQ(OfferTexts(), (std::vector<std::string>(3, "x3")));
    EXPECT_EQ(Offer().Entries[1]->RewardIcon->Sprite, "Assets/_Kelvarn/RUVA/Art/2D/UI_KIT/T_Icon_Consumable_HEAL.png");
    EXPECT_FALSE(InFight());

    Offer().OnADResult(true);
    // The items are in the inventory as soon as the result arrives; only the flying icons and the
    // start of the fight take time.
    EXPECT_EQ(Held("EXPLOSION"), 3);
    EXPECT_EQ(Held("HEAL"), 13);
    EXPECT_EQ(Held("REINFORCEMENT"), 3);
    EXPECT_TRUE(Offer().GetAllButton->GetInteractable());
    // Checked at 0.45 s and again at 0.55 s, on either side of the half second.
    Seconds(0.45f);
    EXPECT_FALSE(InFight()) << "the fight waits half a second";
    EXPECT_GE(W->FindAll<Tamblo::UIResVFX>(true).size(), 3u) << "stars fly for every item";
    Seconds(0.1f);
    EXPECT_TRUE(InFight());

    // Pressing close after the delayed close has started the fight starts nothing more.
    const std::size_t ErrorsBefore = Errors().size();
    // The fight is already on, so another request for it would add an error line. The count is
    // compared with the one before, which leaves out lines written earlier for other reasons.
    Offer().OnCloseClick();
    Frames(2);
    EXPECT_EQ(Errors().size(), ErrorsBefore) << Errors().back();
}

TEST_F(LobbyConsumablesTest, ASkippedOfferPaysNothingAndStillStartsTheFight)
{
    StartAt(6, {0, 0, 0});
    Tap("Fight");
    ASSERT_TRUE(Offer().IsOpen());
    Offer().OnADResult(false);
    // Just past the half-second delay, which applies after a skipped advertisement too.
    Seconds(0.6f);
    EXPECT_TRUE(InFight());
    EXPECT_EQ(Held("HEAL"), 0);
    // Nothing was stored, which counts as 1, and showing the offer moved it to 2. A watched one
    // would have put it back to 1.
    EXPECT_EQ(Stored(), 2) << "shown once, not watched";
}

TEST_F(LobbyConsumablesTest, TheFightButtonStartsTheFightAtOnceWhenEveryStackHoldsThirty)
{
    // Thirty in every stack is enough for the player not to count as short, so the button skips
    // the offer even above the unlock level.
    StartAt(6, {30, 30, 30});
    Tap("Fight");
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_TRUE(FramesUntil([this] { return IsSettled(EGameState::FIGHT); }));
}

TEST_F(LobbyConsumablesTest, AtTheUnlockLevelItselfNoOfferIsMade)
{
    // The stacks are empty, so only the level can be the reason. The free button already shows at
    // level 5, while the offer needs a higher one.
    StartAt(5, {0, 0, 0});
    Tap("Fight");
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_TRUE(FramesUntil([this] { return IsSettled(EGameState::FIGHT); }));
}

TEST_F(LobbyConsumablesTest, WhenNoAdvertisementCanBeShownTheOfferStaysOpenAndBothButtonsStayPressable)
{
    // The other tests have no start-up object and get their advertisement granted at once. With
    // one present the request finds no advertisement, and it has to exist before the buttons are
    // pressed.
    Engine::Object& StartUp = W->Create("GameInstance");
    StartUp.Add<Tamblo::Locale>();
    StartUp.Add<GameInstance>();
    StartAt(6, {1, 1, 1});
    const Tamblo::Item Pick = *FreeButton().MyReward;

    Tap("FreeConsumableButton");
    Tap("Fight");
    ASSERT_TRUE(Offer().IsOpen());
    Seconds(0.3f);
    // Neither a payment nor a close may follow: the second of waiting below is twice the delay
    // after which a finished offer starts the fight.
    Tap("GetAll");
    Seconds(1.0f);
    EXPECT_TRUE(Offer().IsOpen());
    EXPECT_FALSE(InFight());
    EXPECT_TRUE(Offer().GetAllButton->GetInteractable());
    EXPECT_TRUE(FreeButton().MyButton->GetInteractable());
    // Still the one from the start, so the failed request of the free button paid nothing.
    EXPECT_EQ(Held(Pick.UID), 1);
    const std::string NoAds = Tamblo::Locale::GetText("SID_NO_ADS_AVAILABLE");
    std::vector<std::string> Shown;
    for (const Tamblo::UIPopupMessage* Message : W->FindAll<Tamblo::UIPopupMessage>(true))
        Shown.push_back(Message->Description->Text);
    // One message for the free button and one for the offer, so neither request fails silently.
    EXPECT_EQ(Shown, (std::vector<std::string>{NoAds, NoAds}));
}

TEST_F(LobbyConsumablesTest, AFightButtonPressedAsTheFightBeginsOpensNoOfferAndAsksForNoSecondFight)
{
    // Empty stacks above the unlock level would normally open the offer, so it is the running
    // fight that must keep it shut.
    StartAt(6, {0, 0, 0});
    Mode().FightStatePlease();
    ASSERT_TRUE(FramesUntil([this] { return IsSettled(EGameState::FIGHT); }));
    // The button still stands on the screen while the board's elements slide away.
    Named("Fight")->Find<Engine::Button>()->EventOnClick.Raise();
    Seconds(1.0f);
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_TRUE(InFight());
}

} // namespace
