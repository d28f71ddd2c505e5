/*
 * Registers the engine's audio components first and then this framework's own, so that content can
 * name them all after one call.
 */
#include "framework/audio/AudioTypes.h"

#include "engine/audio/AudioComponents.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/audio/Audio.h"
#include "framework/audio/PlayAudio.h"
#include "framework/audio/SceneAudio.h"

namespace Tamblo
{

void RegisterAudioTypes()
{
    Engine::RegisterAudioComponents();
    Engine::ComponentTypes::Register<Audio>("Audio");
    Engine::ComponentTypes::Register<SceneAudio>("SceneAudio");
    Engine::ComponentTypes::Register<PlayAudio>("PlayAudio");
}

} // namespace Tamblo
