// The units in a fight over the shipped scene: the brain's reach and its stop, melee and the cooldown,
// projectiles, explosions, and the enemy groups' rows and waking.

#include "FightWorld.h"

#include "engine/paths/PathFollower.h"
#include "engine/visual/ParticleEmitter.h"
#include "game/fight/AIBrain.h"
#include "game/fight/AttackComponent.h"
#include "game/fight/EnemyPreset.h"
#include "game/fight/ExplosionDamage.h"
#include "game/fight/FightLevel.h"
#include "game/fight/Projectile.h"
#include "game/flow/unit/AttributeSet.h"

#include <fmt/format.h>

using namespace Kelvarn;

namespace KelvarnTest
{
namespace
{
using EType = Attribute::EType;
using EMod = AttributeModifier::EModifierType;

class FightUnitsTest : public FightWorld
{
protected:
    /// A fight of this player against the replayed groups, paused unless told, so that nobody moves on their
    /// own.
    void StartStillFight(std::vector<Kelvarn::FightEntryRef> InSquads, std::vector<EnemyPresetData> InGroups,
                         bool bInPaused = true)
    {
        // The line-up must be saved as a lost one before the game starts, because StartFight then
        // replays it in place of generating groups. A replay also lowers the groups' damage, so
        // the tests below read damage from the unit and not from the config.
        SaveLostLineUp(std::move(InGroups));
        StartGame(std::move(InSquads));
        StartFight();
        if (bInPaused)
        {
            ASSERT_TRUE(KelvarnStatics::ToggleFightPause(true));
        }
    }
    static void Place(FightUnit& InUnit, glm::vec3 InWhere) { InUnit.Owner().SetPosition(InWhere); }
    static float Health(FightUnit& InUnit) { return InUnit.GetAttributeValue(EType::HEALTH); }
    std::vector<Projectile*> Shots() const { return W->FindAll<Projectile>(true); }
    /// How many of the particles that InEffect keeps in the world are born farther than InReach from InWhere
    /// (across the ground), of how many in all.
    static std::pair<int, int> ParticlesAwayFrom(const Engine::Object& InEffect, glm::vec3 InWhere, float InReach)
    {
        std::vector<Engine::ParticleEmitter*> Emitters;
        InEffect.FindAllInChildren<Engine::ParticleEmitter>(Emitters, true);
        int Away = 0;
        int All = 0;
        // An emitter that is not in world space adds to neither count, as bWorldSpace sits in the
        // inner loop's condition. The cut to vec2 drops z, and each comparison adds 1 or 0 to
        // Away.
        for (const Engine::ParticleEmitter* Emitter : Emitters)
            for (int I = 0; Emitter->bWorldSpace && I < Emitter->ParticleCount(); ++I, ++All)
                Away += glm::distance(glm::vec2(Emitter->Particles()[I].Position), glm::vec2(InWhere)) > InReach;
        return {Away, All};
    }
};

TEST_F(FightUnitsTest, AnEnemyIsInReachUpToRangeAndHalfOfBothSizes)
{
    StartStillFight({Squad("FE_ONE", 0, {2, 0})}, {Group({{"U_ONE", 0, 100}})});
    FightUnit& Mine = *Team(PlayerTeam())[0];
    FightUnit& Theirs = *Team(EnemyTeam())[0];
    Mine.ApplyAttributeMF(Modifier(EType::RANGE, EMod::SET, 1.0f));
    Mine.MyBrain->SetCurrentEnemy(&Theirs);
    Place(Mine, {0.0f, 0.0f, 0.0f});
    // Reach is the RANGE of 1 plus half of each size, 0.5 + 0.5, which makes 2. The limit itself
    // counts: 2.0 is in reach and 2.01 is not.
    const struct
    {
        float Distance;
        bool bInReach;
    } Cases[] = {{2.0f, true}, {1.5f, true}, {2.01f, false}};
    for (const auto& C : Cases)
    {
        Place(Theirs, {C.Distance, 0.0f, 0.0f});
        EXPECT_EQ(Mine.MyBrain->IsCurrentEnemyInRange(), C.bInReach) << C.Distance;
    }
    Place(Theirs, {3.3f, -4.1f, 0.0f});
    const glm::vec3 Goal = Mine.MyBrain->GetMoveToPoint();
    EXPECT_LE(glm::distance(Goal, Theirs.Owner().Position()), 0.36f) << "the grid's cell nearest to the target";
    Mine.MyBrain->SetCurrentEnemy(nullptr);
    EXPECT_FALSE(Mine.MyBrain->IsCurrentEnemyInRange());
    EXPECT_EQ(Mine.MyBrain->GetMoveToPoint(), Mine.Owner().Position());
}

TEST_F(FightUnitsTest, TheNearestEnemyIsTheEarlierRegisteredOnATieAndNoneOutOfAllReach)
{
    StartStillFight({Squad("FE_ONE", 0, {2, 0})}, {Group({{"U_ONE", 0, 100}, {"U_ONE", 0, 100}})});
    std::vector<FightUnit*> Theirs = Team(EnemyTeam());
    Place(*Theirs[0], {-3.0f, -20.0f, 0.0f});
    Place(*Theirs[1], {3.0f, -20.0f, 0.0f});
    // Both stand 3 away, so the one registered first wins. From x = 0.1 the distances are 3.1 and
    // 2.9, and the second one is nearer.
    EXPECT_EQ(Referee().GetNearestEnemy(glm::vec3(0.0f, -20.0f, 0.0f), PlayerTeam()), Theirs[0]);
    EXPECT_EQ(Referee().GetNearestEnemy(glm::vec3(0.1f, -20.0f, 0.0f), PlayerTeam()), Theirs[1]);
    EXPECT_EQ(Referee().GetNearestEnemy(glm::vec3(0.0f, 40000.0f, 0.0f), PlayerTeam()), nullptr);
    EXPECT_EQ(Referee().GetNearestEnemy(nullptr), nullptr);

    // Both start at -1, a value no count can have, so the checks prove that the call writes them
    // even for an unknown team. The share of 1 for such a team is not Current / Max, which would
    // be 0 / 1.
    int Max = -1;
    int Current = -1;
    EXPECT_FLOAT_EQ(Referee().GetRemainedUnitsPercent(7, Max, Current), 1.0f) << "a team never registered";
    EXPECT_EQ(Max, 1);
    EXPECT_EQ(Current, 0);
    EXPECT_FLOAT_EQ(Referee().GetRemainedUnitsPercent(EnemyTeam(), Max, Current), 1.0f);
    EXPECT_EQ(Max, 2);
}

TEST_F(FightUnitsTest, AMeleeBlowLandsOnlyOnAnEnemyStillInReachAndTheCooldownRestartsAtTheAsk)
{
    StartStillFight({Squad("FE_ONE", 0, {2, 0})}, {Group({{"U_FOUR", 0, 100}})});
    FightUnit& Mine = *Team(PlayerTeam())[0];
    FightUnit& Theirs = *Team(EnemyTeam())[0];
    // The delay is the inverse of the rate: a FIRERATE of 2 would give 0.5 s between attacks.
    EXPECT_FLOAT_EQ(Mine.MyAttack->AttackDelay, 1.0f / Mine.GetAttributeValue(EType::FIRERATE));
    Mine.MyBrain->SetCurrentEnemy(&Theirs);
    Place(Mine, {0.0f, -10.0f, 0.0f});
    Place(Theirs, {0.0f, -11.0f, 0.0f});
    const float Full = Health(Theirs);

    ASSERT_TRUE(Mine.ReadyToAttack());
    // TryToAttack starts the cooldown, while ActualAttack deals the blow. The test calls the
    // second by hand to choose where the target stands at the moment of the hit.
    Mine.TryToAttack();
    EXPECT_FLOAT_EQ(Mine.MyAttack->AttackDelayRemained(), Mine.MyAttack->AttackDelay);
    EXPECT_FALSE(Mine.ReadyToAttack());
    Mine.ActualAttack();
    EXPECT_FLOAT_EQ(Health(Theirs), Full - Mine.GetAttributeValue(EType::DAMAGE));

    Place(Theirs, {0.0f, -20.0f, 0.0f});
    // ActualAttack checks the reach again but not the cooldown, which is still running here, as it
    // was for the blow that landed.
    Mine.ActualAttack();
    EXPECT_FLOAT_EQ(Health(Theirs), Full - Mine.GetAttributeValue(EType::DAMAGE)) << "out of reach at the hit";
    Seconds(Mine.MyAttack->AttackDelay + 0.05f);
    EXPECT_TRUE(Mine.ReadyToAttack()) << "the cooldown runs while the fight is paused";
}

TEST_F(FightUnitsTest, AShotFliesToWhereItsAimStoodAndHitsItThereOrNowhere)
{
    // FE_TWO brings three shooters: Mine[0] fires at the target that walks, Mine[1] at the one
    // that vanishes, and Mine[2] is destroyed after its ask. Mine[1] then fires once more and is
    // destroyed too, so neither may be used after that.
    StartStillFight({Squad("FE_TWO", 0, {2, 0})}, {Group({{"U_FOUR", 0, 100}, {"U_FOUR", 0, 100}})});
    std::vector<FightUnit*> Mine = Team(PlayerTeam());
    std::vector<FightUnit*> Theirs = Team(EnemyTeam());
    const float Damage = Mine[0]->GetAttributeValue(EType::DAMAGE);

    // A target that walks away is hit all the same.
    Mine[0]->MyBrain->SetCurrentEnemy(Theirs[0]);
    const float Full = Health(*Theirs[0]);
    Mine[0]->MyAttack->AttackRoutine();
    ASSERT_TRUE(FramesUntil([this] { return !Shots().empty(); }, 10));
    Projectile& Shot = *Shots()[0];
    EXPECT_TRUE(Shot.m_BlueTrail->IsActiveSelf()) << "the player's side trails blue";
    EXPECT_FALSE(Shot.m_RedTrail->IsActiveSelf());
    // The target steps 6 units aside in mid-flight; the damage is bound to the unit and not to the
    // place where the shot lands.
    Place(*Theirs[0], Theirs[0]->Owner().Position() + glm::vec3(6.0f, 0.0f, 0.0f));
    ASSERT_TRUE(FramesUntil([this] { return Shots().empty(); }, 300));
    EXPECT_FLOAT_EQ(Health(*Theirs[0]), Full - Damage);

    // A target gone during the flight gets nothing, and the shot goes.
    Mine[1]->MyBrain->SetCurrentEnemy(Theirs[1]);
    Mine[1]->MyAttack->AttackRoutine();
    ASSERT_TRUE(FramesUntil([this] { return !Shots().empty(); }, 10));
    Theirs[1]->Owner().Destroy();
    EXPECT_TRUE(FramesUntil([this] { return Shots().empty(); }, 300));

    // A shot whose attacker goes while it loads never flies: gone at once, or at the end of the frame.
    const float Before = Health(*Theirs[0]);
    Mine[2]->MyBrain->SetCurrentEnemy(Theirs[0]);
    Mine[2]->MyAttack->AttackRoutine();
    // This removes the attacker within the call, while Destroy below leaves it until the end of
    // the frame. Both ways must cancel a shot that was already asked for.
    W->DestroyImmediately(Mine[2]->Owner());
    Mine[1]->MyBrain->SetCurrentEnemy(Theirs[0]);
    Mine[1]->MyAttack->AttackRoutine();
    Mine[1]->Owner().Destroy();
    Frames(1);
    EXPECT_TRUE(Shots().empty());
    // 120 more frames give a late load time to deliver its shot, which a single frame might not
    // show.
    Frames(120);
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(W->FindFirst<Projectile>(true), nullptr);
    EXPECT_FLOAT_EQ(Health(*Theirs[0]), Before);
    EXPECT_EQ(FightErrors(), std::vector<std::string>{});
}

TEST_F(FightUnitsTest, AnEnemyBombTrailsRedAndItsBlastHurtsOnlyTheAimsSideInsideIt)
{
    StartStillFight({Squad("FE_ONE", 0, {2, 0})}, {Group({{"U_THREE", 0, 100}})});
    std::vector<FightUnit*> Mine = Team(PlayerTeam());
    FightUnit& Bomber = *Team(EnemyTeam())[0];
    // The bomber and its aim stand 20 and 10 from the origin, outside the 3 and 4 allowed below,
    // so particles born at the origin would be counted as away.
    Place(Bomber, {0.0f, -20.0f, 0.0f});
    Place(*Mine[0], {0.0f, -10.0f, 0.0f});
    Place(*Mine[1], {1.0f, -10.0f, 0.0f});
    Place(*Mine[2], {8.0f, -10.0f, 0.0f});
    Place(*Mine[3], {-8.0f, -10.0f, 0.0f});
    std::vector<float> Full;
    for (FightUnit* Unit : Mine)
        Full.push_back(Health(*Unit));

    Bomber.MyBrain->SetCurrentEnemy(Mine[0]);
    Bomber.MyAttack->AttackRoutine();
    ASSERT_TRUE(FramesUntil([this] { return !Shots().empty(); }, 10));
    EXPECT_TRUE(Shots()[0]->m_RedTrail->IsActiveSelf()) << "the enemy's side trails red";
    EXPECT_FALSE(Shots()[0]->m_BlueTrail->IsActiveSelf());
    // Effects start where they are made: the fuse sparks at the bomber, the blast where the bomb lands, never at
    // the world's origin (the board's middle, behind the player's army).
    const auto [FuseAway, Fuse] = ParticlesAwayFrom(Shots()[0]->Owner(), Bomber.Owner().Position(), 3.0f);
    // Zero away out of zero particles would prove nothing, so the effect must first have some.
    EXPECT_GT(Fuse, 0);
    EXPECT_EQ(FuseAway, 0);
    ASSERT_TRUE(FramesUntil([this] { return Shots().empty(); }, 300));
    // The blast is an object of its own that outlives the bomb, and it is measured as soon as the
    // shot is gone, before more frames pass.
    const ExplosionDamage* Blast = W->FindFirst<ExplosionDamage>(true);
    ASSERT_NE(Blast, nullptr);
    const auto [BlastAway, Burst] = ParticlesAwayFrom(Blast->Owner(), Mine[0]->Owner().Position(), 4.0f);
    EXPECT_GT(Burst, 0);
    EXPECT_EQ(BlastAway, 0) << "of " << Burst;
    Frames(3);
    const float Damage = Bomber.GetAttributeValue(EType::DAMAGE);
    // The aim loses the damage once: the bomb's landing adds no hit of its own to that of the
    // blast.
    EXPECT_FLOAT_EQ(Health(*Mine[0]), Full[0] - Damage);
    EXPECT_FLOAT_EQ(Health(*Mine[1]), Full[1] - Damage) << "beside the aim, inside the blast";
    EXPECT_FLOAT_EQ(Health(*Mine[2]), Full[2]) << "outside the blast";
    EXPECT_FLOAT_EQ(Health(Bomber), Bomber.Attributes()->GetAttribute(EType::HEALTH).MaxValue);
}

TEST_F(FightUnitsTest, GroupsStandInRowsOneSpacingApartAndKeepTheirOwnModifiersAsleep)
{
    const AttributeModifier Lower = Modifier(EType::HEALTH, EMod::ADD, -5.0f);
    StartStillFight({Squad("FE_ONE", 0, {2, 0})},
                    {Group({{"U_ONE", 0, 100}, {"U_ONE", 0, 150}, {"U_ONE", 0, 100}, {"U_ONE", 0, 50}}, {Lower}),
                     Group({{"U_TWO", 0, 100}}), Group({{"U_ONE", 99, 100}, {"NOPE", 0, 100}})});
    const FightLevel& Level = *W->FindFirst<FightLevel>(true);
    ASSERT_EQ(Level.Presets.size(), 3u);
    const float TemplateY = Level.Owner().Position().y;
    // The first group stands at the level's own y, the next two 7 and 14 below it.
    for (int I = 0; I < 3; ++I)
        EXPECT_FLOAT_EQ(Level.Presets[I]->Owner().Position().y, TemplateY - 7.0f * static_cast<float>(I));

    const EnemyPreset& First = *Level.Presets[0];
    EXPECT_FALSE(First.bActive) << "its own health modifier does not wake it";
    ASSERT_EQ(First.LoadedUnits.size(), 4u);
    // The row starts at -5 and steps by 2.5, so the fourth unit stands at 2.5 and the row is not
    // mirrored about its group.
    const float Xs[] = {-5.0f, -2.5f, 0.0f, 2.5f};
    // The third number of each unit is its size in percent: 150 gives 1.5 and 50 gives 0.5.
    const float Sizes[] = {1.0f, 1.5f, 1.0f, 0.5f};
    for (int I = 0; I < 4; ++I)
    {
        FightUnit& Unit = *First.LoadedUnits[I];
        const glm::vec3 Offset = Unit.Owner().Position() - First.Owner().Position();
        EXPECT_NEAR(Offset.x, Xs[I], 1e-3f);
        EXPECT_TRUE(Offset.y == std::round(Offset.y) && Offset.y >= -3.0f && Offset.y <= 2.0f) << Offset.y;
        EXPECT_FLOAT_EQ(Unit.Owner().LocalScale.x, Sizes[I]);
        // ADD lowers the current value and leaves MaxValue alone, so each unit enters 5 below its
        // own maximum.
        EXPECT_FLOAT_EQ(Health(Unit), Unit.Attributes()->GetAttribute(EType::HEALTH).MaxValue - 5.0f);
    }
    const EnemyPreset& Last = *Level.Presets[2];
    ASSERT_EQ(Last.LoadedUnits.size(), 1u) << "an unknown id is skipped, a level past the top still fights";
    // 4 + 1 + 1 = 6: U_ONE at level 99 counts, NOPE does not.
    EXPECT_EQ(Team(EnemyTeam()).size(), 6u);
}

TEST_F(FightUnitsTest, AGroupWakesWholeAtItsDistanceOrAtAnyHealthChangeOfItsUnits)
{
    StartStillFight({Squad("FE_ONE", 0, {2, 0})},
                    {Group({{"U_ONE", 0, 100}, {"U_ONE", 0, 100}}), Group({{"U_ONE", 0, 100}, {"U_ONE", 0, 100}})});
    const FightLevel& Level = *W->FindFirst<FightLevel>(true);
    EnemyPreset& Near = *Level.Presets[0];
    EnemyPreset& Far = *Level.Presets[1];
    FightUnit& Scout = *Team(PlayerTeam())[0];
    // Far stands 7 beyond Near, so the scout is 15 from the one and 22 from the other.
    Place(Scout, Near.Owner().Position() + glm::vec3(0.0f, 15.0f, 0.0f));
    // The fight is paused here, so the check of the distance has to run during a pause as well.
    Frames(2);
    EXPECT_TRUE(Near.bActive) << "at exactly the distance";
    EXPECT_FALSE(Far.bActive);
    for (const Engine::Ref<FightUnit>& Unit : Near.LoadedUnits)
        EXPECT_TRUE(Unit->MyBrain->IsEnabled());

    // No frame runs between the change and the check, so the waking happens inside the health
    // change itself. One unit of the group is enough, and it need not be the first.
    Far.LoadedUnits[1]->ApplyAttributeMF(Modifier(EType::HEALTH, EMod::ADD, 1.0f));
    EXPECT_TRUE(Far.bActive) << "a gain wakes it as a blow does";
}

TEST_F(FightUnitsTest, AStoppedBrainStaysStoppedWhenItsGroupWakesLater)
{
    // Left unpaused: a pause would hold the brains still by itself and hide whether the end of the
    // fight had stopped them.
    StartStillFight({Squad("FE_ONE", 0, {2, 0})}, {Group({{"U_ONE", 0, 100}, {"U_ONE", 0, 100}})}, false);
    const EnemyPreset& Sleeping = *W->FindFirst<FightLevel>(true)->Presets[0];
    ASSERT_FALSE(Sleeping.bActive);
    FightState().LeaveTheFight();
    ASSERT_FALSE(State().isRunning);
    for (const Engine::Ref<FightUnit>& Unit : Sleeping.LoadedUnits)
        ASSERT_EQ(Unit->CurrentState(), FightUnit::EState::WIN);

    // This wakes the group after the result is in. Waking enables the brains, as the test above
    // shows, and that alone must not undo their stop.
    Sleeping.LoadedUnits[0]->ApplyAttributeMF(Modifier(EType::HEALTH, EMod::ADD, 1.0f));
    ASSERT_TRUE(Sleeping.bActive);
    // One second gives a brain that had started again time to pick an enemy or move, which the
    // checks below would see.
    Seconds(1.0f);
    for (const Engine::Ref<FightUnit>& Unit : Sleeping.LoadedUnits)
    {
        EXPECT_EQ(Unit->CurrentState(), FightUnit::EState::WIN) << "still cheering";
        EXPECT_FALSE(Unit->Owner().Find<Engine::PathFollower>()->CanMove());
        EXPECT_EQ(Unit->CurrentEnemy(), nullptr);
    }
}

} // namespace
} // namespace KelvarnTest
