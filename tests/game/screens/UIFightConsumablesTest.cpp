// The fight's consumable bar on the shipped screens: one button per held stack in the inventory's order,
// the lock below the unlock level, the buttons following the inventory, and a fight that ends while the bar
// is still being built.

#include "../ScreensWorld.h"

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "framework/locale/Locale.h"
#include "framework/ui/UIPopupMessage.h"
#include "game/fight/EFightResult.h"
#include "game/screens/fight/UIFight.h"
#include "game/screens/fight/UIFightConsumableButton.h"
#include "game/screens/fight/UIFightConsumables.h"
#include "game/screens/fight/UIFightConsumablesLock.h"

#include <fmt/format.h>

#include <algorithm>

namespace
{
using namespace Kelvarn;

class UIFightConsumablesTest : public KelvarnTest::ScreensWorld
{
protected:
    /// The screens in MERGE with the player at InLevel.
    void StartAtLevel(int InLevel)
    {
        StartScreens();
        // The level is reached by winning fights, so the profile moves up in its usual way. The
        // reward amount is 0, and a player already at InLevel or above is left alone.
        while (Profile().CurrentLevelIndex() < InLevel)
            Profile().FightComplete(EFightResult::WIN, Tamblo::Item("Resource", "SOFT", 0, 0));
    }
    void StartFight()
    {
        TheGameMode::I().FightStatePlease();
        Settle();
    }
    /// More stacks than the loads of one frame can build, so that the bar takes several frames.
    void HoldManyKinds()
    {
        // Each kind gets a UID of its own, TOY_0 to TOY_59, because items with the same UID would
        // add to one stack and not make more buttons.
        for (int Kind = 0; Kind < 60; ++Kind)
            Profile().AddItem(Tamblo::Item("Consumable", "TOY_" + std::to_string(Kind), 1, 0));
    }
    UIFightConsumables& Bar() const { return *Root().Fight->FightConsumables; }
    std::vector<UIFightConsumableButton*> Buttons() const
    {
        std::vector<UIFightConsumableButton*> Live;
        // The bar's list is optional, and an empty one stands in while it has no value. Empty
        // references are skipped, so the size counts only buttons that really exist.
        for (const Engine::Ref<UIFightConsumableButton>& Button :
             Bar().Buttons.value_or(decltype(Bar().Buttons)::value_type{}))
            if (Button)
                Live.push_back(Button.Get());
        return Live;
    }
    // Counts the objects under the parent and not the entries in the bar's list, so a button that
    // the list no longer knows still shows up.
    std::size_t ButtonObjects() const { return Bar().ButtonsParent->Children().size(); }
    static bool AnyActive(const std::vector<UIFightConsumableButton*>& InButtons)
    {
        return std::any_of(InButtons.begin(), InButtons.end(),
                           [](const UIFightConsumableButton* B) { return B->bActive; });
    }
};

TEST_F(UIFightConsumablesTest, BelowTheUnlockLevelTheLockShowsTheProgressAndEveryButtonIsGrey)
{
    StartAtLevel(3);
    StartFight();
    Seconds(0.5f);
    ASSERT_EQ(Buttons().size(), Profile().GetConsumables().size());
    EXPECT_EQ(TextOf("Consumables/Lock/Progress/Text"), "3/5");
    // Level 3 of the 5 needed gives 3 / 5 = 0.6, matching the "3/5" in the text.
    EXPECT_FLOAT_EQ(Bar().Lock->MySlider->GetValue(), 0.6f);
    for (const UIFightConsumableButton* Button : Buttons())
        EXPECT_FALSE(Button->bActive) << Button->UID();

    Profile().AddItem(Tamblo::Item("Consumable", "HEAL", 1, 0));
    EXPECT_FALSE(AnyActive(Buttons())) << "a locked bar does not follow the inventory";
}

TEST_F(UIFightConsumablesTest, UnlockedButtonsShowTheInventoryInItsOrderAndFollowItsChanges)
{
    StartAtLevel(5);
    // This brings HEAL down to zero, as the "x0" below confirms. It has to come before the fight
    // starts, so that the bar is built with the stack already used up.
    ASSERT_TRUE(Profile().RemoveItem(Tamblo::Item("Consumable", "HEAL", 3, 0)));
    StartFight();
    Seconds(0.5f);
    EXPECT_FALSE(Named("Consumables/Lock")->IsActiveInHierarchy()) << "the lock goes at the unlock level";
    // Held is a copy taken before the inventory changes again. Comparing it entry by entry with
    // the buttons checks the order as well as the contents.
    const std::vector<Tamblo::Item> Held = Profile().GetConsumables();
    const std::vector<UIFightConsumableButton*> Made = Buttons();
    ASSERT_EQ(Made.size(), Held.size());
    for (std::size_t I = 0; I < Held.size(); ++I)
    {
        EXPECT_EQ(Made[I]->UID(), Held[I].UID);
        EXPECT_EQ(Made[I]->ConsumAmount->Text, fmt::format("x{}", Held[I].Amount));
        EXPECT_EQ(Made[I]->bActive, Held[I].Amount > 0) << Held[I].UID;
    }
    UIFightConsumableButton& Heal = *Bar().GetByUID("HEAL");
    EXPECT_EQ(Heal.ConsumAmount->Text, "x0") << "a used-up stack keeps its button";

    UIFightConsumableButton& Bomb = *Bar().GetByUID("EXPLOSION");
    // The whole amount held is removed, whatever the starting stock is. No frame runs before the
    // checks, so the button has to follow within the call itself.
    ASSERT_TRUE(Profile().RemoveItem(
        Tamblo::Item("Consumable", "EXPLOSION", Profile().GetItem("Consumable", "EXPLOSION")->Amount, 0)));
    EXPECT_EQ(Bomb.ConsumAmount->Text, "x0");
    EXPECT_FALSE(Bomb.bActive) << "the last one used greys its button at once";
    Profile().AddItem(Tamblo::Item("Consumable", "HEAL", 2, 0));
    EXPECT_TRUE(Heal.bActive);

    EXPECT_EQ(&Bar().GetConsumTransform("EXPLOSION"), &Bomb.Owner());
    // A UID without a button yields the bar's own object, so callers always get a place to aim at
    // and need no null check.
    EXPECT_EQ(&Bar().GetConsumTransform("GOLD"), &Bar().Owner());
    EXPECT_EQ(&Bar().GetConsumTransform(""), &Bar().Owner());

    Tap(Heal.Owner());
    // The popup may take some frames to appear, so the wait is limited to 10. One more frame
    // passes before its text is read.
    ASSERT_TRUE(FramesUntil([this] { return W->FindFirst<Tamblo::UIPopupMessage>(true) != nullptr; }, 10));
    Frames(1);
    EXPECT_EQ(W->FindFirst<Tamblo::UIPopupMessage>(true)->Description->Text,
              Tamblo::Locale::GetText("SID_CONSUMABLE_USE_HINT"));
}

TEST_F(UIFightConsumablesTest, NoButtonCanBeDraggedBeforeTheLockHasBeenAsked)
{
    StartAtLevel(5);
    HoldManyKinds();
    StartFight();
    ASSERT_FALSE(Buttons().empty());
    const std::size_t Stacks = Profile().GetConsumables().size();
    // The limit of 60 frames keeps the test from hanging when the bar never completes.
    for (int Frame = 0; Frame < 60 && Buttons().size() < Stacks; ++Frame)
    {
        Frames(1);
        // The count is taken again because the frame just run may have made the last button. From
        // then on buttons may be active, so greyness is demanded only while some are outstanding.
        if (Buttons().size() < Stacks)
        {
            EXPECT_FALSE(AnyActive(Buttons())) << "frame " << Frame << " with " << Buttons().size() << " made";
        }
    }
    Frames(1);
    EXPECT_TRUE(AnyActive(Buttons()));
}

TEST_F(UIFightConsumablesTest, AFightThatEndsWhileTheBarIsBuiltLeavesNoButtons)
{
    StartAtLevel(5);
    HoldManyKinds();
    StartFight();
    // Without this the test could pass for the wrong reason: if the bar were already complete,
    // nothing would be left to interrupt.
    ASSERT_LT(Buttons().size(), Profile().GetConsumables().size()) << "the bar is still being built";
    // The event is raised directly, without paying a result into the profile, so the inventory
    // stays as it was for the second fight.
    TheGameMode::I().EventOnFightComplete.Raise(EFightResult::EXIT);
    // The wait gives loads that were still under way time to arrive. A button made late would then
    // be caught by one of the two counts below.
    Seconds(1.0f);
    EXPECT_TRUE(Buttons().empty());
    EXPECT_EQ(ButtonObjects(), 0u);

    TheGameMode::I().MergeStatePlease();
    Settle();
    StartFight();
    Seconds(0.5f);
    EXPECT_EQ(Buttons().size(), Profile().GetConsumables().size()) << "the next fight builds its own";
    // Equal counts show that no object from the interrupted first build lies beside the buttons of
    // the second.
    EXPECT_EQ(ButtonObjects(), Buttons().size());
}

TEST_F(UIFightConsumablesTest, TapsShowTheUseHintOnAButtonAndTheUnlockLevelOnTheLock)
{
    StartAtLevel(3);
    StartFight();
    Seconds(1.0f);
    Tap("Consumables/Lock");
    ASSERT_TRUE(FramesUntil([this] { return W->FindFirst<Tamblo::UIPopupMessage>(true) != nullptr; }, 10));
    Frames(1);
    // The 5 is the same unlock level that appears in the lock's "3/5" progress text, so both
    // expectations change together if that level does.
    EXPECT_EQ(W->FindFirst<Tamblo::UIPopupMessage>(true)->Description->Text,
              Tamblo::Locale::GetText("SID_UNLOCKS_ON_LEVEL") + " 5");
}

} // namespace
