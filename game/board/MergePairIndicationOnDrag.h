#pragma once
// A marker on a squad that the dragged squad can merge with.

#include "game/board/MergePairMarker.h"

namespace Kelvarn
{

class MergePairIndicationOnDrag : public MergePairMarker
{
public:
    void Refresh() { PlayPunchAnimation(); }
};

} // namespace Kelvarn
