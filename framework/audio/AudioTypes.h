#pragma once
// Registers the sound manager's component types under the names content uses: "Audio", "SceneAudio" and
// "PlayAudio", with the engine's "AudioSource". Called once at start-up, and by tests; calling it again does
// nothing.

namespace Tamblo
{
void RegisterAudioTypes();
}
