/*
 * Keeps one list of component types, searched by name or class; the first registration of a name
 * wins.
 */
#include "engine/scene/ComponentTypes.h"

#include "engine/core/Log.h"

#include <vector>

namespace Engine
{
namespace
{
std::vector<ComponentType>& Table()
{
    static std::vector<ComponentType> Instance;
    return Instance;
}
} // namespace

void ComponentTypes::Add(ComponentType InType)
{
    for (ComponentType& Existing : Table())
        if (Existing.Name == InType.Name)
        {
            if (Existing.Type != InType.Type)
                Log::Error(fmt::format("Two component types are registered as {}", InType.Name));
            return;
        }
    // A pointer from Find or Of holds only until the next new name, since growth can move the
    // entries.
    Table().push_back(std::move(InType));
}

const ComponentType* ComponentTypes::Find(std::string_view InName)
{
    for (const ComponentType& T : Table())
        if (T.Name == InName)
            return &T;
    return nullptr;
}

const ComponentType* ComponentTypes::Of(const Component& InComponent)
{
    // The object's own class, matched exactly: a subclass of a registered type gives null unless
    // registered itself.
    const std::type_index Type = typeid(InComponent);
    for (const ComponentType& T : Table())
        if (T.Type == Type)
            return &T;
    return nullptr;
}

} // namespace Engine
