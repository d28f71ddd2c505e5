#include "engine/assets/TemplateBuilder.h"

#include "engine/assets/Template.h"
#include "engine/assets/TemplateNode.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"

namespace Engine::Detail
{
namespace
{

class Builder
{
public:
    Builder(World& InWorld, const TemplateSource& InSource) : TheWorld(InWorld), Source(InSource) {}

    /// A root is built inactive; the objects below it as their nodes say.
    Object& Node(const TemplateNode& InNode, Object* InParent, bool bRoot)
    {
        Object& Made = TheWorld.Create(InNode.Name, InParent);
        Made.SetActive(bRoot ? false : InNode.bActive);
        Made.Layer = InNode.Layer;
        Made.Tags = InNode.Tags;
        Made.LocalPosition = InNode.Position;
        Made.LocalRotation = InNode.Rotation;
        Made.LocalScale = InNode.Scale;
        for (const ComponentSpec& Entry : InNode.Components)
            AddComponent(Entry, Made);
        for (const TemplateNode& Child : InNode.Children)
            Node(Child, &Made, false);
        return Made;
    }

    /// Resolves the references of every file once the whole tree exists; false when anything was wrong.
    bool Finish(const std::vector<Object*>& InTops, std::vector<std::string>& OutErrors)
    {
        bool bOk = true;
        for (Reading& R : Readings)
        {
            ContentResolver Resolver(R.Root, InTops, Source);
            R.Reader->ResolveAll(Resolver);
            bOk &= R.Reader->Ok();
            OutErrors.insert(OutErrors.end(), R.Reader->ErrorList().begin(), R.Reader->ErrorList().end());
        }
        return bOk;
    }

private:
    /// One reader for each file and the object that stands for that file's root (none: the scene).
    struct Reading
    {
        const std::string* File;
        Object* Root;
        std::unique_ptr<JsonReader> Reader;
    };

    void AddComponent(const ComponentSpec& InSpec, Object& InOwner)
    {
        // The parser admitted only registered types, and types are never unregistered.
        const ComponentType* Type = ComponentTypes::Find(InSpec.Type);
        Component& Made = InOwner.Attach(Type->Make());
        Made.SetEnabled(InSpec.bEnabled);
        for (const FieldLayer& Layer : InSpec.Layers)
        {
            JsonReader& Reader = ReaderFor(Layer, InOwner);
            auto Scope = Reader.Enter(Layer.Path);
            Type->Read(Made, *Layer.Fields, Reader);
        }
    }

    JsonReader& ReaderFor(const FieldLayer& InLayer, Object& InOwner)
    {
        // Climbing past a top-level object reaches the scene's root, which has no object.
        Object* Root = &InOwner;
        for (int I = 0; I < InLayer.RootDepth && Root; ++I)
            Root = Root->Parent();
        for (Reading& R : Readings)
            if (R.Root == Root && *R.File == *InLayer.File)
                return *R.Reader;
        Readings.push_back({InLayer.File.get(), Root, std::make_unique<JsonReader>(*InLayer.File, true)});
        return *Readings.back().Reader;
    }

    World& TheWorld;
    const TemplateSource& Source;
    std::vector<Reading> Readings;
};

/// Takes a broken tree out of its parent's children at once, so nothing finds it while it waits for the end of
/// the frame; it was never active, so it has had no callback.
void Discard(Object& InRoot)
{
    InRoot.SetParent(nullptr, false);
    InRoot.Destroy();
}

} // namespace

Object* BuildTemplate(World& InWorld, const Template& InTemplate, Object* InParent, const TemplateSource& InSource,
                      std::vector<std::string>& OutErrors)
{
    Builder Build(InWorld, InSource);
    Object& Root = Build.Node(InTemplate.Root(), InParent, true);
    if (Build.Finish({}, OutErrors))
        return &Root;
    Discard(Root);
    return nullptr;
}

std::vector<Object*> BuildScene(World& InWorld, const Template& InScene, const TemplateSource& InSource,
                                std::vector<std::string>& OutErrors)
{
    Builder Build(InWorld, InSource);
    std::vector<Object*> Tops;
    for (const TemplateNode& Child : InScene.Root().Children)
        Tops.push_back(&Build.Node(Child, nullptr, true));
    if (Build.Finish(Tops, OutErrors))
        return Tops;
    for (Object* Top : Tops)
        Discard(*Top);
    return {};
}

} // namespace Engine::Detail
