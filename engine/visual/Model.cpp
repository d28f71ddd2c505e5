#include "engine/visual/Model.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/visual/BlobShadow.h"
#include "engine/visual/ContentCache.h"
#include "engine/visual/Shape.h"
#include "engine/visual/VisualJson.h"

namespace Engine
{
namespace
{
std::string_view ShapeName(EShape InShape)
{
    return EnumNames(InShape)[static_cast<std::size_t>(InShape)];
}

void Place(Object& OutObject, const ModelPlacement& InPlacement)
{
    OutObject.LocalPosition = InPlacement.Position;
    OutObject.LocalRotation = EulerDegrees(InPlacement.Rotation);
    OutObject.LocalScale = InPlacement.Scale;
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
    bBuilt = true;
    Discard(Hung);
    Discard(Bones);
    Shapes.clear();
    AccentShapes.clear();
    AccentOwnColors.clear();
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
    if (!bBuilt || !Loaded)
    {
        Rebuild();
        return;
    }
    Discard(Hung);
    Shapes.clear();
    AccentShapes.clear();
    AccentOwnColors.clear();
    BuildPieces(*Loaded);
    TellAnimator();
}

void Model::SetAccent(std::optional<Rgba> InAccent)
{
    Accent = InAccent;
    for (std::size_t I = 0; I < AccentShapes.size(); ++I)
        if (Shape* S = AccentShapes[I].Get())
            S->Color = Accent.value_or(AccentOwnColors[I]);
}

Object* Model::Bone(std::string_view InName) const
{
    if (!Loaded)
        return nullptr;
    const auto Index = Loaded->FindBone(InName);
    return Index && *Index < Bones.size() ? Bones[*Index].Get() : nullptr;
}

std::vector<Shape*> Model::Pieces() const
{
    std::vector<Shape*> Found;
    for (const Ref<Shape>& S : Shapes)
        if (Shape* Live = S.Get())
            Found.push_back(Live);
    return Found;
}

void Model::BuildBones(const ModelRig& InRig)
{
    for (const ModelBone& B : InRig.Bones)
    {
        Object& Parent = ParentFor(InRig, B.Parent);
        Object& Made = GetWorld().Create(B.Name, &Parent);
        Made.Layer = Owner().Layer;
        Place(Made, B);
        Bones.emplace_back(Made);
    }
}

Object& Model::ParentFor(const ModelRig& InRig, const std::string& InBone)
{
    if (InBone.empty())
        return Owner();
    const auto Index = InRig.FindBone(InBone);
    Object* Found = Index && *Index < Bones.size() ? Bones[*Index].Get() : nullptr;
    return Found ? *Found : Owner();
}

void Model::BuildPieces(const ModelRig& InRig)
{
    for (const ModelPiece& P : InRig.Pieces)
        if (P.ShowsAt(Level))
            Hung.emplace_back(AddPiece(ParentFor(InRig, P.Bone), P, P.Color));

    if (InRig.Gear.empty())
        return;
    const std::shared_ptr<const GearSet> Gear = ContentCache<GearSet>::Of(GetWorld()).Find(InRig.GearSet);
    if (!Gear)
    {
        Log::Error(fmt::format("Unable to hang the gear of \"{}\": no gear set at \"{}\"", Rig, InRig.GearSet),
                   &Owner());
        return;
    }
    for (const GearUse& Use : InRig.Gear)
        if (Use.ShowsAt(Level))
            HangGear(InRig, Use, *Gear);
}

void Model::HangGear(const ModelRig& InRig, const GearUse& InUse, const GearSet& InGear)
{
    const GearItem* Item = InGear.Items.Find(InUse.Item);
    if (!Item)
    {
        Log::Error(
            fmt::format("The rig \"{}\" hangs \"{}\", which its gear set \"{}\" lacks", Rig, InUse.Item, InRig.GearSet),
            &Owner());
        return;
    }
    Object& Holder = GetWorld().Create(InUse.Item, &ParentFor(InRig, InUse.Bone));
    Holder.Layer = Owner().Layer;
    Place(Holder, InUse);
    Hung.emplace_back(Holder);
    for (const ModelPiece& P : Item->Pieces)
    {
        const Rgba* Recolored = InUse.Colors.Find(P.Name);
        AddPiece(Holder, P, Recolored ? *Recolored : P.Color);
    }
}

Object& Model::AddPiece(Object& InParent, const ModelPiece& InPiece, const Rgba& InColor)
{
    Object& Made =
        GetWorld().Create(InPiece.Name.empty() ? std::string(ShapeName(InPiece.Shape)) : InPiece.Name, &InParent);
    Made.Layer = Owner().Layer;
    Place(Made, InPiece);
    Shape& Drawn = Made.Add<Shape>();
    Drawn.Kind = InPiece.Shape;
    Drawn.Color = InPiece.bAccent && Accent ? *Accent : InColor;
    Drawn.Surface = InPiece.Surface;
    Drawn.Bevel = InPiece.Bevel;
    Shapes.emplace_back(Drawn);
    if (InPiece.bAccent)
    {
        AccentShapes.emplace_back(Drawn);
        AccentOwnColors.push_back(InColor);
    }
    return Made;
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

void Model::Discard(std::vector<Ref<Object>>& InOutObjects)
{
    // Out of the tree at once, so that nothing finds them by name before they are gone at the end of the frame.
    for (const Ref<Object>& O : InOutObjects)
        if (Object* Gone = O.Get())
        {
            Gone->SetActive(false);
            Gone->SetParent(nullptr, false);
            Gone->Destroy();
        }
    InOutObjects.clear();
}

} // namespace Engine
