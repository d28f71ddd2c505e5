/*
 * Hands the scene's clips and music to the sound manager when the scene starts, then queues the
 * clips for preparation.
 */
#include "framework/audio/SceneAudio.h"

#include "engine/audio/SoundLibrary.h"
#include "engine/core/JsonFields.h"
#include "engine/scene/World.h"
#include "framework/audio/Audio.h"

namespace Tamblo
{

void SceneAudio::Describe(Engine::Fields<SceneAudio>& InFields)
{
    InFields.Add("AllClips", &SceneAudio::AllClips)
        .Add("BGMusic", &SceneAudio::BGMusic)
        .Add("bSetBGMusicAtStart", &SceneAudio::bSetBGMusicAtStart);
}

void SceneAudio::OnStart()
{
    if (Audio* Manager = Audio::I())
        Manager->InitSoundTableForScene(this);
    // This does not depend on the manager: clips are prefetched even when there is none.
    if (Engine::SoundLibrary* Library = GetWorld().Service<Engine::SoundLibrary>())
        for (const Engine::AudioClip& Clip : AllClips)
            Library->Prefetch(Clip);
}

} // namespace Tamblo
