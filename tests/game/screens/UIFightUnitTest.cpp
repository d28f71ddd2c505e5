// The health bar over a fighting unit, on the game's own unit template: full at the health the fight began
// with, one punch at a time, gone at death, tinted for its side whatever look the player wears.

#include "../BoardWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/unit/FightUnit.h"
#include "game/screens/fight/UIFightUnit.h"

namespace
{
using namespace KelvarnTest;
using Kelvarn::Attribute;
using Kelvarn::AttributeModifier;
using Kelvarn::FightUnit;
using Kelvarn::UIFightUnit;

class UIFightUnitTest : public BoardWorld
{
protected:
    void SetUp() override
    {
        BoardWorld::SetUp();
        StartGame(Player({Squad("FE_ONE", 0, {0, 0})}));
    }

    // Makes a unit from the game's template, without a parent and outside the board's own squads,
    // and gives it its data and side. BeginPlay is left to the caller, who can first set the
    // health or alter the bar.
    UIFightUnit& BarOfNewUnit(int InTeam)
    {
        Engine::Catalogue& Content = *W->Service<Engine::Catalogue>();
        Engine::Object* Made =
            Content.InstantiateNow(*Content.LoadTemplate(std::string(Kelvarn::Constants::Prefabs::FightUnit)), nullptr);
        FightUnit& Unit = *Made->Find<FightUnit>();
        Unit.Refresh(Kelvarn::Configs::I().AllUnits->GetUnitData("U_FOUR", 0), InTeam);
        UIFightUnit* Bar = Made->FindInChildren<UIFightUnit>(true);
        EXPECT_NE(Bar, nullptr) << "the unit template carries its bar";
        EXPECT_EQ(Bar->MyUnit.Get(), &Unit);
        return *Bar;
    }
    // The modifier sets the value and does not add to it, so the tests work with round numbers
    // whatever health the unit's data gives.
    static void SetHealth(FightUnit& InUnit, float InValue)
    {
        AttributeModifier Set;
        Set.AffectedAttribute = Attribute::EType::HEALTH;
        Set.Type = AttributeModifier::EModifierType::SET;
        Set.Value = InValue;
        InUnit.ApplyAttributeMF(Set);
    }
};

TEST_F(UIFightUnitTest, TheBarFollowsHealthFromTheFightsStartAndGoesAtDeath)
{
    UIFightUnit& Bar = BarOfNewUnit(Kelvarn::KelvarnStatics::PlayerTeamID());
    FightUnit& Unit = *Bar.MyUnit;
    EXPECT_FALSE(Bar.Owner().IsActiveInHierarchy()) << "no bar on the board";
    // Health must be set before BeginPlay, because the bar takes the value it finds there as full.
    // Every later fill is measured against these 100.
    SetHealth(Unit, 100.0f);
    Bar.BeginPlay();
    EXPECT_TRUE(Bar.Owner().IsActiveInHierarchy());
    EXPECT_EQ(Bar.InitialHealthAttributeValue, 100.0f);

    Unit.ApplyAttributeMF(AttributeModifier::Damage(30.0f));
    Frames(3);
    // The second blow lands three frames after the first, while its punch is still playing. 100 -
    // 30 - 30 leaves 40, so both fills stand at 40 / 100 = 0.4.
    Unit.ApplyAttributeMF(AttributeModifier::Damage(30.0f));
    EXPECT_FLOAT_EQ(Bar.MySlider->GetValue(), 0.4f);
    EXPECT_FLOAT_EQ(Bar.circleSliderFill->FillAmount, 0.4f);
    EXPECT_TRUE(Bar.bPunchAnimPlaying) << "one punch for both blows within 0.25 s";
    Frames(20);
    EXPECT_FALSE(Bar.bPunchAnimPlaying);

    // The blow of 50 exceeds the 40 left, so death by more damage than needed is covered. The bar
    // must be gone at once, with no frame in between.
    Unit.ApplyAttributeMF(AttributeModifier::Damage(50.0f));
    EXPECT_FALSE(Bar.MySlider->Owner().IsActiveInHierarchy());
    EXPECT_FALSE(Bar.circleSliderFill->Owner().Parent()->IsActiveInHierarchy()) << "the circle's frame goes too";
}

TEST_F(UIFightUnitTest, EachSideHasItsColourWhicheverLookThePlayerWears)
{
    for (const int PlayerTeam : {1, 2})
    {
        // The side is changed before the units are made, so both bars start with it in place. 3 -
        // PlayerTeam gives the other side: 2 for 1, and 1 for 2.
        User().SetTeamID(PlayerTeam);
        UIFightUnit& Ours = BarOfNewUnit(PlayerTeam);
        UIFightUnit& Theirs = BarOfNewUnit(3 - PlayerTeam);
        Ours.BeginPlay();
        Theirs.BeginPlay();
        // Entry 1 is for the player's side and entry 2 for the opponent's, relative to the player
        // and not to the team number.
        EXPECT_EQ(Ours.SliderFill->Color, Ours.TeamColors[1]) << "player team " << PlayerTeam;
        EXPECT_EQ(Ours.circleSliderFill->Color, Ours.TeamColors[1]);
        EXPECT_EQ(Theirs.SliderFill->Color, Theirs.TeamColors[2]);
    }
    UIFightUnit& Short = BarOfNewUnit(Kelvarn::KelvarnStatics::EnemyTeamID());
    // Two entries leave only indexes 0 and 1, so the enemy's index 2 lies past the end of the
    // list.
    Short.TeamColors.resize(2);
    Short.BeginPlay();
    EXPECT_EQ(Short.SliderFill->Color, glm::vec4(0.0f)) << "a colour the template does not list is the all-zero one";
}

TEST_F(UIFightUnitTest, AnEndedBarHearsNoMoreBlows)
{
    UIFightUnit& Bar = BarOfNewUnit(2);
    SetHealth(*Bar.MyUnit, 100.0f);
    Bar.BeginPlay();
    Bar.EndPlay();
    Bar.MyUnit->ApplyAttributeMF(AttributeModifier::Damage(50.0f));
    // A bar still listening would show 50 / 100 = 0.5 here. Staying at 1 proves that EndPlay cut
    // it off from the unit's health.
    EXPECT_FLOAT_EQ(Bar.MySlider->GetValue(), 1.0f);
}

} // namespace
