#pragma once

namespace Kelvarn
{

/// The fight's components, by the names content gives them.
void RegisterFightTypes();

} // namespace Kelvarn
