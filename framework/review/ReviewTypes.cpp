/*
 * Binds the two review components to fixed name strings, which must not change when a class is
 * renamed.
 */
#include "framework/review/ReviewTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/review/RateUsController.h"
#include "framework/review/UIRateUs.h"

namespace Tamblo
{

void RegisterReviewTypes()
{
    Engine::ComponentTypes::Register<RateUsController>("RateUsController");
    Engine::ComponentTypes::Register<UIRateUs>("UIRateUs");
}

} // namespace Tamblo
