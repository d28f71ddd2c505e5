#pragma once
// Registers the framework's scene behaviours (turning, billboards, cameras, effects, the frame rate) under
// their content names.

namespace Tamblo
{
void RegisterEffectTypes();
}
