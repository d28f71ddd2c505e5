/*
 * Builds models from rigs and checks their pieces, bones, gear, accent colours and error reports.
 * The fixture first gives the rig and gear caches of its own world a reader for the test data,
 * then makes models that load through them, while a log sink gathers error lines in Errors. Bones
 * are objects in the world that last through a level change, whereas pieces are records hung on
 * those bones and are replaced when the level or accent changes. The tests lean on that
 * difference, above all the one that runs an animator across a level change.
 */
#include "engine/visual/Model.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/visual/BlobShadow.h"
#include "engine/visual/ContentCache.h"
#include "engine/visual/ModelRig.h"
#include "engine/visual/ShapeGroup.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace Engine;

// Both caches read through this, so the rig's address and that of the gear set it names are looked
// up in the same folder.
std::optional<std::string> ReadTestFile(const std::string& InAddress)
{
    return ReadWholeFile(std::string(KELVARN_TEST_DATA) + "/" + InAddress);
}

class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The caches belong to the world, so each test starts with empty ones. The readers must be
        // in place before the first model is made, since making it loads its rig.
        ContentCache<ModelRig>::Of(TheWorld).SetReader(ReadTestFile);
        ContentCache<GearSet>::Of(TheWorld).SetReader(ReadTestFile);
        Sink = Log::AddSink(
            [this](const LogLine& InLine)
            {
                // Lesser levels are ignored, so a test that expects Errors to be empty still
                // passes when something merely warns.
                if (InLine.Level == ELogLevel::Error)
                    Errors.push_back(InLine.Text);
            });
    }
    // The sink captures this fixture, so it must be gone before the fixture is, or a later log
    // line would write into a dead object.
    void TearDown() override { Log::RemoveSink(Sink); }

    Model& MakeModel(int InLevel, const std::string& InRig = "TestBear.rig.json")
    {
        Object& Root = TheWorld.Create("Bear");
        // The object is inactive while the fields are set, so the model first starts with its rig
        // and level known and builds once, on activation.
        Root.SetActive(false);
        Model& Made = Root.Add<Model>();
        Made.Rig = InRig;
        Made.Level = InLevel;
        Root.SetActive(true);
        return Made;
    }

    /// Each piece by its path under the model, with its colour.
    static std::map<std::string, std::string> PiecesOf(const Model& InModel)
    {
        // Two pieces with the same path would become one entry here, so a test that must notice
        // leftovers counts Pieces() itself.
        std::map<std::string, std::string> Found;
        for (const Model::BuiltPiece& P : InModel.Pieces())
            Found[P.Path] = P.Drawn.Color.ToHex();
        return Found;
    }

    // Returns a copy, so its colour and placement stay as they were if the model is rebuilt later.
    // Holder still points at the live bone.
    static std::optional<Model::BuiltPiece> PieceAt(const Model& InModel, std::string_view InPath)
    {
        for (const Model::BuiltPiece& P : InModel.Pieces())
            if (P.Path == InPath)
                return P;
        return std::nullopt;
    }

    World TheWorld;
    int Sink = 0;
    std::vector<std::string> Errors;
};

TEST_F(ModelTest, TwoLevelsOfOneRigDifferWhereTheRigSays)
{
    const Model& Low = MakeModel(0);
    const Model& High = MakeModel(2);
    // The message is evaluated only when the check fails, which means there is an error, so
    // front() is not called on an empty list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();

    const std::map<std::string, std::string> Level0 = {
        {"Body/Belly", "#B07A48"},      {"Body/Scarf", "#FFF6E3"},           {"Body/Head/Skull", "#B07A48"},
        {"Body/Head/Snout", "#E8C9A0"}, {"Body/ArmR/Sword/Grip", "#232946"}, {"Body/ArmR/Sword/Blade", "#B07A48"}};
    EXPECT_EQ(PiecesOf(Low), Level0);

    std::map<std::string, std::string> Level2 = Level0;
    // The blade keeps its path and changes only its colour here, while the next three lines add
    // paths: six pieces at level 0 become nine at level 2.
    Level2["Body/ArmR/Sword/Blade"] = "#C8D0DC"; // the steel blade replaces the wooden one
    Level2["Body/Cape"] = "#E8453C";
    Level2["Body/Head/Helmet/Dome"] = "#AEB8CF";
    Level2["Body/Head/Helmet/Spike"] = "#AEB8CF";
    EXPECT_EQ(PiecesOf(High), Level2);
}

