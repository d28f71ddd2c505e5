/*
 * Turns a JSON document into a tree of nodes by laying each file's values over a copy of the
 * template it extends. MakeNode starts a node from its base and hands it to Apply, which reads the
 * known keys and recurses into the children. Component fields are not read into components here:
 * AddLayer stores them as JSON layers, base first, and trims from the earlier layers what a later
 * one replaces. Mistakes collect in one JsonReader while parsing goes on where it can, and
 * ParseTemplate returns no tree if there were any.
 */
#include "engine/assets/TemplateParser.h"

#include "engine/assets/Template.h"
#include "engine/scene/ComponentTypes.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine::Detail
{
namespace
{

/// Takes out of InBase every value that InOver gives again, so that each value is read once, from the file that
/// wins. An object in InOver changes only the members it names: of an object in the base (a record), which is
/// trimmed in turn, or of a vector in the base's array form, which is kept and read first.
void Trim(Json& InBase, const Json& InOver)
{
    // With {"Speed": 3, "Range": {"Min": 1, "Max": 5}} as the base and {"Range": {"Max": 8}} over
    // it, the base keeps Speed and Range's Min and loses only Max.
    for (auto It = InOver.begin(); It != InOver.end(); ++It)
    {
        auto Found = InBase.find(It.key());
        if (Found == InBase.end())
            continue;
        if (It->is_object() && Found->is_array())
            continue;
        if (It->is_object() && Found->is_object())
        {
            Trim(*Found, *It);
            // A record with no members left is erased as well, so a layer that is wholly replaced
            // ends up empty and AddLayer can drop it.
            if (!Found->empty())
                continue;
        }
        InBase.erase(Found);
    }
}

// The reference points into Components, so it holds only until another component is added to the
// node.
ComponentSpec& SpecFor(TemplateNode& InNode, const std::string& InType)
{
    for (ComponentSpec& Entry : InNode.Components)
        if (Entry.Type == InType)
            return Entry;
    InNode.Components.push_back({InType, true, {}});
    return InNode.Components.back();
}

/// The first of the first InInherited children that has the name InSpec gives.
TemplateNode* FindInherited(TemplateNode& InNode, std::size_t InInherited, const Json& InSpec)
{
    // An entry that is no object or has no string name matches nothing; ReadChildren then passes
    // it to MakeNode, which does the reporting.
    if (!InSpec.is_object())
        return nullptr;
    auto Name = InSpec.find("Name");
    if (Name == InSpec.end() || !Name->is_string())
        return nullptr;
    for (std::size_t I = 0; I < InInherited; ++I)
        if (InNode.Children[I].Name == Name->get_ref<const std::string&>())
            return &InNode.Children[I];
    return nullptr;
}

class Parser
{
public:
    Parser(const std::string& InFile, const TemplateSource& InLoadBase)
        : File(std::make_shared<const std::string>(InFile)), Reader(InFile, true), LoadBase(InLoadBase)
    {
    }

    /// Starts OutNode from the template InSpec extends, if any, then applies InSpec to it.
    bool MakeNode(const Json& InSpec, int InDepth, TemplateNode& OutNode)
    {
        if (!InSpec.is_object())
            return WrongType(InSpec, Reader, "an object");
        // Extends is handled before every other key, wherever it stands in the object, because
        // copying the base overwrites the whole node.
        if (auto It = InSpec.find("Extends"); It != InSpec.end())
        {
            auto Scope = Reader.Enter("Extends");
            std::string Address;
            if (!ReadJson(*It, Address, Reader))
                return false;
            if (Address.empty())
            {
                Reader.Error("expected an address");
                return false;
            }
            std::shared_ptr<const Template> Base = LoadBase(Address, Reader);
            if (!Base)
            {
                // ReadChildren skips a child that could not be made and goes on, so this flag
                // carries the failure up to Succeeded.
                bFailed = true;
                return false;
            }
            // The base root's name comes along, replacing the default name of a root and naming a
            // child that gives none. The copied layers still share their JSON with the base
            // template.
            OutNode = Base->Root();
        }
        Apply(InSpec, InDepth, OutNode);
        return true;
    }

    bool Succeeded() const { return !bFailed && Reader.Ok(); }
    const std::vector<std::string>& Errors() const { return Reader.ErrorList(); }

private:
    void Apply(const Json& InSpec, int InDepth, TemplateNode& InOutNode)
    {
        for (auto It = InSpec.begin(); It != InSpec.end(); ++It)
        {
            const std::string& Key = It.key();
            const Json& Value = It.value();
            auto Scope = Reader.Enter(Key);
            if (Key == "Extends")
                continue;
            if (Key == "Name")
                ReadJson(Value, InOutNode.Name, Reader);
            else if (Key == "Active")
                ReadJson(Value, InOutNode.bActive, Reader);
            else if (Key == "Layer")
                ReadJson(Value, InOutNode.Layer, Reader);
            else if (Key == "Tags")
                ReadJson(Value, InOutNode.Tags, Reader);
            else if (Key == "Position")
                ReadJson(Value, InOutNode.Position, Reader);
            else if (Key == "Rotation")
                ReadRotation(Value, InOutNode);
            else if (Key == "Scale")
                ReadJson(Value, InOutNode.Scale, Reader);
            else if (Key == "Components")
                ReadComponents(Value, InDepth, InOutNode);
            else if (Key == "Children")
                ReadChildren(Value, InDepth, InOutNode);
            else
                Reader.Error("unknown field");
        }
    }

    void ReadRotation(const Json& InValue, TemplateNode& InOutNode)
    {
        // Content gives Euler angles in degrees: (0, 90, 0) becomes a quaternion with w and y of
        // about 0.707. A value that cannot be read leaves the rotation as it was.
        glm::vec3 Degrees(0.0f);
        if (ReadJson(InValue, Degrees, Reader))
            InOutNode.Rotation = glm::quat(glm::radians(Degrees));
    }

    void ReadComponents(const Json& InMap, int InDepth, TemplateNode& InOutNode)
    {
        if (!InMap.is_object())
        {
            WrongType(InMap, Reader, "an object");
            return;
        }
        for (auto It = InMap.begin(); It != InMap.end(); ++It)
        {
            auto Scope = Reader.Enter(It.key());
            // TemplateBuilder uses the type it looks up without a null check, so an unregistered
            // name has to fail the parse here.
            if (!ComponentTypes::Find(It.key()))
            {
                Reader.Error("unknown component type");
                continue;
            }
            if (!It->is_object())
            {
                WrongType(*It, Reader, "an object");
                continue;
            }
            AddLayer(SpecFor(InOutNode, It.key()), *It, InDepth);
        }
    }

    void AddLayer(ComponentSpec& InOutSpec, Json InFields, int InDepth)
    {
        // Enabled is a setting of the component rather than one of its fields, so it is taken out
        // of this function's own copy. When a file leaves it out, the inherited setting stays.
        if (auto Enabled = InFields.find("Enabled"); Enabled != InFields.end())
        {
            auto Scope = Reader.Enter("Enabled");
            ReadJson(*Enabled, InOutSpec.bEnabled, Reader);
            InFields.erase(Enabled);
        }
        for (FieldLayer& Earlier : InOutSpec.Layers)
        {
            // An earlier layer's JSON may be shared with the base template, which must not change,
            // so the trimmed fields go into a new object.
            Json Trimmed = *Earlier.Fields;
            Trim(Trimmed, InFields);
            Earlier.Fields = std::make_shared<const Json>(std::move(Trimmed));
        }
        std::erase_if(InOutSpec.Layers, [](const FieldLayer& InLayer) { return InLayer.Fields->empty(); });
        // The new layer goes last, so its values are read over the earlier ones. InDepth tells the
        // builder how far to climb for references: from a component on a child at depth 1, one
        // parent up is this file's root.
        InOutSpec.Layers.push_back(
            {File, Reader.Where().substr(1), std::make_shared<const Json>(std::move(InFields)), InDepth});
    }

    void ReadChildren(const Json& InList, int InDepth, TemplateNode& InOutNode)
    {
        if (!InList.is_array())
        {
            WrongType(InList, Reader, "an array");
            return;
        }
        // Only children that came from the base are matched by name: siblings of one file may share a name.
        const std::size_t Inherited = InOutNode.Children.size();
        // If the base brought a child A and this file lists A, B and B, Inherited is 1: A is
        // changed in place and two separate children named B are added.
        for (std::size_t I = 0; I < InList.size(); ++I)
        {
            auto Scope = Reader.Enter(I);
            const Json& Entry = InList[I];
            if (TemplateNode* Match = FindInherited(InOutNode, Inherited, Entry))
            {
                if (Entry.contains("Extends"))
                {
                    auto ExtendsScope = Reader.Enter("Extends");
                    Reader.Error("an inherited child cannot extend another template");
                    continue;
                }
                // Match points into InOutNode's Children, which must not grow while Apply works on
                // it; Apply adds only to the matched child's own list.
                Apply(Entry, InDepth + 1, *Match);
                continue;
            }
            TemplateNode Child;
            if (!MakeNode(Entry, InDepth + 1, Child))
                continue;
            if (Child.Name.empty())
            {
                Reader.Error("a child needs a name");
                continue;
            }
            InOutNode.Children.push_back(std::move(Child));
        }
    }

    // Shared with every layer made here, since the layers outlive the parser.
    std::shared_ptr<const std::string> File;
    JsonReader Reader;
    const TemplateSource& LoadBase;
    bool bFailed = false;
};

} // namespace

std::unique_ptr<TemplateNode> ParseTemplate(const Json& InDocument, const std::string& InFile,
                                            const std::string& InDefaultName, const TemplateSource& InLoadBase,
                                            std::vector<std::string>& OutErrors)
{
    Parser P(InFile, InLoadBase);
    auto Root = std::make_unique<TemplateNode>();
    Root->Name = InDefaultName;
    const bool bMade = P.MakeNode(InDocument, 0, *Root);
    OutErrors.insert(OutErrors.end(), P.Errors().begin(), P.Errors().end());
    if (!bMade || !P.Succeeded())
        return nullptr;
    return Root;
}

} // namespace Engine::Detail
