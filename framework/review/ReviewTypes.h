#pragma once
// Registers the review prompt's component types under the names content uses: "RateUsController" and
// "UIRateUs". Called once at start-up, and by tests; calling it again does nothing.

namespace Tamblo
{
void RegisterReviewTypes();
}