TEST_F(ModelTest, PiecesStandWhereTheirBonesPutThem)
{
    Model& Bear = MakeModel(1);
    // The model is already built when it moves. Its pieces must follow, because their place is
    // worked out from the bone's current world matrix.
    Bear.Owner().LocalPosition = {3.0f, 0.0f, 0.0f};
    const std::optional<Model::BuiltPiece> Skull = PieceAt(Bear, "Body/Head/Skull");
    ASSERT_TRUE(Skull);
    EXPECT_EQ(Skull->Holder, Bear.Bone("Head"));
    const glm::mat4 World = Skull->Holder->WorldMatrix() * glm::mat4(Skull->Drawn.Local);
    EXPECT_NEAR(World[3].x, 3.0f, 1e-5f);
    // Up is negative z, so 0.5 + 0.55 above the ground comes out as -1.05.
    EXPECT_NEAR(World[3].z, -1.05f, 1e-5f) << "body 0.5 and head 0.55 above the ground";
    // The length of the matrix's first column is the scale along x, here the skull's size.
    EXPECT_NEAR(glm::length(glm::vec3(World[0])), 0.55f, 1e-5f);
    const std::optional<Model::BuiltPiece> Blade = PieceAt(Bear, "Body/ArmR/Sword/Blade");
    ASSERT_TRUE(Blade);
    EXPECT_EQ(Blade->Holder, Bear.Bone("ArmR")) << "gear hangs on its bone, through the item's placement";
    EXPECT_EQ(Blade->Drawn.Kind, EShape::Box);
    EXPECT_FLOAT_EQ(Blade->Drawn.Bevel, 0.2f);
    EXPECT_EQ(Blade->Drawn.Surface, ESurface::Plastic);
    const BlobShadow* Shadow = Bear.Owner().Find<BlobShadow>();
    ASSERT_NE(Shadow, nullptr);
    EXPECT_FLOAT_EQ(Shadow->Radius, 0.45f);
}

TEST_F(ModelTest, ChangingLevelRebuildsPiecesAndKeepsBonesAndAccent)
{
    Model& Bear = MakeModel(0);
    Bear.SetAccent(Rgba(0.34f, 0.66f, 0.96f));
    Object* Head = Bear.Bone("Head");
    ASSERT_NE(Head, nullptr);
    // Counted after the build, so the bones are in it. Three more pieces at level 2 must leave the
    // count as it is.
    const std::size_t Objects = TheWorld.ObjectCount();
    Bear.SetLevel(2);
    EXPECT_EQ(Bear.Bone("Head"), Head) << "bones stay, so animators keep their objects";
    EXPECT_EQ(TheWorld.ObjectCount(), Objects) << "pieces are no objects";
    EXPECT_TRUE(PieceAt(Bear, "Body/Cape"));
    EXPECT_EQ(PiecesOf(Bear).count("Body/Head/Snout"), 1u);
    EXPECT_EQ(Bear.Pieces().size(), 9u) << "the old pieces are gone";
    // The accent was set at level 0 and must colour the rebuilt scarf as well. Each channel is
    // scaled to 255 and rounded: 0.34 gives 86.7, so 87 or 57 in hex, then A8 and F5.
    EXPECT_EQ(PieceAt(Bear, "Body/Scarf")->Drawn.Color.ToHex(), "#57A8F5");
    // Without an accent the scarf goes back to the colour the rig gives it, so the accent must not
    // overwrite that colour.
    Bear.SetAccent(std::nullopt);
    EXPECT_EQ(PieceAt(Bear, "Body/Scarf")->Drawn.Color.ToHex(), "#FFF6E3");
}

