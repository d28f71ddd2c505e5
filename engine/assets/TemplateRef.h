#pragma once
// A field that names another template by its address: a squad's unit, a pool's prefabs. In a content file it is
// the address as a text (null is none). The named template is loaded while the template that holds the field is
// instantiated, before any callback, so the holder can instantiate it at once; a missing or broken one is an
// error of the holder.

#include "engine/core/Json.h"

#include <memory>
#include <string>

namespace Engine
{
class Template;
class JsonReader;
template <class V, class Enable>
struct JsonCodec;

class TemplateRef
{
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string InAddress, std::shared_ptr<const Template> InLoaded = {})
        : TemplateAddress(std::move(InAddress)), Loaded(std::move(InLoaded))
    {
    }

    const std::string& Address() const { return TemplateAddress; }
    /// The loaded template, or null when none is named or it is not loaded.
    const Template* Get() const { return Loaded.get(); }
    const std::shared_ptr<const Template>& Shared() const { return Loaded; }
    explicit operator bool() const { return Loaded != nullptr; }

private:
    friend struct JsonCodec<TemplateRef, void>;

    std::string TemplateAddress;
    std::shared_ptr<const Template> Loaded;
};

template <>
struct JsonCodec<TemplateRef, void>
{
    static void Write(const TemplateRef& InValue, Json& OutJson);
    static bool Read(const Json& InJson, TemplateRef& OutValue, JsonReader& InReader);
};

} // namespace Engine
