#pragma once
// A development aid: each press plays the reward road's loss animation at StartIndex, then moves one level on.

#include "engine/core/Ref.h"
#include "framework/ui/UIButtonClick.h"

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class UITrophyRoad;

class UIDEBUG_RefreshTrophyRoad : public Tamblo::UIButtonClick
{
public:
    Engine::Ref<UITrophyRoad> TR;
    int StartIndex = 1;

    static void Describe(Engine::Fields<UIDEBUG_RefreshTrophyRoad>& InFields);

protected:
    void OnButtonClick() override;
};

} // namespace Kelvarn
