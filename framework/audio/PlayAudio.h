#pragma once
// Plays a sound when its object is enabled or disabled, and when the click source beside it (a button, any
// component that is an Engine::IClickSource) is clicked. Sounds go through the sound manager as Type says;
// with bOnScreenOnly, nothing plays while a main camera exists and does not see the object.

#include "framework/audio/Audio.h"

#include <string>

namespace Engine
{
template <class T>
class Fields;
class IClickSource;
} // namespace Engine

namespace Tamblo
{

class PlayAudio : public Engine::Component
{
public:
    std::string OnEnableSound;
    std::string OnDisableSound;
    std::string OnClickSound;
    Audio::ESFXType Type = Audio::ESFXType::INGAME;
    bool bOnScreenOnly = false;

    static void Describe(Engine::Fields<PlayAudio>& InFields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void Play(const std::string& InSound);
    Engine::IClickSource* Clicks() const;
};

} // namespace Tamblo
