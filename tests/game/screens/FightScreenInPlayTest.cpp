// The fight screens in the shipped scene "Game", during a real fight: the team bar and the timer, and the
// consumables dragged from the bar onto the field through the pointer.

#include "../ScreensWorld.h"
#include "../fight/FightWorld.h"

#include "engine/core/Numbers.h"
#include "engine/ui/Slider.h"
#include "framework/locale/Locale.h"
#include "game/fight/AIBrain.h"
#include "game/fight/consumables/FightConsumableController.h"
#include "game/fight/consumables/UseConsumableIndication.h"
#include "game/screens/fight/UIFight.h"
#include "game/screens/fight/UIFightConsumables.h"
#include "game/screens/fight/UIFightTeamBar.h"

#include <glm/geometric.hpp>

namespace
{
using namespace Kelvarn;

// Plays a real fight in the shipped scene and checks that the screens follow it. Dragging goes the
// whole way a player's finger does: pointer samples are queued, a frame is stepped for each, and
// the result is read from the aiming circle, the inventory, the button's text and the effect in
// the world. Other tests act on units or the controller directly and read the team bar, or use the
// settings to pause and leave. Expected unit counts are taken from the referee, not written as
// fixed numbers.
class FightScreenInPlayTest : public KelvarnTest::WithScreens<KelvarnTest::FightWorld>
{
protected:
    /// Two squads of the first kind and three of each consumable, at InLevel; the fight running.
    void StartFightAtLevel(int InLevel)
    {
        // The tests that use consumables pass level 5, where the lobby unlocks them; the others
        // pass 1.
        StartGame({Squad("FE_ONE", 0, {0, 0}), Squad("FE_ONE", 0, {2, 0})}, InLevel);
        // Added after StartGame, which saves and loads a player of its own, and before the fight
        // starts.
        for (const char* Kind : {"EXPLOSION", "HEAL", "REINFORCEMENT"})
            Profile().AddItem(Tamblo::Item("Consumable", Kind, 3, 0));
        StartFight();
        Seconds(0.5f);
    }
    // The stack is used without a null check, so this is for the three kinds that
    // StartFightAtLevel hands out.
    int Held(const char* InKind) const { return Profile().GetItem("Consumable", InKind)->Amount; }
    FightConsumableController& Field() const { return *FightState().FConsumController; }
    UseConsumableIndication& Circle() const { return *Field().UseIndication; }

    glm::vec2 CentreOf(const Engine::Object& InObject) const
    {
        const std::optional<glm::vec4> Shown =
            W->Service<Engine::UiSystem>()->ScreenRect(*InObject.Find<Engine::RectTransform>());
        // The rectangle holds its corner in x and y and its size in z and w: (100, 200, 80, 40)
        // gives the centre (140, 220). An object with no rectangle on the screen gives (0, 0).
        return Shown ? glm::vec2(Shown->x + Shown->z * 0.5f, Shown->y + Shown->w * 0.5f) : glm::vec2(0.0f);
    }
    /// Presses on the consumable's button, moves over InTo in steps and holds there for a frame.
    void DragFromButton(std::string_view InKind, glm::vec2 InTo)
    {
        Engine::Pointer& Mouse = *W->Service<Engine::Pointer>();
        const glm::vec2 From = CentreOf(Root().Fight->FightConsumables->GetConsumTransform(InKind));
        Mouse.Queue({Engine::Device::PointerSample::EKind::Down, From});
        Frames(1);
        // Step 4 lands halfway and step 8 exactly on InTo. A frame after each sample makes the
        // drag pass through every position, and the pointer is left pressed so that a test can
        // look at the circle before Release.
        for (int Step = 1; Step <= 8; ++Step)
        {
            Mouse.Queue({Engine::Device::PointerSample::EKind::Move, glm::mix(From, InTo, Step / 8.0f)});
            Frames(1);
        }
    }
    void Release(glm::vec2 InAt)
    {
        W->Service<Engine::Pointer>()->Queue({Engine::Device::PointerSample::EKind::Up, InAt});
        Frames(1);
    }
    // The frame is 1080 by 1920, so this is the middle of the width and just past half the height.
    static constexpr glm::vec2 OverTheField{540.0f, 1000.0f};
};

TEST_F(FightScreenInPlayTest, TheTeamBarCountsTheLiveUnitsAtEveryDeathAndTheTimerTheSeconds)
{
    StartFightAtLevel(1);
    const int Ours = static_cast<int>(Team(PlayerTeam()).size());
    const int Theirs = static_cast<int>(Team(EnemyTeam()).size());
    const UIFightTeamBar& Bar = *Root().Fight->TeamsBar;
    EXPECT_EQ(Bar.UserUnitsRemainedAmount->Text, std::to_string(Ours));
    EXPECT_EQ(Bar.EnemyUnitsRemainedAmount->Text, std::to_string(Theirs));
    EXPECT_FLOAT_EQ(Bar.EnemyTeamSlider->GetValue(), 1.0f);
    // With at least two enemies, the one killed below leaves the team standing, and the slider has
    // a share other than 0 to show.
    ASSERT_GE(Theirs, 2);

    Team(EnemyTeam()).front()->ApplyAttributeMF(AttributeModifier::Damage(1e6f));
    // No frame is stepped after the damage, so the bar must be updated by the death itself and not
    // by a later tick.
    EXPECT_EQ(Bar.EnemyUnitsRemainedAmount->Text, std::to_string(Theirs - 1));
    // The slider shows the living share of the starting team: with four enemies, one death gives 3
    // / 4 = 0.75.
    EXPECT_FLOAT_EQ(Bar.EnemyTeamSlider->GetValue(), static_cast<float>(Theirs - 1) / static_cast<float>(Theirs));
    EXPECT_FLOAT_EQ(Bar.UserTeamSlider->GetValue(), 1.0f);

    Frames(1);
    EXPECT_EQ(TextOf("Safe/Fight/Top/Teams/Timer/Seconds"), std::to_string(Engine::RoundToInt(State().ElapsedTime)));
}

TEST_F(FightScreenInPlayTest, ABombDraggedOntoTheFieldAimsThereAndGoesOffWhereItIsDropped)
{
    StartFightAtLevel(5);
    DragFromButton("EXPLOSION", OverTheField);
    ASSERT_TRUE(Circle().Owner().IsActiveInHierarchy()) << "the circle follows the drag over the field";
    EXPECT_EQ(Circle().Owner().LocalScale, glm::vec3(3.0f));
    Release(OverTheField);
    const std::optional<Engine::PointerHit>& Dropped = W->Service<Engine::Pointer>()->Current().Hit;
    ASSERT_TRUE(Dropped && Dropped->Target) << "the field offers the pointer something to hit";
    // The drop point is copied before more frames are stepped, so the effect is compared with the
    // point of the release frame.
    const glm::vec3 Aimed = Dropped->WorldPoint;
    EXPECT_FALSE(Circle().Owner().IsActiveInHierarchy());
    EXPECT_EQ(Held("EXPLOSION"), 2);
    EXPECT_EQ(TextOf("Consumables/Buttons/UIConsumableButton/Amount"), "x2") << "its button counts down";
    Engine::Object* Blast = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (Blast = W->Find("C_EXPLOSION")) != nullptr; }, 10));
    EXPECT_LT(glm::distance(Blast->Position(), Aimed), 1e-3f);
    // The message after the check is built only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(FightErrors().empty()) << FightErrors().front();
}