TEST_F(ModelTest, ModelsOfOneRigLevelAndAccentShareTheirPiecesAndARecolourTouchesOnlyItsOwn)
{
    // Compares lists by address, not by content: equal pointers mean that two models really use
    // one list, where equal colours would prove nothing.
    const auto ScarfList = [](const Model& InModel)
    { return &PieceAt(InModel, "Body/Scarf")->Holder->Find<ShapeGroup>()->Pieces(); };
    Model& Blue = MakeModel(0);
    Model& AlsoBlue = MakeModel(0);
    Model& Higher = MakeModel(2);
    for (Model* M : {&Blue, &AlsoBlue, &Higher})
        M->SetAccent(Rgba(0.34f, 0.66f, 0.96f));
    EXPECT_EQ(ScarfList(Blue), ScarfList(AlsoBlue)) << "one copy of the pieces for both";
    EXPECT_NE(ScarfList(Blue), ScarfList(Higher)) << "the cape hangs on the same bone at level 2";

    AlsoBlue.SetAccent(Rgba(0.91f, 0.27f, 0.24f));
    EXPECT_NE(ScarfList(Blue), ScarfList(AlsoBlue));
    EXPECT_EQ(PieceAt(Blue, "Body/Scarf")->Drawn.Color.ToHex(), "#57A8F5") << "the other's recolour left it alone";
    EXPECT_EQ(PieceAt(AlsoBlue, "Body/Scarf")->Drawn.Color.ToHex(), "#E8453D");
    AlsoBlue.SetAccent(Rgba(0.34f, 0.66f, 0.96f));
    // Sharing depends on what a model now looks like and not on its history, so returning to the
    // old accent finds the copy that Blue still uses.
    EXPECT_EQ(ScarfList(Blue), ScarfList(AlsoBlue)) << "back to the same pieces, back to the same copy";
    EXPECT_EQ(PiecesOf(Blue), PiecesOf(AlsoBlue));
}

TEST_F(ModelTest, AnAnimatorOnTheModelKeepsItsBonesAndTheirRestThroughALevelChange)
{
    std::vector<std::string> Problems;
    // Wave turns only the head and Still scales only the arm. Once Still plays, nothing drives the
    // head, so where it stands shows which rest pose the animator remembers. A duration of 0 makes
    // the change complete within one step.
    const std::optional<AnimatorController> Wave = AnimatorController::Parse(R"({
      "Parameters": [ { "Name": "Stop", "Type": "Trigger" } ],
      "States": [ { "Name": "Wave", "Clip": "Wave" }, { "Name": "Still", "Clip": "Still" } ],
      "Transitions": [ { "To": "Still", "Conditions": [ { "Parameter": "Stop" } ], "Duration": 0 } ],
      "Clips": [
        { "Name": "Wave", "Length": 1, "Tracks": [
          { "Target": "Head", "Property": "Rotation", "Keys": [ { "Time": 0, "Value": [0, 0, 30] } ] } ] },
        { "Name": "Still", "Length": 1, "Tracks": [
          { "Target": "ArmR", "Property": "Scale", "Keys": [ { "Time": 0, "Value": [3, 3, 3] } ] } ] } ] })",
                                                                             "wave.json", Problems);
    ASSERT_TRUE(Wave) << Problems.front();
    Model& Bear = MakeModel(0);
    Animator& Moves = Bear.Owner().Add<Animator>();
    Moves.SetController(std::make_shared<AnimatorController>(*Wave));
    TheWorld.Step(1.0f / 60);
    // The key is 30 degrees, about 0.524 radians, just over the limit.
    EXPECT_GT(std::abs(glm::eulerAngles(Bear.Bone("Head")->LocalRotation).z), 0.5f);

    // The level changes while the head is still turned. Had the rebuild taken the current pose as
    // the rest, the head would stay at 30 degrees.
    Bear.SetLevel(2);
    Moves.SetTrigger("Stop");
    TheWorld.Step(1.0f / 60);
    EXPECT_EQ(Bear.Bone("ArmR")->LocalScale, glm::vec3(3.0f));
    const glm::quat HeadRest(1.0f, 0.0f, 0.0f, 0.0f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A head left
    // at 30 degrees would give cos 15°, about 0.966.
    EXPECT_NEAR(std::abs(glm::dot(Bear.Bone("Head")->LocalRotation, HeadRest)), 1.0f, 1e-6f)
        << "the head goes back to its rest, not to the pose it had when the pieces were rebuilt";
    EXPECT_TRUE(Errors.empty());
}

