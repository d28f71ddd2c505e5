/*
 * Follows fighting units through a running game: how they are dressed, change state, take damage,
 * die and attack. The fixture starts a game with one squad, and each test then makes further units
 * from the game's own template and the catalogue's records. A unit's look arrives some frames
 * after the refresh that asks for it, so tests let frames pass before they use Visual(). States
 * and deaths are noted through the unit's events, which a test has to watch before it causes them.
 */
#include "BoardWorld.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"
#include "engine/visual/Drawable.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/unit/AttributeSet.h"
#include "game/flow/unit/FightUnit.h"
#include "game/flow/unit/FightUnitVisual.h"
#include "game/flow/unit/UIMaxVisualLevelReachedIndication.h"

namespace
{
using namespace KelvarnTest;
using Kelvarn::Attribute;
using Kelvarn::AttributeModifier;
using Kelvarn::FightUnit;
using EState = Kelvarn::FightUnit::EState;

class FightUnitTest : public BoardWorld
{
protected:
    void SetUp() override
    {
        // The base has to be set up before a game can start, and MakeUnit relies on the
        // configuration of the started game.
        BoardWorld::SetUp();
        StartGame(Player({Squad("FE_ONE", 0, {0, 0})}));
    }

    /// A unit made from the game's unit template and refreshed with the catalogue's record.
    FightUnit& MakeUnit(const std::string& InUID, int InLevel, int InTeam)
    {
        Engine::Catalogue& Content = *W->Service<Engine::Catalogue>();
        Engine::Object* Made =
            Content.InstantiateNow(*Content.LoadTemplate(std::string(Kelvarn::Constants::Prefabs::FightUnit)), nullptr);
        FightUnit& Unit = *Made->Find<FightUnit>();
        Unit.Refresh(Kelvarn::Configs::I().AllUnits->GetUnitData(InUID, InLevel), InTeam);
        // The reference is good only as long as the unit's object. Tests that outlast the unit
        // hold an Engine::Ref to the object, which turns false once it is gone.
        return Unit;
    }
    /// Notes every state the unit announces and every death it reports.
    void Watch(FightUnit& InUnit)
    {
        // Switches and Deaths are shared by all the units a test watches, with nothing to tell the
        // units apart.
        InUnit.EventOnStateSwitch.Add(&InUnit.Owner(), [this](EState InState) { Switches.push_back(InState); });
        InUnit.EventOnUnitDead.Add(&InUnit.Owner(), [this](FightUnit&) { ++Deaths; });
    }
    static const Kelvarn::UIMaxVisualLevelReachedIndication* LevelLabel(const FightUnit& InUnit)
    {
        // Null has two meanings, no look yet or a look without a level label, so a test has to let
        // the look arrive before null can mean the second.
        return InUnit.Visual() ? InUnit.Visual()->VisualLevelLimitIndication.Get() : nullptr;
    }

