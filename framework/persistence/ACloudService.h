#pragma once
// The base of a component that loads a saved game from a cloud service. The base has no service: its load
// reports failure at once.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Tamblo
{

class ACloudService : public Engine::Component
{
public:
    /// Whether the load succeeded.
    using OnCloudSaveLoaded = Engine::Event<bool>;

    OnCloudSaveLoaded EventOnCloudSaveLoaded;

    virtual void CloudLoad();
    virtual void OnLoadComplete(bool bResult);
};

} // namespace Tamblo