TEST_F(FightScreenInPlayTest, ADragReleasedBackOverTheBarUsesNothing)
{
    StartFightAtLevel(5);
    DragFromButton("HEAL", OverTheField);
    ASSERT_TRUE(Circle().Owner().IsActiveInHierarchy());
    const glm::vec2 Bar = CentreOf(*Named("Consumables"));
    // The pointer moves onto the bar while still pressed and gets a frame there, so the release
    // happens over the bar and not over the field.
    W->Service<Engine::Pointer>()->Queue({Engine::Device::PointerSample::EKind::Move, Bar});
    Frames(1);
    Release(Bar);
    EXPECT_FALSE(Circle().Owner().IsActiveInHierarchy());
    EXPECT_EQ(Held("HEAL"), 3);
}

TEST_F(FightScreenInPlayTest, AReinforcementBringsTwoUnitsNearTheDropPoint)
{
    StartFightAtLevel(5);
    const std::size_t Before = Team(PlayerTeam()).size();
    const glm::vec3 Drop(3.0f, -6.0f, 0.0f);
    // Called directly, since the drag has its own tests; only the units it brings matter here.
    Field().UseConsumableInternal("REINFORCEMENT", Drop);
    ASSERT_TRUE(FramesUntil([&] { return Team(PlayerTeam()).size() == Before + 2; }, 60));
    // Team lists units in registration order, so the two newcomers are at the indices Before and
    // Before + 1.
    for (std::size_t I = Before; I < Before + 2; ++I)
    {
        const glm::vec3 At = Team(PlayerTeam())[I]->Owner().Position();
        // The reinforcement's radius is 2; the other 0.5 allows for movement since the units
        // appeared.
        EXPECT_LE(glm::distance(glm::vec2(At), glm::vec2(Drop)), 2.5f) << "they may have taken a step";
    }
    EXPECT_EQ(Held("REINFORCEMENT"), 2);
}

TEST_F(FightScreenInPlayTest, TheSettingsPauseTheFightUntilTheirFadeHasEndedAndLeavingEndsIt)
{
    StartFightAtLevel(1);
    // One unit's brain stands for the whole fight, and a missing brain counts as not paused. The
    // team is asked again at each call, so no pointer to a unit that has died in between is kept.
    const auto Paused = [this]
    {
        const Kelvarn::AIBrain* Brain = Team(PlayerTeam()).front()->MyBrain.Get();
        return Brain && Brain->bMyPause;
    };
    Tap("Settings");
    EXPECT_TRUE(Paused());
    Seconds(0.5f);
    Tap("Close");
    // The pause must still hold 0.2 s after Close and be gone at 0.3 s, so the fade's end lies
    // between the two checks.
    Seconds(0.2f);
    EXPECT_TRUE(Paused()) << "still fading";
    Seconds(0.1f);
    EXPECT_FALSE(Paused());

    Tap("Settings");
    Seconds(0.5f);
    Tap("LeaveFight");
    EXPECT_FALSE(State().isRunning) << "the fight ended";
    // The panel opens some time after the fight has ended; 300 frames, or five seconds, is the
    // limit for Next to appear.
    ASSERT_TRUE(FramesUntil([this] { return Named("Safe/FightResult/Next")->IsActiveInHierarchy(); }, 300));
    EXPECT_EQ(TextOf("Safe/FightResult/Body/Banner/Text"), Tamblo::Locale::GetText("SID_LOSE_TITLE"));
    EXPECT_FALSE(Named("Safe/FightResult/Body/Multiply")->IsActiveInHierarchy());
    Seconds(0.3f);
    Tap("Next");
    EXPECT_TRUE(FramesUntil([this] { return IsSettled(EState::MERGE); }, 300));
}

} // namespace
