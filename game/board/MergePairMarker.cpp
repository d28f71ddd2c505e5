/*
 * Plays a marker's scale punch under a flag that stays set until the punch completes, so a marker
 * refreshed again meanwhile keeps its running punch.
 */
#include "game/board/MergePairMarker.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/flow/KelvarnStatics.h"

namespace Kelvarn
{

void MergePairMarker::PlayPunchAnimation()
{
    if (bPunchAnimationPlaying)
        return;
    bPunchAnimationPlaying = true;
    const Engine::Ref<Engine::Object> Marker(&Owner());
    // Ends tweens still running on the marker, so that they don't work on its scale together with
    // the punch.
    Engine::Tween::KillAll(Marker);
    const Engine::Ref<MergePairMarker> Self(this);
    const std::optional<Engine::TweenHandle> Punch = KelvarnStatics::DODefaultPunchScale(&Owner());
    if (!Punch)
    {
        // Without a tween no completion would ever clear the flag, and later calls would all
        // return early.
        bPunchAnimationPlaying = false;
        return;
    }
    Punch->OnComplete(
        [Self]
        {
            if (MergePairMarker* Live = Self.Get())
                Live->bPunchAnimationPlaying = false;
        });
}

void MergePairMarker::OnDestroy()
{
    Engine::Tween::KillAll(Engine::Ref<Engine::Object>(&Owner()));
}

} // namespace Kelvarn