    std::vector<EState> Switches;
    int Deaths = 0;
};

TEST_F(FightUnitTest, ARefreshDressesTheUnitInTheLookOfItsTeam)
{
    // The game started in SetUp may have played this effect already, so the test counts from here
    // and not from 0.
    const int Appeared = EffectsInUse("VFX_UnitAppear");
    FightUnit& Ours = MakeUnit("U_TWO", 1, 2);
    EXPECT_EQ(EffectsInUse("VFX_UnitAppear"), Appeared + 1) << "the player's units pop in";
    FightUnit& Theirs = MakeUnit("U_TWO", 1, 1);
    EXPECT_EQ(EffectsInUse("VFX_UnitAppear"), Appeared + 1) << "the enemy's do not";
    EXPECT_EQ(Ours.Visual(), nullptr) << "a look never arrives inside the call";
    Frames(1);
    ASSERT_NE(Ours.Visual(), nullptr);
    EXPECT_EQ(Ours.Visual()->Owner().Name(), "UnitVisual");
    EXPECT_EQ(Ours.Visual()->Owner().Parent(), Ours.VisualParent.Get());
    EXPECT_EQ(&Ours.MuzzlePoint(), Ours.Visual()->MuzzlePoint.Get());
    EXPECT_EQ(Theirs.Visual()->Owner().Name(), "UnitVisualStill");
    EXPECT_EQ(&Theirs.MuzzlePoint(), &Theirs.Owner()) << "a look without a muzzle shoots from the unit";
    EXPECT_FLOAT_EQ(
        Ours.GetAttributeValue(Attribute::EType::HEALTH),
        Kelvarn::Configs::I().AllUnits->GetUnitData("U_TWO", 1)->GetAttributeValue(Attribute::EType::HEALTH));

    // Refreshed twice: one look stands, the last.
    Ours.Refresh(Kelvarn::Configs::I().AllUnits->GetUnitData("U_TWO", 2), 1);
    // No frame passes between the two calls, so the first look is still on its way when the second
    // is asked for; only one of them may end up under VisualParent.
    Ours.Refresh(Kelvarn::Configs::I().AllUnits->GetUnitData("U_TWO", 3), 2);
    Frames(2);
    ASSERT_EQ(Ours.VisualParent->Children().size(), 1u);
    // The first refresh was for team 1, whose look is "UnitVisualStill", so this name shows that
    // the later one won.
    EXPECT_EQ(Ours.Visual()->Owner().Name(), "UnitVisual");
    EXPECT_EQ(Ours.Level(), 3);
    EXPECT_EQ(BoardErrors(), std::vector<std::string>{});
}

TEST_F(FightUnitTest, AUnitAboveTheTopLookWearsTheLevelsItIsAbove)
{
    FightUnit& AtTop = MakeUnit("U_FOUR", 5, 2);
    FightUnit& Above = MakeUnit("U_FOUR", 8, 2);
    FightUnit& Far = MakeUnit("U_ONE", 10, 1);
    Frames(3);
    // Level 5 is the top look itself, so there is nothing to show above it.
    EXPECT_EQ(LevelLabel(AtTop), nullptr);
    ASSERT_NE(LevelLabel(Above), nullptr);
    // The label shows the level less the top look's: 8 - 5 = 3. The "+2" at level 10 below puts
    // the top look of "U_ONE" at 8.
    EXPECT_EQ(LevelLabel(Above)->DeltaText->Text, "+3");
    ASSERT_NE(LevelLabel(Far), nullptr);
    EXPECT_EQ(LevelLabel(Far)->DeltaText->Text, "+2");
    // Any level above the top look takes the top look's file, so level 8 asks for the file of
    // level 5.
    EXPECT_EQ(Kelvarn::KelvarnStatics::GetUnitVisualPrefabPath(2, "U_FOUR", 8),
              "Assets/_Kelvarn/RUVA/Prefabs/UnitVisuals/Plushy/UnitVisual_U_FOUR_5.prefab");
}

TEST_F(FightUnitTest, StatesChangeUntilDeathAndTheLookFollows)
{
    FightUnit& Unit = MakeUnit("U_ONE", 0, 2);
    // The animator belongs to the look, so the look has to be there before the test can take hold
    // of it.
    Frames(1);
    Watch(Unit);
    Engine::Animator& Anim = *Unit.Visual()->MyAnim;
    Unit.SwitchState(EState::IDLE);
    EXPECT_TRUE(Switches.empty()) << "the state it is in already";
    Unit.SwitchState(EState::MOVE);
    EXPECT_EQ(Anim.GetInteger("CurrentState"), 1);
    Unit.SwitchState(EState::DEAD);
    Unit.SwitchState(EState::WIN);
    Unit.SwitchState(EState::IDLE);
    EXPECT_EQ(Switches, (std::vector<EState>{EState::MOVE, EState::DEAD})) << "nothing leaves DEAD";
    EXPECT_EQ(Unit.CurrentState(), EState::DEAD);
    // This is still the number of DEAD: the refused WIN and IDLE must not reach the animator
    // either.
    EXPECT_EQ(Anim.GetInteger("CurrentState"), 2);
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(Unit.Visual()->SMRenderers.empty());
    for (const Engine::Ref<Engine::Swappable>& Piece : Unit.Visual()->SMRenderers)
        EXPECT_EQ(Piece->GetMaterial()->Surface, Engine::ESurface::Dead) << "the dead look";
}

TEST_F(FightUnitTest, AFightingUnitIsHitAndDiesByItsHealth)
{
    FightUnit& Unit = MakeUnit("U_ONE", 0, 2); // health 40
    Frames(1);
    Watch(Unit);
    // The health is taken off even so, 40 - 15 = 25; what a unit that has not begun leaves out is
    // the hit effect.
    Unit.ApplyAttributeMF(AttributeModifier::Damage(15.0f));
    EXPECT_EQ(EffectsInUse("VFX_Hit"), 0) << "a unit on the board is never begun";

    Unit.BeginPlay();
    Unit.ApplyAttributeMF(AttributeModifier::Damage(15.0f)); // 10 left
    EXPECT_EQ(EffectsInUse("VFX_Hit"), 1);
    EXPECT_EQ(Deaths, 0);
    EXPECT_TRUE(Unit.Alive());
    Unit.ApplyAttributeMF(AttributeModifier::Damage(20.0f)); // -10
    EXPECT_EQ(Deaths, 1);
    EXPECT_EQ(EffectsInUse("VFX_Hit"), 1) << "the killing blow plays no hit";
    EXPECT_FALSE(Unit.Alive());
    // Health is not held at 0, so the heal gives -10 + 5 = -5. The unit stays dead and reports its
    // death again, so a listener has to bear hearing of one unit twice.
    Unit.ApplyAttributeMF(AttributeModifier::Heal(5.0f));
    EXPECT_EQ(Deaths, 2) << "still at or below 0";
}

TEST_F(FightUnitTest, TheDamageOfAnAttackerIsItsDamageAttribute)
{
    FightUnit& Attacker = MakeUnit("U_ONE", 1, 2);
    FightUnit& Target = MakeUnit("U_ONE", 0, 1);
    const float Damage = Attacker.GetAttributeValue(Attribute::EType::DAMAGE);
    const float Health = Target.GetAttributeValue(Attribute::EType::HEALTH);
    ASSERT_GT(Damage, 0.0f);
    ASSERT_GT(Health, Damage) << "the blow leaves the target standing";
    const AttributeModifier Blow = Kelvarn::KelvarnStatics::GetDamageAttributeModifier(&Attacker);
    EXPECT_EQ(Blow.AffectedAttribute, Attribute::EType::HEALTH);
    // Damage is a negative change of health, so it is applied like any other modifier.
    EXPECT_FLOAT_EQ(Blow.Value, -Damage);
    // Without an attacker the modifier changes nothing, instead of failing.
    EXPECT_FLOAT_EQ(Kelvarn::KelvarnStatics::GetDamageAttributeModifier(nullptr).Value, 0.0f);
    EXPECT_TRUE(Kelvarn::KelvarnStatics::ApplyDamage(&Attacker, &Target));
    EXPECT_FLOAT_EQ(Target.GetAttributeValue(Attribute::EType::HEALTH), Health - Damage);
    // The result tells whether a blow could be dealt at all; it takes both an attacker and a
    // target.
    EXPECT_FALSE(Kelvarn::KelvarnStatics::ApplyDamage(nullptr, &Target));
    EXPECT_FALSE(Kelvarn::KelvarnStatics::ApplyDamage(&Attacker, nullptr));
}

TEST_F(FightUnitTest, TheDeadGoInTheirTeamsEffectAMomentLater)
{
    FightUnit& Plastic = MakeUnit("U_THREE", 0, 1);
    FightUnit& Plushy = MakeUnit("U_THREE", 0, 2);
    // Set before the death, because the effect takes its scale from the unit when it plays.
    Plastic.Owner().LocalScale = glm::vec3(1.5f);
    Frames(1);
    const Engine::Ref<Engine::Object> PlasticObject(&Plastic.Owner());
    const Engine::Ref<Engine::Object> PlushyObject(&Plushy.Owner());
    Plastic.SwitchState(EState::DEAD);
    Plushy.SwitchState(EState::DEAD);
    EXPECT_EQ(EffectsInUse("VFX_LegoPartsBlow"), 1);
    EXPECT_EQ(EffectsInUse("VFX_Poof"), 1);
    const auto& Blows = Tamblo::TheObjectPool::I().PoolDict.at("VFX_LegoPartsBlow").ObjectsInUse;
    // The pool's list can hold references that are empty, so the first live copy is looked for.
    const auto Blow = std::find_if(Blows.begin(), Blows.end(), [](const auto& InCopy) { return bool(InCopy); });
    ASSERT_NE(Blow, Blows.end());
    EXPECT_EQ((*Blow)->LocalScale, glm::vec3(1.5f)) << "the effect takes the unit's scale";
    Frames(84); // 1.4 s
    EXPECT_TRUE(PlasticObject);
    // 84 + 12 frames are 1.6 s, so the removal has to fall between 1.4 s and 1.6 s, without the
    // test naming the exact frame.
    Frames(12);
    EXPECT_FALSE(PlasticObject);
    EXPECT_FALSE(PlushyObject);

    // A change of the game's state ends the wait at once.
    FightUnit& Late = MakeUnit("U_THREE", 0, 2);
    const Engine::Ref<Engine::Object> LateObject(&Late.Owner());
    Late.SwitchState(EState::DEAD);
    Mode().FightStatePlease();
    // Two frames are far short of the usual wait, so only the change of state can have removed the
    // unit.
    Frames(2);
    EXPECT_FALSE(LateObject);
}

TEST_F(FightUnitTest, ALookStillLoadingArrivesAcrossAStateChangeButNotAfterTheUnitsEnd)
{
    FightUnit& Bought = MakeUnit("U_ONE", 0, 2);
    Mode().FightStatePlease(); // the board's state ends in this frame, before the look has loaded
    Frames(2);
    EXPECT_NE(Bought.Visual(), nullptr) << "a unit taken into the fight can be seen";

    // The units on the board have looks of their own, so the test compares counts rather than
    // expecting none.
    const std::size_t Looks = W->FindAll<Kelvarn::FightUnitVisual>(true).size();
    FightUnit& Ending = MakeUnit("U_ONE", 0, 2);
    // Ends the unit in the same frame that asked for its look. The unit itself is still read two
    // frames later, so the check is about the look and not about a removed unit.
    Ending.EndPlay(5.0f);
    Frames(2);
    EXPECT_EQ(Ending.Visual(), nullptr);
    EXPECT_EQ(W->FindAll<Kelvarn::FightUnitVisual>(true).size(), Looks) << "the load was dropped";
}

TEST_F(FightUnitTest, AnAttackPlaysItsAnimationOrLandsAtOnceWithoutOne)
{
    FightUnit& Animated = MakeUnit("U_ONE", 0, 2);
    FightUnit& Still = MakeUnit("U_ONE", 0, 1);
    Frames(1);
    Animated.Visual()->PlayAttackAnim();
    Frames(2);
    EXPECT_EQ(Animated.Visual()->MyAnim->CurrentState(), "Attack");
    // Half a second, long enough for the swing to finish and the animator to go back by itself.
    Frames(30);
    EXPECT_EQ(Animated.Visual()->MyAnim->CurrentState(), "Idle") << "back once the swing is over";
    EXPECT_EQ(BoardErrors(), std::vector<std::string>{});

    Still.Visual()->PlayAttackAnim();
    // The list was checked to be empty just before, so this one error comes from the look of team
    // 1, which has no animator.
    ASSERT_EQ(BoardErrors().size(), 1u);
    EXPECT_TRUE(BoardErrors()[0].starts_with("There is no Animator component! -> Send AnimNotifyHit!"));
}

} // namespace
