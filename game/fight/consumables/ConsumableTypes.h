#pragma once

namespace Kelvarn
{

/// The field's consumable components, by the names content gives them.
void RegisterConsumableTypes();

} // namespace Kelvarn
