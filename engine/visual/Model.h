#pragma once
// Builds a model's objects from its rig at a level: an object per bone (named as the bone, so that animators
// find it), and under each bone an object per piece that shows at the level, with its Shape. Gear hangs as
// an object named after the item, holding the item's pieces. The rig's shadow becomes a BlobShadow on the
// model's own object. Built objects take the model's layer.
// - The objects exist from the model's creation on, or earlier from EnsureBuilt.
// - SetLevel rebuilds the pieces and keeps the bones; an animator on the model's object is told to find its
//   objects again whenever they change.
// - A rig that cannot be loaded is logged and leaves the model empty.

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/visual/ModelRig.h"
#include "engine/visual/Rgba.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Object;
class Shape;
class BlobShadow;

class Model : public Component
{
public:
    /// The rig's address.
    std::string Rig;
    int Level = 0;
    /// The colour of the rig's accent pieces (the side the toy fights for); none: their own.
    std::optional<Rgba> Accent;

    static void Describe(Fields<Model>& InFields);

    /// Builds the objects now, unless they are built.
    void EnsureBuilt();
    void SetLevel(int InLevel);
    void SetAccent(std::optional<Rgba> InAccent);
    /// Builds everything again, from the rig at its address now.
    void Rebuild();

    /// The object of a bone, or null.
    Object* Bone(std::string_view InName) const;
    /// The pieces built for the current level, gear included.
    std::vector<Shape*> Pieces() const;

protected:
    void OnCreate() override;

private:
    void BuildBones(const ModelRig& InRig);
    void BuildPieces(const ModelRig& InRig);
    void HangGear(const ModelRig& InRig, const GearUse& InUse, const GearSet& InGear);
    Object& AddPiece(Object& InParent, const ModelPiece& InPiece, const Rgba& InColor);
    Object& ParentFor(const ModelRig& InRig, const std::string& InBone);
    void ShowShadow(const ModelRig& InRig);
    void TellAnimator();
    static void Discard(std::vector<Ref<Object>>& InOutObjects);

    std::shared_ptr<const ModelRig> Loaded;
    std::vector<Ref<Object>> Bones;
    std::vector<Ref<Object>> Hung;
    std::vector<Ref<Shape>> Shapes;
    std::vector<Ref<Shape>> AccentShapes;
    std::vector<Rgba> AccentOwnColors;
    Ref<BlobShadow> Shadow;
    bool bBuilt = false;
};

} // namespace Engine
