/*
 * Turns a rig into bone objects and ShapeGroups. Rebuild loads the rig, then makes bones, pieces
 * and shadow in that order; SetLevel redoes only the pieces, and SetAccent only their colours.
 * Pieces are gathered in lists parallel to Groups and handed over by Hand, while Built remembers
 * the group, index and source of each. A group's index is its bone's index, and Bones.size()
 * stands for the model's own object. Built points into the loaded rig and gear set, so it is
 * emptied before either is replaced.
 */
#include "engine/visual/Model.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/visual/BlobShadow.h"
#include "engine/visual/ContentCache.h"
#include "engine/visual/VisualJson.h"

namespace Engine
{
namespace
{
std::string_view ShapeName(EShape InShape)
{
    // Indexed by the enum's value, so the names must stand in the enum's order.
    return EnumNames(InShape)[static_cast<std::size_t>(InShape)];
}
} // namespace

void Model::Describe(Fields<Model>& InFields)
{
    InFields.Add("Rig", &Model::Rig).Add("Level", &Model::Level).Add("Accent", &Model::Accent);
}

void Model::OnCreate()
{
    EnsureBuilt();
}

void Model::EnsureBuilt()
{
    if (!bBuilt)
        Rebuild();
}

void Model::Rebuild()
{
    // Set even if the rig then fails to load, so EnsureBuilt does not try again; a later SetLevel
    // to another level does.
    bBuilt = true;
    // Before the bones go and Loaded changes: the model's own group outlives the bones and would
    // keep its old pieces, and Built points into the old rig.
    ClearPieces();
    DiscardBones();
    Loaded = ContentCache<ModelRig>::Of(GetWorld()).Find(Rig);
    if (!Loaded)
    {
        Log::Error(fmt::format("Unable to build the model: no rig at \"{}\"", Rig), &Owner());
        TellAnimator();
        return;
    }
    BuildBones(*Loaded);
    BuildPieces(*Loaded);
    ShowShadow(*Loaded);
    TellAnimator();
}

void Model::SetLevel(int InLevel)
{
    if (InLevel == Level && bBuilt)
        return;
    Level = InLevel;
    // Without a rig there are no bones to keep, so the whole build is tried, at the new level.
    if (!bBuilt || !Loaded)
    {
        Rebuild();
        return;
    }
    ClearPieces();
    BuildPieces(*Loaded);
}

void Model::SetAccent(std::optional<Rgba> InAccent)
{
    Accent = InAccent;
    // Only groups with accent pieces get a list here; the others stay empty and Hand leaves them
    // alone. Before the build nothing is recoloured, and AddPiece picks up Accent later.
    GroupPieces Recoloured(Groups.size());
    for (const Hung& H : Built)
        if (const ShapeGroup* Group = Groups[H.Group].Get(); Group && H.AccentOwnColor)
        {
            ShapeGroup::PieceList& Pieces = Recoloured[H.Group];
            // The first accent piece of a group copies all of its pieces, since SetPieces replaces
            // the whole list.
            if (Pieces.empty())
                Pieces = Group->Pieces();
            Pieces[H.Index].Color = Accent.value_or(*H.AccentOwnColor);
        }
    Hand(Recoloured);
}

Object* Model::Bone(std::string_view InName) const
{
    if (!Loaded)
        return nullptr;
    const auto Index = Loaded->FindBone(InName);
    // Null as well when the bone's object has been destroyed.
    return Index && *Index < Bones.size() ? Bones[*Index].Get() : nullptr;
}

std::vector<Model::BuiltPiece> Model::Pieces() const
{
    std::vector<BuiltPiece> Found;
    for (const Hung& H : Built)
        if (const ShapeGroup* Group = Groups[H.Group].Get())
            Found.push_back({PathOf(H), &Group->Owner(), Group->Pieces()[H.Index]});
    return Found;
}

std::string Model::PathOf(const Hung& InPiece) const
{
    // From the piece up to the model: its name, its gear item, its bones.
    std::vector<std::string_view> Names;
    Names.push_back(InPiece.Source->Name.empty() ? ShapeName(InPiece.Source->Shape)
                                                 : std::string_view(InPiece.Source->Name));
    if (InPiece.Gear)
        Names.emplace_back(InPiece.Gear->Item);
    std::optional<std::size_t> Bone;
    if (InPiece.Group < Bones.size())
        Bone = InPiece.Group;
    // Climbs to the root, whose empty parent name matches no bone. ModelRig::Parse demands that
    // parents come first, so the index falls at each step and the climb ends.
    for (; Bone; Bone = Loaded->FindBone(Loaded->Bones[*Bone].Parent))
        Names.emplace_back(Loaded->Bones[*Bone].Name);
    std::string Path;
    for (auto Name = Names.rbegin(); Name != Names.rend(); ++Name)
        Path.append(Path.empty() ? "" : "/").append(*Name);
    return Path;
}

void Model::BuildBones(const ModelRig& InRig)
{
    for (const ModelBone& B : InRig.Bones)
    {
        // Bones holds only those made so far, so a parent must be listed earlier. For the third
        // bone, a parent at 0 gives 0; no parent gives 2, which HolderOf turns into the model's
        // own object.
        const std::size_t Parent = GroupFor(InRig, B.Parent);
        Object& Made = GetWorld().Create(B.Name, &HolderOf(Parent));
        Made.Layer = Owner().Layer;
        Made.LocalPosition = B.Position;
        Made.LocalRotation = EulerDegrees(B.Rotation);
        Made.LocalScale = B.Scale;
        Bones.emplace_back(Made);
    }
    const Ref<ShapeGroup> Own = Groups.empty() ? Ref<ShapeGroup>() : Groups.back();
    // Three bones make four groups, with the model's own moved from the only place to index 3.
    Groups.assign(Bones.size() + 1, {});
    Groups.back() = Own;
}

std::size_t Model::GroupFor(const ModelRig& InRig, const std::string& InBone) const
{
    const auto Index = InBone.empty() ? std::nullopt : InRig.FindBone(InBone);
    // A name that is empty or unknown, or whose object is gone, falls back to the model's own
    // group.
    return Index && *Index < Bones.size() && Bones[*Index].Get() ? *Index : Bones.size();
}

Object& Model::HolderOf(std::size_t InGroup) const
{
    Object* Bone = InGroup < Bones.size() ? Bones[InGroup].Get() : nullptr;
    return Bone ? *Bone : Owner();
}

void Model::BuildPieces(const ModelRig& InRig)
{
    GroupPieces Pieces(Groups.size());
    for (const ModelPiece& P : InRig.Pieces)
        if (P.ShowsAt(Level))
            AddPiece(Pieces, GroupFor(InRig, P.Bone), P.Matrix(), P, P.Color, nullptr);
    if (!InRig.Gear.empty())
    {
        // May free the previous gear set, which is why callers clear Built first.
        LoadedGear = ContentCache<GearSet>::Of(GetWorld()).Find(InRig.GearSet);
        if (!LoadedGear)
            Log::Error(fmt::format("Unable to hang the gear of \"{}\": no gear set at \"{}\"", Rig, InRig.GearSet),
                       &Owner());
        else
            for (const GearUse& Use : InRig.Gear)
                if (Use.ShowsAt(Level))
                    HangGear(Pieces, InRig, Use, *LoadedGear);
    }
    Hand(Pieces);
}

void Model::Hand(GroupPieces& InPieces)
{
    // An empty list is skipped, not handed over: ClearPieces has already emptied the groups before
    // a build, and SetAccent means to leave them as they are.
    for (std::size_t G = 0; G < InPieces.size(); ++G)
        if (ShapeGroup* Group = Groups[G].Get(); Group && !InPieces[G].empty())
            Group->SetPieces(std::move(InPieces[G]));
}

void Model::HangGear(GroupPieces& OutPieces, const ModelRig& InRig, const GearUse& InUse, const GearSet& InGear)
{
    const GearItem* Item = InGear.Items.Find(InUse.Item);
    if (!Item)
    {
        Log::Error(
            fmt::format("The rig \"{}\" hangs \"{}\", which its gear set \"{}\" lacks", Rig, InUse.Item, InRig.GearSet),
            &Owner());
        return;
    }
    const std::size_t Group = GroupFor(InRig, InUse.Bone);
    // Applied after the piece's own placement, so the item moves as one. The bone and level range
    // come from the use, not from the item's pieces.
    const glm::mat4 ItemPlace = InUse.Matrix();
    for (const ModelPiece& P : Item->Pieces)
    {
        // Colours are matched by piece name, so pieces of an item that share a name are recoloured
        // together.
        const Rgba* Recolored = InUse.Colors.Find(P.Name);
        AddPiece(OutPieces, Group, ItemPlace * P.Matrix(), P, Recolored ? *Recolored : P.Color, &InUse);
    }
}

void Model::AddPiece(GroupPieces& OutPieces, std::size_t InGroup, const glm::mat4& InLocal, const ModelPiece& InPiece,
                     const Rgba& InColor, const GearUse* InGear)
{
    if (!Groups[InGroup])
        Groups[InGroup] = &HolderOf(InGroup).Add<ShapeGroup>();
    ShapeGroup::PieceList& Pieces = OutPieces[InGroup];
    ShapeGroup::Piece& Drawn = Pieces.emplace_back();
    // Drops the bottom row, which is 0, 0, 0, 1 for a placement.
    Drawn.Local = glm::mat4x3(InLocal);
    Drawn.Kind = InPiece.Shape;
    Drawn.Color = InPiece.bAccent && Accent ? *Accent : InColor;
    Drawn.Surface = InPiece.Surface;
    Drawn.Bevel = InPiece.Bevel;
    Hung& Kept = Built.emplace_back();
    Kept.Source = &InPiece;
    Kept.Gear = InGear;
    Kept.Group = InGroup;
    // The place in the list that Hand passes on; SetAccent and Pieces look the piece up by it, so
    // the group must keep this order.
    Kept.Index = Pieces.size() - 1;
    if (InPiece.bAccent)
        Kept.AccentOwnColor = InColor;
}

void Model::ClearPieces()
{
    // The groups themselves stay on their objects, to be filled again at the next level.
    for (const Ref<ShapeGroup>& G : Groups)
        if (ShapeGroup* Group = G.Get())
            Group->SetPieces({});
    Built.clear();
}

void Model::ShowShadow(const ModelRig& InRig)
{
    if (InRig.Shadow <= 0.0f)
    {
        if (BlobShadow* Old = Shadow.Get())
            Old->Destroy();
        Shadow = {};
        return;
    }
    BlobShadow* Drawn = Shadow.Get();
    if (!Drawn)
    {
        Drawn = &Owner().Add<BlobShadow>();
        Shadow = Drawn;
    }
    Drawn->Radius = InRig.Shadow;
}

void Model::TellAnimator()
{
    if (Animator* Animation = Owner().Find<Animator>())
        Animation->Rebind();
}

void Model::DiscardBones()
{
    // Out of the tree at once, so that nothing finds them by name before they are gone at the end of the frame.
    for (const Ref<Object>& O : Bones)
        if (Object* Gone = O.Get())
        {
            Gone->SetActive(false);
            Gone->SetParent(nullptr, false);
            Gone->Destroy();
        }
    Bones.clear();
    // The model's own group stays; the bones' go with them.
    const Ref<ShapeGroup> Own = Groups.empty() ? Ref<ShapeGroup>() : Groups.back();
    // With no bones, index 0 equals Bones.size(), so the model's own group is still the last.
    Groups.assign(1, Own);
}

} // namespace Engine
