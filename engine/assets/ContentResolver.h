#pragma once
// How the files of engine/assets find what content names: templates by address, objects by path.

#include "engine/core/JsonFields.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Template;

namespace Detail
{

/// Loads the template at an address that a content file names; a failure is reported through InReader, at the
/// path where the address stands.
using TemplateSource =
    std::function<std::shared_ptr<const Template>(const std::string& InAddress, JsonReader& InReader)>;

/// Resolves the references in the fields that one template file gives: object paths from the object that stands
/// for that file's root (none: the scene being built, whose top-level objects are InTops), and template addresses.
class ContentResolver final : public ReferenceResolver
{
public:
    ContentResolver(Object* InRoot, const std::vector<Object*>& InTops, const TemplateSource& InSource)
        : Root(InRoot), Tops(InTops), Source(InSource)
    {
    }

    Object* ResolveObject(std::string_view InPath) override
    {
        if (Root)
            return Root->Find(InPath);
        const std::size_t Slash = InPath.find('/');
        for (Object* Top : Tops)
            if (Top->Name() == InPath.substr(0, Slash))
                return Slash == std::string_view::npos ? Top : Top->Find(InPath.substr(Slash + 1));
        return nullptr;
    }
    std::shared_ptr<const Template> ResolveTemplate(const std::string& InAddress, JsonReader& InReader)
    {
        return Source(InAddress, InReader);
    }

private:
    Object* Root;
    const std::vector<Object*>& Tops;
    const TemplateSource& Source;
};

} // namespace Detail
} // namespace Engine
