#pragma once
// Builds a template's objects. Roots are built inactive, so no component has had a callback when a build
// returns: every object, field and reference exists first, and the caller then activates the roots.

#include "engine/assets/ContentResolver.h"

#include <string>
#include <vector>

namespace Engine
{
class Template;
class World;

namespace Detail
{

/// The root of the new tree under InParent (none: the top of the scene), inactive; or null when a field or a
/// reference is wrong (the errors are added to OutErrors and the partial tree is destroyed).
Object* BuildTemplate(World& InWorld, const Template& InTemplate, Object* InParent, const TemplateSource& InSource,
                      std::vector<std::string>& OutErrors);

/// The scene InScene describes: its root stands for the scene and its children become top-level objects, built
/// inactive. Empty when something is wrong (as above).
std::vector<Object*> BuildScene(World& InWorld, const Template& InScene, const TemplateSource& InSource,
                                std::vector<std::string>& OutErrors);

} // namespace Detail
} // namespace Engine
