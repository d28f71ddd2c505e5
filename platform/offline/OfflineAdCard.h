#pragma once
// The full-screen card of an offline advertisement: the game's own poster, a countdown ring and a close
// button, following the showing in progress. Its backdrop catches every tap, so nothing behind it is pressed.
// Its words are the game's texts, one label per line it can say; the card only chooses which one shows.

#include "engine/core/Json.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

namespace Engine
{
class Button;
class Image;
class Label;
} // namespace Engine

namespace Platform
{
class OfflineAds;

class OfflineAdCard : public Engine::Component
{
public:
    Engine::Ref<Engine::Object> Timer;
    Engine::Ref<Engine::Label> Countdown;
    Engine::Ref<Engine::Image> CountdownRing;
    /// The pill that names the kind of advertisement, one for each kind.
    Engine::Ref<Engine::Object> RewardedKind;
    Engine::Ref<Engine::Object> PlainKind;
    /// The line under the poster: reward earned, watch to the end, tap to close, wait a moment.
    Engine::Ref<Engine::Object> StatusEarned;
    Engine::Ref<Engine::Object> StatusWatch;
    Engine::Ref<Engine::Object> StatusClose;
    Engine::Ref<Engine::Object> StatusWait;
    Engine::Ref<Engine::Button> Close;
    Engine::Ref<Engine::Object> RewardBadge;

    static void Describe(Engine::Fields<OfflineAdCard>& InFields);

protected:
    void OnCreate() override;
    void OnUpdate(float InDelta) override;
    void OnDestroy() override;

private:
    void OnClose();
    OfflineAds* Ads() const;
};

/// The banner strip: placed at the top, the middle or the bottom of the screen, in its background colour.
class OfflineAdBanner : public Engine::Component
{
public:
    /// The strip's height in canvas units: the part of the screen that belongs to the banner.
    static constexpr float Height = 140.0f;

    Engine::Ref<Engine::Image> Background;

    static void Describe(Engine::Fields<OfflineAdBanner>& InFields);

    void Place(int InRow, const glm::vec4& InColor);
};

/// Registers "OfflineAdCard" and "OfflineAdBanner" for content; calling it again does nothing.
void RegisterOfflineTypes();

} // namespace Platform
