#pragma once
// A material named by content: a look that the renderer knows by name (the grey of an unavailable button, the
// look of a dead unit). It carries only its name until the renderer gives materials more.

#include <string>

namespace Engine
{
template <class T>
class Fields;

struct Material
{
    std::string Name;

    static void Describe(Fields<Material>& InFields);
    bool operator==(const Material&) const = default;
};

} // namespace Engine
