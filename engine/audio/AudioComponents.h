#pragma once
// Registers the sound component types by the names content uses: "AudioSource".

namespace Engine
{

void RegisterAudioComponents();

} // namespace Engine
