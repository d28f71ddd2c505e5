// Consumables on the field: their reach and colour, the aiming circle's colours, and what one use takes,
// makes and tells.

#include "../BoardWorld.h"

#include "engine/visual/ParticleEmitter.h"
#include "game/fight/ApplyAttributeMFsOnTrigger2D.h"
#include "game/fight/FightController.h"
#include "game/fight/consumables/ConsumableFactory.h"
#include "game/fight/consumables/FightConsumableController.h"
#include "game/fight/consumables/UseConsumableIndication.h"

namespace
{
using namespace KelvarnTest;
using Kelvarn::FightConsumableController;
using Kelvarn::UseConsumableIndication;

// Calls the consumable code directly, with no fight screen in between, on a board that holds one
// squad. A lone controller serves the tests of a single use, while a controller placed beside a
// fight controller serves the drag tests, where the fight's running state decides whether a drag
// counts. A use shows up in two places: the player's inventory changes during the call, and an
// effect object named "C_" plus the id is looked for over the next frames. The aiming circle is
// checked both alone and through the drag calls that show, move and hide it.
class ConsumablesOnTheFieldTest : public BoardWorld
{
protected:
    void SetUp() override
    {
        BoardWorld::SetUp();
        // The squad's level 0 matters: the explosion test relies on it to find the configured
        // strength of -40 unchanged.
        StartGame(Player({Squad("FE_ONE", 0, {0, 0})}));
    }
    /// The game's own aiming circle, from the field's template.
    UseConsumableIndication& Circle() const
    {
        // Each call instantiates another circle, so a test must keep the reference it gets. After
        // FieldOfAFight the circle in use is the one in UseIndication, not the result of a new
        // call.
        Engine::Catalogue& Content = *W->Service<Engine::Catalogue>();
        Engine::Object* Made = Content.InstantiateNow(
            *Content.LoadTemplate("Assets/_Kelvarn/Prefabs/Fight/Consumables/ConsumableField.prefab"), nullptr);
        return *Made->FindInChildren<UseConsumableIndication>(true);
    }
    FightConsumableController& Field()
    {
        // Made at the first call and returned again later, so a listener added through one call
        // hears a use made through the next. UseIndication is not set here; this controller is for
        // calling UseConsumableInternal, not for drags.
        if (!Controller)
            Controller =
                Engine::Ref<FightConsumableController>(&W->Create("Consumables").Add<FightConsumableController>());
        return *Controller;
    }
    /// The field's controller beside a fight controller, with the game's aiming circle; running: a fight with
    /// no units has been started.
    FightConsumableController& FieldOfAFight(bool bInRunning)
    {
        // Both controllers go on the same object, and the circle is set and the referee started
        // before Consumables.BeginPlay, so that call already finds them in place.
        Engine::Object& Holder = W->Create("FightState");
        Kelvarn::FightController& Referee = Holder.Add<Kelvarn::FightController>();
        FightConsumableController& Consumables = Holder.Add<FightConsumableController>();
        Consumables.UseIndication = Engine::Ref<UseConsumableIndication>(&Circle());
        // With false the referee exists but its BeginPlay has not been called, which is the state
        // where drags must be refused.
        if (bInRunning)
            Referee.BeginPlay(std::make_shared<Kelvarn::FightStateData>(), {}, {});
        Consumables.BeginPlay();
        return Consumables;
    }
    int Held(const std::string& InUID) const
    {
        // No stack counts as 0, so callers need not tell a kind that was never held from one that
        // is used up.
        const Tamblo::Item* Stack = User().GetItem("Consumable", InUID);
        return Stack ? Stack->Amount : 0;
    }

