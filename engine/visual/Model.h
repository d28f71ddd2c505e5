#pragma once
// Builds a model's objects from its rig at a level: an object per bone (named as the bone, so that animators
// find it), each drawing the pieces that hang on it and show at the level with one ShapeGroup; the model's own
// object draws the pieces that hang on no bone. A gear item's pieces hang on its bone, placed through the
// item's placement. The rig's shadow becomes a BlobShadow on the model's own object. Built objects take the
// model's layer.
// - The objects exist from the model's creation on, or earlier from EnsureBuilt.
// - SetLevel rebuilds the pieces and keeps the bones; an animator on the model's object is told to find its
//   objects again whenever they change.
// - A rig that cannot be loaded is logged and leaves the model empty.

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/visual/ModelRig.h"
#include "engine/visual/Rgba.h"
#include "engine/visual/ShapeGroup.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Object;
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

    /// A piece built for the current level, as it is drawn.
    struct BuiltPiece
    {
        /// Where it hangs under the model: its bone's path, then, for gear, the item's name, then its own
        /// name, as "Body/ArmR/Sword/Blade".
        std::string Path;
        /// The object it is drawn at: its bone, or the model's own.
        const Object* Holder = nullptr;
        ShapeGroup::Piece Drawn;
    };

    /// The object of a bone, or null.
    Object* Bone(std::string_view InName) const;
    /// The pieces built for the current level, gear included.
    std::vector<BuiltPiece> Pieces() const;

protected:
    void OnCreate() override;

private:
    /// Where a built piece is drawn, and what it was built from.
    struct Hung
    {
        std::size_t Group = 0;
        std::size_t Index = 0;
        const ModelPiece* Source = nullptr;
        /// The gear it belongs to, or null.
        const GearUse* Gear = nullptr;
        /// For a piece that takes the accent: its own colour, shown when there is none.
        std::optional<Rgba> AccentOwnColor;
    };

    /// Pieces being built, by group.
    using GroupPieces = std::vector<ShapeGroup::PieceList>;

    void BuildBones(const ModelRig& InRig);
    void BuildPieces(const ModelRig& InRig);
    /// Gives each group the pieces built for it in InPieces.
    void Hand(GroupPieces& InPieces);
    void HangGear(GroupPieces& OutPieces, const ModelRig& InRig, const GearUse& InUse, const GearSet& InGear);
    void AddPiece(GroupPieces& OutPieces, std::size_t InGroup, const glm::mat4& InLocal, const ModelPiece& InPiece,
                  const Rgba& InColor, const GearUse* InGear);
    std::string PathOf(const Hung& InPiece) const;
    /// The group of the bone of that name: its place among the bones, or after them for the model's own.
    std::size_t GroupFor(const ModelRig& InRig, const std::string& InBone) const;
    Object& HolderOf(std::size_t InGroup) const;
    void ClearPieces();
    void ShowShadow(const ModelRig& InRig);
    void TellAnimator();
    void DiscardBones();

    std::shared_ptr<const ModelRig> Loaded;
    /// Held, as the rig is, for as long as pieces are built from it.
    std::shared_ptr<const GearSet> LoadedGear;
    std::vector<Ref<Object>> Bones;
    /// By bone, then the model's own last; made when a piece first hangs there.
    std::vector<Ref<ShapeGroup>> Groups;
    std::vector<Hung> Built;
    Ref<BlobShadow> Shadow;
    bool bBuilt = false;
};

} // namespace Engine
