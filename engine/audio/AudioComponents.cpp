/*
 * Binds the AudioSource class to the text "AudioSource" in the component type registry.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine
{

void RegisterAudioComponents()
{
    ComponentTypes::Register<AudioSource>("AudioSource");
}

} // namespace Engine
