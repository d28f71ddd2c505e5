/*
 * Checks that visual and animation components can be made from a type name and JSON fields, and
 * written back. ReadComponent finds the registered type, attaches a new component to its owner and
 * fills it through a JsonReader, which gathers errors under the file name it was given. The types
 * have to be registered before the first lookup.
 */
#include "engine/visual/VisualTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "engine/visual/Model.h"
#include "engine/visual/ParticleEmitter.h"
#include "engine/visual/Shape.h"
#include "engine/visual/Sprite.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

// The result is typed as the base class; callers cast it down, which is valid as long as the cast
// matches the name in InType.
Component& ReadComponent(Object& InOwner, std::string_view InType, const char* InFields, JsonReader& InReader)
{
    const ComponentType* Type = ComponentTypes::Find(InType);
    EXPECT_NE(Type, nullptr) << InType;
    Component& Made = InOwner.Attach(Type->Make());
    Type->Read(Made, Json::parse(InFields), InReader);
    return Made;
}

TEST(VisualTypesTest, ContentNamesTheComponentsAndTheirFieldsByName)
{
    RegisterVisualTypes();
    RegisterAnimationTypes();
    World TheWorld;
    Object& Holder = TheWorld.Create("Holder");
    Holder.SetActive(false);
    JsonReader Reader("toy.json", true);

    auto& Box = static_cast<Shape&>(
        ReadComponent(Holder, "Shape", R"({"Kind":"Cone","Color":"#56A8F5","Surface":"Plush","Bevel":0.2})", Reader));
    auto& Mark = static_cast<Sprite&>(ReadComponent(Holder, "Sprite", R"({"Facing":"Flat","Size":[2,1]})", Reader));
    auto& Puff = static_cast<ParticleEmitter&>(
        ReadComponent(Holder, "ParticleEmitter", R"({"Look":"Shape","Shape":"Box","EndColor":[1,1,1,0]})", Reader));
    auto& Look =
        static_cast<Model&>(ReadComponent(Holder, "Model", R"({"Rig":"Bear","Level":3,"Accent":null})", Reader));
    auto& Moves = static_cast<Animator&>(ReadComponent(Holder, "Animator", R"({"Controller":"Toy"})", Reader));
    // All five reads share this reader, so one check covers them, and it stops the test before
    // fields of a failed read are compared.
    ASSERT_TRUE(Reader.Ok()) << Reader.FirstError();

    EXPECT_EQ(Box.Kind, EShape::Cone);
    EXPECT_EQ(Box.Color.ToHex(), "#56A8F5");
    EXPECT_EQ(Box.Surface, ESurface::Plush);
    EXPECT_FLOAT_EQ(Box.Bevel, 0.2f);
    EXPECT_EQ(Mark.Facing, EFacing::Flat);
    EXPECT_EQ(Mark.Size, glm::vec2(2.0f, 1.0f));
    EXPECT_EQ(Puff.Look, EParticleLook::Shape);
    EXPECT_EQ(Puff.Shape, EShape::Box);
    // The fourth number of a colour array is its alpha and lands in w.
    EXPECT_EQ(Puff.EndColor.w, 0.0f);
    EXPECT_EQ(Look.Rig, "Bear");
    EXPECT_EQ(Look.Level, 3);
    // A JSON null leaves the accent unset and is not an error.
    EXPECT_FALSE(Look.Accent);
    EXPECT_EQ(Moves.Controller, "Toy");

    Json Written;
    ComponentTypes::Of(Box)->Write(Box, Written);
    // The text pins the order of keys as well as their values: Kind was read first but is written
    // third. Bevel has to come out as 0.2 and not as the longer decimal of the float widened to
    // double.
    EXPECT_EQ(Written.dump(), R"({"Color":"#56A8F5","Surface":"Plush","Kind":"Cone","Bevel":0.2})");

    JsonReader Strict("toy.json", true);
    ReadComponent(Holder, "Sprite", R"({"Facing":"Sideways"})", Strict);
    // The message joins the file, the path of the field, the rejected name and the accepted names,
    // so a new EFacing name changes this text.
    EXPECT_EQ(Strict.FirstError(), "toy.json: /Facing: unknown name \"Sideways\", expected one of Camera, Flat");
}

} // namespace
