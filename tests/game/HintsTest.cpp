// The tutorial in the shipped scene "Game", played through the real pointer: the finger, the blocker of each
// hint, what is remembered, and that no hint keeps the player from going on.

#include "ScreensWorld.h"
#include "fight/FightWorld.h"

#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/persistence/Persistence.h"
#include "framework/review/UIRateUs.h"
#include "game/board/MergeController.h"
#include "game/board/MergeEntry.h"
#include "game/board/MergeGameStateController.h"
#include "game/fight/AIBrain.h"
#include "game/flow/hints/Hints.h"
#include "game/screens/fight/UIFight.h"
#include "game/screens/fight/UIFightConsumables.h"

#include <glm/geometric.hpp>

namespace
{
using namespace Kelvarn;
using EHint = Hints::EHint;

class HintsTest : public KelvarnTest::WithScreens<KelvarnTest::FightWorld>
{
protected:
    Hints* Tutorial() const { return W->FindFirst<Hints>(true); }
    Engine::Object& Finger() const { return Tutorial()->HintFinger->Owner(); }
    bool FingerShows() const { return Tutorial() && Finger().IsActiveInHierarchy(); }
    /// The blockers that are on, by the hint they belong to.
    std::vector<std::string> BlockersOn() const
    {
        std::vector<std::string> On;
        const Hints& H = *Tutorial();
        const std::pair<const char*, const Engine::Ref<Engine::Object>*> All[] = {
            {"buy", &H.BuyButtonRaycastBlocker},
            {"merge", &H.MergeRaycastBlocker},
            {"fight", &H.FightButtonRaycastBlocker},
            {"throw", &H.UseConsumRaycastBlocker}};
        for (const auto& [Name, Blocker] : All)
            if (*Blocker && (*Blocker)->IsActiveSelf())
                On.push_back(Name);
        return On;
    }
    static void MarkDone(std::initializer_list<EHint> InHints)
    {
        for (EHint Hint : InHints)
            Tamblo::Persistence::SaveEncrypted<int>(Hints::GetHintSaveKey(Hint), 1);
    }

    /// The fingertip, the finger's pivot, in pixels.
    glm::vec2 Tip() const { return glm::vec2(Finger().Position()); }
    glm::vec2 PixelOf(const Engine::Object& InObject) const
    {
        if (const auto* Rect = InObject.Find<Engine::RectTransform>())
        {
            const std::optional<glm::vec4> Shown = W->Service<Engine::UiSystem>()->ScreenRect(*Rect);
            return Shown ? glm::vec2(Shown->x + Shown->z * 0.5f, Shown->y + Shown->w * 0.5f) : glm::vec2(-1.0f);
        }
        return glm::vec2(Engine::Camera::Main(*W)->WorldToScreen(InObject.Position()));
    }
    void TapAt(glm::vec2 InPixel)
    {
        Pointer(Engine::Device::PointerSample::EKind::Down, InPixel);
        Pointer(Engine::Device::PointerSample::EKind::Up, InPixel);
        Frames(2);
    }