    // GoogleTest builds a new fixture for each test, so this starts unset every time and no
    // controller carries over.
    Engine::Ref<FightConsumableController> Controller;
};

TEST_F(ConsumablesOnTheFieldTest, EachConsumableHasItsReachAndItsColour)
{
    struct Case
    {
        const char* UID;
        float Radius;
        int Color;
    };
    // GOLD gets radius 2 and index 3 without being a usable consumable. REINFORCEMENT has the same
    // radius, so only its index 2 tells the two apart.
    const Case Cases[] = {
        {"EXPLOSION", 3.0f, 0}, {"HEAL", 3.5f, 1}, {"REINFORCEMENT", 2.0f, 2}, {"GOLD", 2.0f, 3}, {"", 2.0f, 3}};
    for (const Case& C : Cases)
    {
        // Exact comparison is fine here, because 2, 3 and 3.5 have exact float representations.
        EXPECT_EQ(FightConsumableController::GetConsumUseRadius(C.UID), C.Radius) << C.UID;
        EXPECT_EQ(FightConsumableController::GetConsumColorIndex(C.UID), C.Color) << C.UID;
    }
    // Radius and colour have a fallback for an id that is not known, but the factory has none and
    // returns null.
    EXPECT_EQ(Kelvarn::ConsumableFactory::GetConsumImplementation("GOLD"), nullptr);
    EXPECT_EQ(Kelvarn::ConsumableFactory::GetConsumImplementation(""), nullptr);
}

TEST_F(ConsumablesOnTheFieldTest, TheCircleTakesItsColourOnlyWhenOneIsListed)
{
    UseConsumableIndication& Aim = Circle();
    // Fatal on failure, because front() on an empty list is undefined.
    ASSERT_FALSE(Aim.PSs.empty());
    Engine::ParticleEmitter& Rim = *Aim.PSs.front();
    Aim.OnBeginDrag(3.5f, 1, glm::vec3(0.0f));
    EXPECT_TRUE(Aim.Owner().IsActiveInHierarchy());
    // The radius becomes the scale on all three axes, so 3.5 gives (3.5, 3.5, 3.5).
    EXPECT_EQ(Aim.Owner().LocalScale, glm::vec3(3.5f));
    EXPECT_EQ(glm::vec4(Rim.StartColor), Aim.Colors[1]);

    Aim.SetColor(9);
    EXPECT_EQ(glm::vec4(Rim.StartColor), Aim.Colors[1]) << "an index past the list changes nothing";
    // Index 0 is inside the list, so clearing its entry first makes the colour itself, not the
    // index, the reason for the refusal.
    Aim.Colors[0] = glm::vec4(0.0f);
    Aim.SetColor(0);
    EXPECT_EQ(glm::vec4(Rim.StartColor), Aim.Colors[1]) << "nor does the all-zero colour";

    Aim.OnDrag(glm::vec3(4.0f, -6.0f, 0.0f));
    EXPECT_EQ(Aim.Owner().Position(), glm::vec3(4.0f, -6.0f, 0.0f));
    Aim.OnEndDrag(glm::vec3(0.0f));
    EXPECT_FALSE(Aim.Owner().IsActiveInHierarchy());
}

TEST_F(ConsumablesOnTheFieldTest, AUseTakesOneItemTellsItsIdAndMakesTheEffectAtTheDropPoint)
{
    std::vector<std::string> Told;
    Field().EventOnConsumableUse.Add(&Field().Owner(), [&Told](const std::string& InUID) { Told.push_back(InUID); });
    User().AddItem(Tamblo::Item("Consumable", "EXPLOSION", 3, 0));
    // Read after the gain instead of assuming 3, so the check holds whatever the player already
    // had.
    const int Bombs = Held("EXPLOSION");

    Field().UseConsumableInternal("GOLD", glm::vec3(0.0f));
    EXPECT_TRUE(Told.empty()) << "an unknown id uses nothing";

    Field().UseConsumableInternal("EXPLOSION", glm::vec3(2.0f, -8.0f, 0.0f));
    EXPECT_EQ(Held("EXPLOSION"), Bombs - 1);
    EXPECT_EQ(Told, std::vector<std::string>{"EXPLOSION"});
    Engine::Object* Blast = nullptr;
    // The predicate stores what it finds, so Blast points to the effect once the wait succeeds;
    // ten frames is the limit.
    ASSERT_TRUE(FramesUntil([&] { return (Blast = W->Find("C_EXPLOSION")) != nullptr; }, 10));
    EXPECT_EQ(Blast->Position(), glm::vec3(2.0f, -8.0f, 0.0f));
    EXPECT_EQ(Blast->Parent(), nullptr) << "a root object of the scene";
    const Kelvarn::ApplyAttributeMFsOnTrigger2D& Zone = *Blast->Find<Kelvarn::ApplyAttributeMFsOnTrigger2D>();
    ASSERT_EQ(Zone.ApplyMFs.size(), 1u);
    EXPECT_EQ(Zone.ApplyMFs[0].Value, -40.0f) << "squads at level 0 leave the configured strength as it is";
    EXPECT_EQ(Zone.ApplyMFs[0].AffectedAttribute, Kelvarn::Attribute::EType::HEALTH);
    EXPECT_FALSE(Zone.applyOnPlayer) << "an explosion hurts the enemy";
    EXPECT_EQ(Blast->LocalScale.x, 3.0f) << "the trigger has the configured radius";
    // 120 frames are two seconds at 60 frames a second. Blast must not be used after this, since
    // its object is expected to be gone.
    Frames(120);
    EXPECT_EQ(W->Find("C_EXPLOSION"), nullptr) << "the effect ends by itself";
}

TEST_F(ConsumablesOnTheFieldTest, WhileTheFightRunsADragAimsWithTheCircleAndTheDropUsesTheConsumable)
{
    User().AddItem(Tamblo::Item("Consumable", "HEAL", 2, 0));
    FightConsumableController& Field = FieldOfAFight(true);
    UseConsumableIndication& Aim = *Field.UseIndication;
    // The press alone must not show the circle. The first OnDrag shows it with its size and
    // colour, and later ones only need to move it.
    Field.OnBeginDrag("HEAL", glm::vec3(1.0f, -5.0f, 0.0f));
    EXPECT_FALSE(Aim.Owner().IsActiveInHierarchy()) << "shown at the first movement, not at the press";

    Field.OnDrag("HEAL", glm::vec3(1.0f, -5.0f, 0.0f));
    ASSERT_TRUE(Aim.Owner().IsActiveInHierarchy());
    EXPECT_EQ(Aim.Owner().LocalScale, glm::vec3(3.5f)) << "the heal's configured radius";
    EXPECT_EQ(glm::vec4(Aim.PSs.front()->StartColor), Aim.Colors[1]);
    Field.OnDrag("HEAL", glm::vec3(2.0f, -7.0f, 0.0f));
    EXPECT_EQ(Aim.Owner().Position(), glm::vec3(2.0f, -7.0f, 0.0f));

    Field.CancelDrag(glm::vec3(0.0f));
    EXPECT_FALSE(Aim.Owner().IsActiveInHierarchy());
    EXPECT_EQ(User().GetItem("Consumable", "HEAL")->Amount, 2) << "a cancel uses nothing";

    // No new OnBeginDrag is needed after the cancel: a further OnDrag brings the circle back, and
    // the drop then takes one of the two items.
    Field.OnDrag("HEAL", glm::vec3(2.0f, -7.0f, 0.0f));
    Field.OnDragEnd("HEAL", glm::vec3(2.0f, -7.0f, 0.0f));
    EXPECT_FALSE(Aim.Owner().IsActiveInHierarchy());
    EXPECT_EQ(User().GetItem("Consumable", "HEAL")->Amount, 1);
    ASSERT_TRUE(FramesUntil([this] { return W->Find("C_HEAL") != nullptr; }, 10));
    const Kelvarn::ApplyAttributeMFsOnTrigger2D& Zone =
        *W->Find("C_HEAL")->Find<Kelvarn::ApplyAttributeMFsOnTrigger2D>();
    EXPECT_TRUE(Zone.applyOnPlayer);
    EXPECT_EQ(Zone.ApplyMFs.at(0).Flags, Kelvarn::AttributeModifier::CLAMP) << "a heal stops at the maximum";
}

TEST_F(ConsumablesOnTheFieldTest, OutsideARunningFightDragsDoNothingUntilTheStateEndsThem)
{
    User().AddItem(Tamblo::Item("Consumable", "EXPLOSION", 2, 0));
    FightConsumableController& Field = FieldOfAFight(false);
    UseConsumableIndication& Aim = *Field.UseIndication;
    Field.OnDrag("EXPLOSION", glm::vec3(0.0f));
    Field.OnDragEnd("EXPLOSION", glm::vec3(0.0f));
    EXPECT_FALSE(Aim.Owner().IsActiveInHierarchy());
    EXPECT_EQ(User().GetItem("Consumable", "EXPLOSION")->Amount, 2);

    // Shown by hand, because the controller refuses to show it while no fight runs. CancelDrag is
    // refused in the same way, which leaves EndPlay as the call that hides it.
    Aim.OnBeginDrag(3.0f, 0, glm::vec3(0.0f));
    Field.CancelDrag(glm::vec3(0.0f));
    EXPECT_TRUE(Aim.Owner().IsActiveInHierarchy()) << "a circle left by a finished fight stays...";
    Field.EndPlay();
    EXPECT_FALSE(Aim.Owner().IsActiveInHierarchy()) << "...until the fight state ends";
}

} // namespace
