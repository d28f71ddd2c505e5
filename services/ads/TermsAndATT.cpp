/*
 * Decides in BeginPlay between raising EventOnTermsAccepted at once and building the panel, which
 * leaves the raise to OnAcceptClick. PanelInstance links the two steps: OnAcceptClick uses it to
 * take its handler off the panel again.
 */
#include "services/ads/TermsAndATT.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/device/Advertising.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "services/ads/UITermsPanel.h"

namespace Quorvel
{

void TermsAndATT::Describe(Engine::Fields<TermsAndATT>& InFields)
{
    InFields.Add("PanelTemplate", &TermsAndATT::PanelTemplate)
        .Add("PanelParentCanvas", &TermsAndATT::PanelParentCanvas);
}

void TermsAndATT::BeginPlay()
{
    const Engine::Preferences* Prefs = GetWorld().Service<Engine::Preferences>();
    // A missing store and a key never written (read as 0) both count as not accepted, so the panel
    // is shown.
    if (Prefs && Prefs->GetInt(TermsAcceptedKey, 0) != 0)
    {
        // Raised inside BeginPlay itself, so a listener must be added before BeginPlay is called.
        EventOnTermsAccepted.Raise();
        return;
    }
    Engine::Object* Parent = PanelParentCanvas.Get();
    if (!Parent)
        if (Engine::Canvas* First = GetWorld().FindFirst<Engine::Canvas>())
            Parent = &First->Owner();
    Engine::Catalogue* Content = Engine::Catalogue::Current();
    // Each early return from here on leaves EventOnTermsAccepted unraised, so whatever waits for
    // it does not start.
    if (!Parent || !Content)
    {
        Engine::Log::Error("Quorvel: Unable to find proper canvas for Terms panel!");
        return;
    }
    Engine::Object* Made = Content->InstantiateNow(PanelTemplate, Parent);
    UITermsPanel* Panel = Made ? Made->Find<UITermsPanel>() : nullptr;
    if (!Panel)
    {
        Engine::Log::Error(fmt::format("The terms panel {} cannot be shown.", PanelTemplate.Address()), &Owner());
        return;
    }
    PanelInstance = Engine::Ref<UITermsPanel>(Panel);
    Panel->EventOnAcceptClick.Add(this, &TermsAndATT::OnAcceptClick);
}

void TermsAndATT::OnAcceptClick()
{
    if (Engine::Preferences* Prefs = GetWorld().Service<Engine::Preferences>())
        Prefs->SetInt(TermsAcceptedKey, 1);
    // Consent is passed on before the event is raised, so a listener that starts the service finds
    // it already given.
    if (Engine::Device::AdMediation* Sdk = GetWorld().Service<Engine::Device::AdMediation>())
        Sdk->SetHasUserConsent(true);
    if (UITermsPanel* Panel = PanelInstance.Get())
        Panel->EventOnAcceptClick.Remove(this, &TermsAndATT::OnAcceptClick);
    EventOnTermsAccepted.Raise();
}

} // namespace Quorvel