    std::vector<Engine::Ref<MergeEntry>> Squads() const
    {
        return Mode().MergeStateCtr()->MController->GetAllMergeEntries();
    }
    UIFightConsumables& Bar() const { return *Root().Fight->FightConsumables; }
    void HoldConsumables(int InEach)
    {
        for (const char* Kind : {"EXPLOSION", "HEAL", "REINFORCEMENT"})
            Profile().AddItem(Tamblo::Item("Consumable", Kind, InEach, 0));
    }
    bool Paused() const
    {
        for (FightUnit* Unit : Team(EnemyTeam()))
            if (Unit->MyBrain && Unit->MyBrain->bMyPause)
                return true;
        return false;
    }
    /// A fight at the consumables' unlock level with the merge hints behind the player.
    void StartThrowFight(int InEach = 3)
    {
        MarkDone({EHint::BUY_UNIT, EHint::BUY_UNIT_2, EHint::MERGE_UNIT, EHint::FIGHT_CLICK, EHint::ALL_MERGE});
        StartGame({Squad("FE_ONE", 0, {0, 0}), Squad("FE_ONE", 0, {2, 0})}, 5);
        HoldConsumables(InEach);
        StartFight();
    }
    /// Lets the hint's wait run and the finger go round once.
    void UntilTheThrowShows()
    {
        ASSERT_TRUE(FramesUntil([this] { return FingerShows(); }, 600));
    }
};

TEST_F(HintsTest, EachHintIsRememberedUnderItsOwnKeyAndNeverCleared)
{
    EXPECT_EQ(Hints::GetHintSaveKey(EHint::BUY_UNIT), "HintSaveKey_BUY_UNIT");
    EXPECT_EQ(Hints::GetHintSaveKey(EHint::BUY_UNIT_2), "HintSaveKey_BUY_UNIT_2");
    EXPECT_EQ(Hints::GetHintSaveKey(EHint::ALL_FIGHT), "HintSaveKey_ALL_FIGHT");
    EXPECT_FALSE(Hints::IsHintDone(EHint::MERGE_UNIT));
    Tamblo::Persistence::SaveEncrypted<int>("HintSaveKey_MERGE_UNIT", 2);
    EXPECT_TRUE(Hints::IsHintDone(EHint::MERGE_UNIT));
    EXPECT_FALSE(Hints::IsHintDone(EHint::CONSUM_USE));
}

TEST_F(HintsTest, ANewPlayerIsLedThroughBothPurchasesTheMergeAndTheFightButtonAndOnlyTheHintedControlTakesTouches)
{
    StartGame({Squad("FE_ONE", 0, {2, 1})}, 1, 10000);
    Hints& H = *Tutorial();
    Engine::Object& BuyButton = *Named("BuySquad");
    Engine::Object& FightButton = *Named("Fight");
    // Scale and yoyo come with the shown finger, over the buy button and under it in the tree.
    EXPECT_EQ(H.CurrentActiveHint, EHint::BUY_UNIT);
    EXPECT_EQ(BlockersOn(), std::vector<std::string>{"buy"});
    ASSERT_TRUE(FingerShows());
    EXPECT_EQ(Finger().Parent(), &BuyButton);
    EXPECT_LT(glm::distance(Tip(), PixelOf(BuyButton)), 80.0f);

    // The blocker keeps the fight button and the board from the player.
    TapAt(PixelOf(FightButton));
    Seconds(0.5f);
    EXPECT_EQ(Mode().CurrentState(), EState::MERGE);

    TapAt(Tip());
    Seconds(0.5f);
    EXPECT_TRUE(Hints::IsHintDone(EHint::BUY_UNIT));
    EXPECT_EQ(H.CurrentActiveHint, EHint::BUY_UNIT_2);
    TapAt(Tip());
    Seconds(0.5f);
    EXPECT_TRUE(Hints::IsHintDone(EHint::BUY_UNIT_2));
    ASSERT_EQ(Squads().size(), 3u);
    // The second squad is new to the player: its panel opens over the hint a second later and is answered.
    Seconds(1.0f);
    ASSERT_NE(Named("NewUnitOk"), nullptr);
    TapAt(PixelOf(*Named("NewUnitOk")));
    Seconds(0.5f);

    // The buy hints are over, so a pair is shown next; without one the fight button is.
    if (H.CurrentActiveHint == EHint::MERGE_UNIT)
    {
        EXPECT_EQ(BlockersOn(), std::vector<std::string>{"merge"});
        EXPECT_EQ(Finger().Parent(), &H.UIHint->Owner());
        // The finger starts on one squad of the pair and travels to the other.
        const glm::vec2 From = Tip();
        glm::vec2 To = From;
        for (int Frame = 0; Frame < 200; ++Frame, Frames(1))
            if (glm::distance(Tip(), From) > glm::distance(To, From))
                To = Tip();
        const auto Near = [this](glm::vec2 InPixel)
        {
            for (const Engine::Ref<MergeEntry>& Entry : Squads())
                if (glm::distance(PixelOf(Entry->Owner()), InPixel) < 30.0f)
                    return true;
            return false;
        };
        EXPECT_TRUE(Near(From));
        EXPECT_TRUE(Near(To));
        const int Coins = this->Coins();
        TapAt(PixelOf(BuyButton));
        EXPECT_EQ(this->Coins(), Coins) << "the merge blocker let a purchase through";
        Drag(From, To);
        Seconds(0.5f);
        EXPECT_TRUE(Hints::IsHintDone(EHint::MERGE_UNIT));
        EXPECT_EQ(Squads().size(), 2u);
    }
    EXPECT_EQ(H.CurrentActiveHint, EHint::FIGHT_CLICK);
    EXPECT_EQ(BlockersOn(), std::vector<std::string>{"fight"});
    EXPECT_EQ(Finger().Parent(), &FightButton);
    TapAt(Tip());
    ASSERT_TRUE(FramesUntil([this] { return IsSettled(EState::FIGHT); }, 600));
    EXPECT_TRUE(Hints::IsHintDone(EHint::FIGHT_CLICK));
    EXPECT_TRUE(BlockersOn().empty());
    EXPECT_FALSE(FingerShows());
}

TEST_F(HintsTest, TheBuyHintNeedsThePriceAndRoomOnTheBoard)
{
    // Every open cell taken: a tap on the buy button could not place a squad, so the hint goes on to the pairs.
    std::vector<FightEntryRef> Full;
    for (int Y = 0; Y < 5; ++Y)
        for (int X = 0; X < 5; ++X)
            Full.push_back(Squad(X + Y == 0 ? "FE_ONE" : "FE_TWO", X + Y == 0 ? 0 : (X + 5 * Y) % 7 + 1, {X, Y}));
    StartGame(Full, 1, 10000);
    EXPECT_NE(Tutorial()->CurrentActiveHint, EHint::BUY_UNIT);
    const std::vector<std::string> On = BlockersOn();
    EXPECT_EQ(std::count(On.begin(), On.end(), "buy"), 0);
    EXPECT_FALSE(Hints::IsHintDone(EHint::BUY_UNIT));
}

TEST_F(HintsTest, WithoutThePriceOrAPairTheFightButtonIsShownAndANewSquadTestsTheHintsAgain)
{
    StartGame({Squad("FE_ONE", 0, {0, 0}), Squad("FE_TWO", 0, {4, 0})}, 1, 0);
    EXPECT_EQ(Tutorial()->CurrentActiveHint, EHint::FIGHT_CLICK);
    // A squad given, not bought, with the price now in hand: the first purchase is shown, and it is still due.
    Profile().AddItem(Tamblo::Item("Resource", "SOFT", 10000, 0));
    Mode().MergeStateCtr()->AddEntry("FE_THREE", 0);
    Frames(2);
    EXPECT_EQ(Tutorial()->CurrentActiveHint, EHint::BUY_UNIT);
    EXPECT_EQ(BlockersOn(), std::vector<std::string>{"buy"});
    EXPECT_FALSE(Hints::IsHintDone(EHint::FIGHT_CLICK));
}

TEST_F(HintsTest, AtLevelSixTheMergeHintsAreOverAndTheThrowStillWaits)
{
    StartGame({Squad("FE_ONE", 0, {0, 0}), Squad("FE_ONE", 0, {2, 0})}, 6, 10000);
    EXPECT_TRUE(Hints::IsHintDone(EHint::ALL_MERGE));
    EXPECT_FALSE(Hints::IsHintDone(EHint::BUY_UNIT));
    EXPECT_FALSE(FingerShows());
    EXPECT_TRUE(BlockersOn().empty());
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_FALSE(Hints::IsHintDone(EHint::CONSUM_USE));
}

TEST_F(HintsTest, WithEveryHintDoneTheLayerIsGoneAtTheStart)
{
    MarkDone({EHint::ALL_MERGE, EHint::ALL_FIGHT});
    StartGame({Squad("FE_ONE", 0, {0, 0})}, 1, 10000);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(Named("Hints"), nullptr);
}

TEST_F(HintsTest, TheThrowStopsTheFightAndTheHintedDragEndsTheTutorial)
{
    StartThrowFight();
    Seconds(0.5f);
    EXPECT_FALSE(FingerShows());
    UntilTheThrowShows();
    EXPECT_EQ(Tutorial()->CurrentActiveHint, EHint::CONSUM_USE);
    EXPECT_EQ(BlockersOn(), std::vector<std::string>{"throw"});
    EXPECT_TRUE(Paused());
    // The finger rests on the explosion's button, then travels to an enemy that a drop there reaches.
    const glm::vec2 From = Tip();
    EXPECT_LT(glm::distance(From, PixelOf(Bar().GetConsumTransform("EXPLOSION"))), 4.0f);
    glm::vec2 To = From;
    for (int Frame = 0; Frame < 120; ++Frame, Frames(1))
        if (glm::distance(Tip(), From) > glm::distance(To, From))
            To = Tip();
    EXPECT_EQ(W->Service<Engine::UiSystem>()->Raycast(To), nullptr);
    bool bOnAnEnemy = false;
    for (FightUnit* Enemy : Team(EnemyTeam()))
        bOnAnEnemy = bOnAnEnemy || glm::distance(PixelOf(Enemy->Owner()), To) < 30.0f;
    EXPECT_TRUE(bOnAnEnemy);

    const int Before = Profile().GetItem("Consumable", "EXPLOSION")->Amount;
    Drag(From, To);
    Frames(2);
    EXPECT_EQ(Profile().GetItem("Consumable", "EXPLOSION")->Amount, Before - 1);
    EXPECT_TRUE(Hints::IsHintDone(EHint::CONSUM_USE));
    EXPECT_TRUE(Hints::IsHintDone(EHint::ALL_FIGHT));
    EXPECT_FALSE(Paused());
    Frames(1);
    EXPECT_EQ(Tutorial(), nullptr);
}

TEST_F(HintsTest, AFightThatEndsDuringTheThrowTakesItsFingerAndBlockerAndTheNextFightOffersItAgain)
{
    StartThrowFight();
    UntilTheThrowShows();
    Referee().LeaveTheFight();
    Frames(2);
    EXPECT_FALSE(FingerShows());
    EXPECT_TRUE(BlockersOn().empty());
    EXPECT_EQ(Tutorial()->CurrentActiveHint, EHint::NONE);
    EXPECT_FALSE(Hints::IsHintDone(EHint::CONSUM_USE));

    BackToBoard();
    // The review question that follows a fight at this level is answered first: the finger waits for what
    // covers the field.
    Seconds(1.0f);
    if (const Tamblo::UIRateUs* Question = W->FindFirst<Tamblo::UIRateUs>())
        Tap(Question->NoButton->Owner());
    Seconds(1.0f);
    StartFight();
    UntilTheThrowShows();
    EXPECT_EQ(Tutorial()->CurrentActiveHint, EHint::CONSUM_USE);
}

TEST_F(HintsTest, AfterItsWaitTheThrowShowsOnlyInARunningFightWithSomethingToThrow)
{
    // The fight ends within the wait.
    StartThrowFight();
    Seconds(0.5f);
    Referee().KillAllUnitsInTeam(EnemyTeam());
    Seconds(2.0f);
    EXPECT_FALSE(FingerShows());
    EXPECT_TRUE(BlockersOn().empty());
    BackToBoard();

    // Nothing held: a stopped fight could never go on.
    for (const char* Kind : {"EXPLOSION", "HEAL", "REINFORCEMENT"})
        if (const Tamblo::Item* Held = Profile().GetItem("Consumable", Kind))
            Profile().RemoveItem(Tamblo::Item("Consumable", Kind, Held->Amount, 0));
    StartFight();
    Seconds(3.0f);
    EXPECT_FALSE(FingerShows());
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Hints::IsHintDone(EHint::CONSUM_USE));
}

