/*
 * Answers questions about a loaded template from its root node alone, without building any object.
 */
#include "engine/assets/Template.h"

#include "engine/assets/TemplateNode.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine
{

Template::Template(std::string InAddress, std::unique_ptr<Detail::TemplateNode> InRoot)
    : TemplateAddress(std::move(InAddress)), RootNode(std::move(InRoot))
{
}

// Defined here because unique_ptr needs the complete TemplateNode to delete it.
Template::~Template() = default;

const std::string& Template::Name() const
{
    return RootNode->Name;
}

bool Template::IsActive() const
{
    return RootNode->bActive;
}

bool Template::RootHas(const std::type_info& InType) const
{
    // The comparison is exact: asking for a component's base class finds nothing.
    for (const Detail::ComponentSpec& Entry : RootNode->Components)
        if (const ComponentType* Type = ComponentTypes::Find(Entry.Type); Type && Type->Type == std::type_index(InType))
            return true;
    return false;
}

} // namespace Engine
