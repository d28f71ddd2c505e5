/*
 * The load goes straight to the completion method, which raises the event with its result.
 */
#include "framework/persistence/ACloudService.h"

namespace Tamblo
{

void ACloudService::CloudLoad()
{
    OnLoadComplete(false);
}

void ACloudService::OnLoadComplete(bool bResult)
{
    EventOnCloudSaveLoaded.Raise(bResult);
}

} // namespace Tamblo
