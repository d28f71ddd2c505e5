#pragma once
// Loading a sprite into an image by its asset address. The image shows the new sprite once the file has
// loaded through the asset catalogue; a failed load leaves the image as it was. The load belongs to the image
// and is dropped if the image goes first.

#include "engine/async/Task.h"
#include "engine/ui/Image.h"

#include <string>

namespace Tamblo
{

/// Starts the load and returns at once.
void LoadSpriteAsync(Engine::Image& I, std::string Address);

/// The same as a routine that looks once a frame whether the load is done; it ends when the image is
/// switched off.
Engine::Routine LoadSprite(Engine::Image& I, std::string UID);

} // namespace Tamblo
