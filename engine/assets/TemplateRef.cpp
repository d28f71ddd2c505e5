/*
 * Writes a template reference as its address and reads it in two steps: the address is stored at
 * once, and the template is loaded when the reader resolves its deferred references.
 */
#include "engine/assets/TemplateRef.h"

#include "engine/assets/ContentResolver.h"
#include "engine/assets/Template.h"

namespace Engine
{

void JsonCodec<TemplateRef, void>::Write(const TemplateRef& InValue, Json& OutJson)
{
    // An empty reference is written as null, which Read turns back into an empty one.
    OutJson = InValue.Address().empty() ? Json(nullptr) : Json(InValue.Address());
}

bool JsonCodec<TemplateRef, void>::Read(const Json& InJson, TemplateRef& OutValue, JsonReader& InReader)
{
    if (InJson.is_null())
    {
        OutValue = {};
        return true;
    }
    if (!InJson.is_string())
        return Detail::WrongType(InJson, InReader, "an address");
    OutValue = TemplateRef(InJson.get<std::string>());
    if (OutValue.TemplateAddress.empty())
        return true;
    // The deferred call keeps this pointer, so the field must not move before the references are
    // resolved.
    TemplateRef* Target = &OutValue;
    InReader.Defer(
        [Target](ReferenceResolver& InResolver, JsonReader& InFixReader)
        {
            auto* Content = dynamic_cast<Detail::ContentResolver*>(&InResolver);
            if (!Content)
            {
                InFixReader.Error("templates are named only in content");
                return;
            }
            Target->Loaded = Content->ResolveTemplate(Target->TemplateAddress, InFixReader);
        });
    return true;
}

} // namespace Engine
