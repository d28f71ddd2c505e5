#pragma once
// One per scene: the scene's clips and its music. Before its first frame it hands itself to the sound
// manager, when there is one, and has its clips rendered in the frames that follow, so that a first play
// rarely waits.

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

class SceneAudio : public Engine::Component
{
public:
    std::vector<Engine::AudioClip> AllClips;
    Engine::AudioClip BGMusic;
    bool bSetBGMusicAtStart = true;

    static void Describe(Engine::Fields<SceneAudio>& InFields);

protected:
    void OnStart() override;
};

} // namespace Tamblo
