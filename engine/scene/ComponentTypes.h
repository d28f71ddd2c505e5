#pragma once
// The component types that content files may name: each is registered once, by name, with its field list.
// Include this only where types are registered or read: it pulls in the whole JSON library.

#include "engine/core/JsonFields.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Engine
{

struct ComponentType
{
    std::string Name;
    std::type_index Type = typeid(void);
    std::function<std::unique_ptr<Component>()> Make;
    std::function<bool(Component&, const Json&, JsonReader&)> Read;
    std::function<void(const Component&, Json&)> Write;
};

class ComponentTypes
{
public:
    /// Registers T under InName; a type without Describe has no fields.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static void Register(std::string InName)
    {
        ComponentType Type;
        Type.Name = std::move(InName);
        Type.Type = typeid(T);
        Type.Make = [] { return std::make_unique<T>(); };
        if constexpr (Described<T>)
        {
            Type.Read = [](Component& InComponent, const Json& InJson, JsonReader& InReader)
            { return FieldsOf<T>().Read(static_cast<T&>(InComponent), InJson, InReader); };
            Type.Write = [](const Component& InComponent, Json& OutJson)
            { FieldsOf<T>().Write(static_cast<const T&>(InComponent), OutJson); };
        }
        else
        {
            Type.Read = [](Component&, const Json& InJson, JsonReader& InReader)
            {
                if (InJson.is_object() && !InJson.empty() && InReader.IsStrict())
                {
                    InReader.Error("this component has no fields");
                    return false;
                }
                return true;
            };
            Type.Write = [](const Component&, Json& OutJson) { OutJson = Json::object(); };
        }
        Add(std::move(Type));
    }

    static const ComponentType* Find(std::string_view InName);
    static const ComponentType* Of(const Component& InComponent);

private:
    static void Add(ComponentType InType);
};

} // namespace Engine