TEST_F(HintsTest, WithNoExplosionLeftTheFingerDragsFromAButtonThatCanBeDragged)
{
    MarkDone({EHint::BUY_UNIT, EHint::BUY_UNIT_2, EHint::MERGE_UNIT, EHint::FIGHT_CLICK, EHint::ALL_MERGE});
    StartGame({Squad("FE_ONE", 0, {0, 0}), Squad("FE_ONE", 0, {2, 0})}, 5);
    Profile().AddItem(Tamblo::Item("Consumable", "EXPLOSION", 0, 0));
    Profile().AddItem(Tamblo::Item("Consumable", "HEAL", 2, 0));
    StartFight();
    UntilTheThrowShows();
    EXPECT_LT(glm::distance(Tip(), PixelOf(Bar().GetConsumTransform("HEAL"))), 4.0f);
}

TEST_F(HintsTest, AThrowBeforeTheHintShowsEndsTheFightHintsAtOnce)
{
    StartThrowFight();
    Seconds(0.3f);
    Drag(PixelOf(Bar().GetConsumTransform("HEAL")), PixelOf(Team(PlayerTeam()).front()->Owner()));
    Frames(2);
    EXPECT_TRUE(Hints::IsHintDone(EHint::CONSUM_USE));
    EXPECT_TRUE(Hints::IsHintDone(EHint::ALL_FIGHT));
    Seconds(2.0f);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Tutorial(), nullptr);
}

TEST_F(HintsTest, TheSettingsLetTheStoppedFightGoOnWhileTheFingerStays)
{
    StartThrowFight();
    UntilTheThrowShows();
    Tap("Settings");
    Seconds(1.0f);
    Tap("Close");
    Seconds(1.0f);
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(FingerShows());
    EXPECT_EQ(Tutorial()->CurrentActiveHint, EHint::CONSUM_USE);
}

} // namespace