TEST_F(ModelTest, BrokenRigsAreReportedWithTheFileAndThePathAndBuildNothing)
{
    struct Case
    {
        const char* Text;
        const char* Error;
    };
    // Each message names the file, then the path of the faulty value within the JSON, then the
    // problem. Only the first problem found is compared, so a case may report more.
    const Case Cases[] = {
        {R"({"Bones":[{"Name":"Head","Parent":"Body"},{"Name":"Body"}]})",
         "bad.json: /Bones/0: the parent \"Body\" is no bone listed before this one"},
        {R"({"Pieces":[{"Bone":"Tail","Shape":"Cone"}]})", "bad.json: /Pieces/0: no bone named \"Tail\""},
        {R"({"Pieces":[{"Shape":"Pyramid"}]})",
         "bad.json: /Pieces/0/Shape: unknown name \"Pyramid\", expected one of Box, Sphere, Cylinder, Cone, Disc, "
         "Quad, BlobShadow"},
        {R"({"Pieces":[{"Colour":"#FFFFFF"}]})", "bad.json: /Pieces/0/Colour: unknown field"},
        {R"({"Pieces":[{"Color":"#FFFFF"}]})",
         "bad.json: /Pieces/0/Color: expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"Gear":[{"Item":"Crown"}]})", "bad.json: /Gear/0: gear needs the rig's GearSet"},
    };
    for (const Case& C : Cases)
    {
        std::vector<std::string> Found;
        EXPECT_FALSE(ModelRig::Parse(C.Text, "bad.json", Found)) << C.Text;
        ASSERT_FALSE(Found.empty()) << C.Text;
        EXPECT_EQ(Found.front(), C.Error);
    }

    // Replaces the fixture's reader and answers every address with case 1, the piece on a missing
    // bone. The message expected below belongs to that case, so the order of the table matters.
    ContentCache<ModelRig>::Of(TheWorld).SetReader([&](const std::string&) { return std::string(Cases[1].Text); });
    const Model& Broken = MakeModel(0, "bad.json");
    EXPECT_TRUE(Broken.Pieces().empty());
    // Not even the bones are made from a rig that fails to parse.
    EXPECT_TRUE(Broken.Owner().Children().empty());
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_EQ(Errors[0], "bad.json: /Pieces/0: no bone named \"Tail\"");
}

TEST_F(ModelTest, GearMissingFromTheSetIsReportedAndTheRestIsBuilt)
{
    ModelRig Rig;
    Rig.GearSet = "TestGear.json";
    Rig.Bones.emplace_back().Name = "Body";
    ModelPiece& Belly = Rig.Pieces.emplace_back();
    Belly.Name = "Belly";
    Belly.Bone = "Body";
    GearUse& Crown = Rig.Gear.emplace_back();
    Crown.Item = "Crown";
    Crown.Bone = "Body";
    // A rig added under a name needs no file, but its gear set is still read from the test data.
    // It has to be added before the model asks for it.
    ContentCache<ModelRig>::Of(TheWorld).Add("crowned", Rig);
    const Model& Bear = MakeModel(0, "crowned");
    ASSERT_EQ(Bear.Pieces().size(), 1u);
    // A missing item costs one error and its own pieces only, unlike a fault in the rig's text,
    // which leaves the model empty.
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("hangs \"Crown\""), std::string::npos) << Errors[0];
}

} // namespace
