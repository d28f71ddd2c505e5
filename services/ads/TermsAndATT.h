#pragma once
// The terms gate in front of the advertisement service. BeginPlay lets the service start at once when the
// player has accepted the terms before ("UserAcceptTerms" = 1 in the store); otherwise it shows the terms panel
// under PanelParentCanvas, or else the first canvas of the scene, and lets the service start when the player
// accepts. Accepting is stored, and the advertising service is told that the player consents.

#include "engine/assets/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Quorvel
{
class UITermsPanel;

class TermsAndATT : public Engine::Component
{
public:
    static constexpr std::string_view TermsAcceptedKey = "UserAcceptTerms";

    Engine::Event<> EventOnTermsAccepted;
    Engine::TemplateRef PanelTemplate;
    Engine::Ref<Engine::Object> PanelParentCanvas;
    Engine::Ref<UITermsPanel> PanelInstance;

    static void Describe(Engine::Fields<TermsAndATT>& InFields);

    void BeginPlay();

private:
    void OnAcceptClick();
};

} // namespace Quorvel
