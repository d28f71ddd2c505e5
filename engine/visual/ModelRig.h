#pragma once
// A model as data: a small tree of bones, and tinted primitives hung on them. One rig serves every level of
// a unit's look: a piece shows from FromLevel to ToLevel (both included; a ToLevel below 0 has no end), so a
// level can add a helmet, swap a wooden sword for a golden one, or change a colour. Gear (shields, helmets,
// capes, crowns, weapons) is drawn once in a shared gear set and hung on a rig's bones by name.
//
// A rig file:
//   { "GearSet": "models/Gear.json", "Shadow": 0.6,
//     "Bones":  [ { "Name": "Body", "Position": [0, 0, -0.5] }, { "Name": "Head", "Parent": "Body", ... } ],
//     "Pieces": [ { "Name": "Belly", "Bone": "Body", "Shape": "Sphere", "Color": "#B07A48",
//                   "Surface": "Plush", "Scale": [1, 0.9, 1.1], "FromLevel": 0, "ToLevel": 2 } ],
//     "Gear":   [ { "Item": "Crown", "Bone": "Head", "Position": [0, 0, -0.5], "FromLevel": 4,
//                   "Colors": { "Band": "#FFC933" } } ] }
// A gear set file: { "Items": { "Crown": { "Pieces": [ ... ] } } }.
// Positions are in the parent's units, rotations are degrees about x, then y, then z; up is -z and a model
// faces its +y. A bone's parent is a bone listed before it, or the model itself when empty.

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "engine/visual/DrawList.h"
#include "engine/visual/Rgba.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// The rotation of Euler angles in degrees: about x first, then y, then z.
glm::quat EulerDegrees(const glm::vec3& InDegrees);

/// Where a bone, a piece or a hung item stands in its parent.
struct ModelPlacement
{
    glm::vec3 Position{0.0f};
    /// Degrees.
    glm::vec3 Rotation{0.0f};
    glm::vec3 Scale{1.0f};

    static void Describe(Fields<ModelPlacement>& InFields);

    /// The placement as a matrix, built as an object builds its local matrix.
    glm::mat4 Matrix() const;
};

/// The levels a piece or a hung item shows at.
struct LevelRange
{
    int FromLevel = 0;
    /// Below 0: no end.
    int ToLevel = -1;

    static void Describe(Fields<LevelRange>& InFields);

    bool ShowsAt(int InLevel) const { return InLevel >= FromLevel && (ToLevel < 0 || InLevel <= ToLevel); }
};

struct ModelBone : ModelPlacement
{
    std::string Name;
    std::string Parent;

    static void Describe(Fields<ModelBone>& InFields);
};

struct ModelPiece : ModelPlacement, LevelRange
{
    /// The piece's object is named so; without a name, after its shape.
    std::string Name;
    /// The bone it hangs on; empty: the model itself (and, in a gear item, the point the item hangs from).
    std::string Bone;
    EShape Shape = EShape::Box;
    Rgba Color;
    ESurface Surface = ESurface::Plastic;
    float Bevel = 0.0f;
    /// Takes the model's accent colour (the side it fights for) when the model has one.
    bool bAccent = false;

    static void Describe(Fields<ModelPiece>& InFields);
};

struct GearUse : ModelPlacement, LevelRange
{
    std::string Item;
    std::string Bone;
    /// New colours for pieces of the item, by piece name: the same sword in wood, steel or gold.
    OrderedMap<std::string, Rgba> Colors;

    static void Describe(Fields<GearUse>& InFields);
};

struct GearItem
{
    std::vector<ModelPiece> Pieces;

    static void Describe(Fields<GearItem>& InFields);
};

struct GearSet
{
    OrderedMap<std::string, GearItem> Items;

    static void Describe(Fields<GearSet>& InFields);
    static std::optional<GearSet> Parse(std::string_view InText, const std::string& InFile,
                                        std::vector<std::string>& OutErrors);
};

struct ModelRig
{
    /// The address of the gear set the rig's gear comes from.
    std::string GearSet;
    /// The radius of the blob shadow under the model; 0: none.
    float Shadow = 0.0f;
    std::vector<ModelBone> Bones;
    std::vector<ModelPiece> Pieces;
    std::vector<GearUse> Gear;

    static void Describe(Fields<ModelRig>& InFields);
    /// Reads a rig and checks that its names hold together: unique bones, parents listed before their
    /// children, and pieces and gear on bones that exist.
    static std::optional<ModelRig> Parse(std::string_view InText, const std::string& InFile,
                                         std::vector<std::string>& OutErrors);

    /// The index of the bone of that name, or none.
    std::optional<std::size_t> FindBone(std::string_view InName) const;
};

} // namespace Engine
