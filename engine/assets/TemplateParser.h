#pragma once
// Reads a template file into a tree of nodes, merging in the templates it extends. Every mistake in the file is
// reported as a line naming the file and the path in it; fields are checked later, when they are read into
// components.

#include "engine/assets/ContentResolver.h"
#include "engine/assets/TemplateNode.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Detail
{

/// The tree that InDocument describes, or null when it has errors (added to OutErrors). A root without a name
/// takes InDefaultName.
std::unique_ptr<TemplateNode> ParseTemplate(const Json& InDocument, const std::string& InFile,
                                            const std::string& InDefaultName, const TemplateSource& InLoadBase,
                                            std::vector<std::string>& OutErrors);

} // namespace Engine::Detail
