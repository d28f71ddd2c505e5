#pragma once
// The inside of a template, for the files of engine/assets only.
// A component's fields are kept as the layers that wrote them, base first: reading the layers in order into a
// new component merges the derived values over the base ones, and an error names the file that holds the value.

#include "engine/core/Json.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Engine::Detail
{

/// The fields one file gives one component.
struct FieldLayer
{
    std::shared_ptr<const std::string> File;
    /// Where the fields stand in the file, as a JSON path without its leading '/'.
    std::string Path;
    std::shared_ptr<const Json> Fields;
    /// How many levels above the component's object the root of that file's tree is; references in the
    /// fields are paths from there.
    int RootDepth = 0;
};

struct ComponentSpec
{
    std::string Type;
    bool bEnabled = true;
    std::vector<FieldLayer> Layers;
};

struct TemplateNode
{
    std::string Name;
    bool bActive = true;
    int Layer = 0;
    std::vector<std::string> Tags;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};
    std::vector<ComponentSpec> Components;
    std::vector<TemplateNode> Children;
};

} // namespace Engine::Detail
