#pragma once
// What the two kinds of merge-pair marker share: a punch of the scale when a marker is (re)placed, which does
// not restart while one plays, and the end of the marker's tweens with it.

#include "engine/scene/Component.h"

namespace Kelvarn
{

class MergePairMarker : public Engine::Component
{
public:
    bool bPunchAnimationPlaying = false;

    void PlayPunchAnimation();

protected:
    void OnDestroy() override;
};

} // namespace Kelvarn
