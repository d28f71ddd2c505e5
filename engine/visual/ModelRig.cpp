/*
 * Describes rigs and gear sets to the content reader, and turns their placements into matrices.
 * ModelRig::Parse first reads the fields, then has CheckNames verify that bones, parents and gear
 * refer to each other properly. Model relies on those rules when it builds bones in list order and
 * climbs from a bone to its root.
 */
#include "engine/visual/ModelRig.h"

#include "engine/scene/Object.h"
#include "engine/visual/VisualJson.h"

namespace Engine
{

glm::quat EulerDegrees(const glm::vec3& InDegrees)
{
    const glm::vec3 R = glm::radians(InDegrees);
    // Quaternions apply from the right: x first, then y, then z, about fixed axes. With (90, 0,
    // 90), +y turns to +z about x and then stays there; the reverse order would take it to -x.
    return glm::angleAxis(R.z, glm::vec3(0.0f, 0.0f, 1.0f)) * glm::angleAxis(R.y, glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(R.x, glm::vec3(1.0f, 0.0f, 0.0f));
}

void ModelPlacement::Describe(Fields<ModelPlacement>& InFields)
{
    InFields.Add("Position", &ModelPlacement::Position)
        .Add("Rotation", &ModelPlacement::Rotation)
        .Add("Scale", &ModelPlacement::Scale);
}

glm::mat4 ModelPlacement::Matrix() const
{
    // Rotation is kept in degrees, as content writes it, and converted on each call.
    return PlacementMatrix(Position, EulerDegrees(Rotation), Scale);
}

void LevelRange::Describe(Fields<LevelRange>& InFields)
{
    InFields.Add("FromLevel", &LevelRange::FromLevel).Add("ToLevel", &LevelRange::ToLevel);
}

void ModelBone::Describe(Fields<ModelBone>& InFields)
{
    InFields.Add("Name", &ModelBone::Name).Add("Parent", &ModelBone::Parent).Inherit<ModelPlacement>();
}

void ModelPiece::Describe(Fields<ModelPiece>& InFields)
{
    InFields.Add("Name", &ModelPiece::Name)
        .Add("Bone", &ModelPiece::Bone)
        .Add("Shape", &ModelPiece::Shape)
        .Add("Color", &ModelPiece::Color)
        .Add("Surface", &ModelPiece::Surface)
        .Add("Bevel", &ModelPiece::Bevel)
        .Inherit<ModelPlacement>()
        .Inherit<LevelRange>()
        .Add("bAccent", &ModelPiece::bAccent);
}

void GearUse::Describe(Fields<GearUse>& InFields)
{
    InFields.Add("Item", &GearUse::Item)
        .Add("Bone", &GearUse::Bone)
        .Inherit<ModelPlacement>()
        .Add("Colors", &GearUse::Colors)
        .Inherit<LevelRange>();
}

void GearItem::Describe(Fields<GearItem>& InFields)
{
    InFields.Add("Pieces", &GearItem::Pieces);
}

void GearSet::Describe(Fields<GearSet>& InFields)
{
    InFields.Add("Items", &GearSet::Items);
}

std::optional<GearSet> GearSet::Parse(std::string_view InText, const std::string& InFile,
                                      std::vector<std::string>& OutErrors)
{
    return ReadContent<GearSet>(InText, InFile, OutErrors);
}

void ModelRig::Describe(Fields<ModelRig>& InFields)
{
    InFields.Add("GearSet", &ModelRig::GearSet)
        .Add("Shadow", &ModelRig::Shadow)
        .Add("Bones", &ModelRig::Bones)
        .Add("Pieces", &ModelRig::Pieces)
        .Add("Gear", &ModelRig::Gear);
}

std::optional<std::size_t> ModelRig::FindBone(std::string_view InName) const
{
    // The first match wins, which CheckNames uses to tell a repeated name from its first use.
    for (std::size_t I = 0; I < Bones.size(); ++I)
        if (Bones[I].Name == InName)
            return I;
    return std::nullopt;
}

namespace
{
/// Errors of a rig whose fields read well but whose names do not hold together.
void CheckNames(const ModelRig& InRig, const std::string& InFile, std::vector<std::string>& OutErrors)
{
    // Points at the faulty entry by list and index, as in "File: /Bones/2: message".
    const auto Fail = [&](std::string_view InWhere, std::size_t InIndex, std::string_view InMessage)
    { OutErrors.push_back(fmt::format("{}: /{}/{}: {}", InFile, InWhere, InIndex, InMessage)); };

    for (std::size_t I = 0; I < InRig.Bones.size(); ++I)
    {
        const ModelBone& Bone = InRig.Bones[I];
        // For bones "Arm", "Leg", "Arm", the search for the last finds 0, not 2, so the entry at 2
        // is reported and the first is not.
        if (Bone.Name.empty())
            Fail("Bones", I, "a bone needs a name");
        else if (InRig.FindBone(Bone.Name) != I)
            Fail("Bones", I, fmt::format("a second bone named \"{}\"", Bone.Name));
        if (Bone.Parent.empty())
            continue;
        const auto Parent = InRig.FindBone(Bone.Parent);
        // A bone that names itself fails too, as its index equals I. Parents that come strictly
        // earlier rule out cycles and let Model create each parent before its children.
        if (!Parent || *Parent >= I)
            Fail("Bones", I, fmt::format("the parent \"{}\" is no bone listed before this one", Bone.Parent));
    }
    const auto CheckBone = [&](std::string_view InWhere, std::size_t InIndex, const std::string& InBone)
    {
        // An empty name is valid and means the model's own object.
        if (!InBone.empty() && !InRig.FindBone(InBone))
            Fail(InWhere, InIndex, fmt::format("no bone named \"{}\"", InBone));
    };
    for (std::size_t I = 0; I < InRig.Pieces.size(); ++I)
        CheckBone("Pieces", I, InRig.Pieces[I].Bone);
    for (std::size_t I = 0; I < InRig.Gear.size(); ++I)
    {
        CheckBone("Gear", I, InRig.Gear[I].Bone);
        // At most one of these two errors per entry. Whether the gear set has the item is not
        // checked here, since the set is not loaded; Model::HangGear logs a missing one.
        if (InRig.Gear[I].Item.empty())
            Fail("Gear", I, "gear needs an item");
        else if (InRig.GearSet.empty())
            Fail("Gear", I, "gear needs the rig's GearSet");
    }
}
} // namespace

std::optional<ModelRig> ModelRig::Parse(std::string_view InText, const std::string& InFile,
                                        std::vector<std::string>& OutErrors)
{
    std::optional<ModelRig> Rig = ReadContent<ModelRig>(InText, InFile, OutErrors);
    if (!Rig)
        return std::nullopt;
    // The list may already hold errors from the caller, so only growth counts: with 2 before and 2
    // after, the rig is good; with 3 after, it is refused.
    const std::size_t Before = OutErrors.size();
    CheckNames(*Rig, InFile, OutErrors);
    if (OutErrors.size() != Before)
        return std::nullopt;
    return Rig;
}

} // namespace Engine
