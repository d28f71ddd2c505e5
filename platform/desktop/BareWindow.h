#pragma once
// The least that puts a picture on a screen: an SDL window with its GL ES 3 context, one shader program and
// one triangle, shown once. It is the floor that the game's first frame is measured against.

#include "platform/desktop/SdlWindow.h"

#include <string>

namespace Platform
{

/// Opens the window, builds the one program, draws the triangle and shows it; false, with one line in
/// OutError, when it cannot.
bool ShowBareFrame(const WindowOptions& InOptions, std::string& OutError);

} // namespace Platform
