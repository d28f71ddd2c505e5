/*
 * Wires the two buttons on creation and unwires them on destruction, moves the panel to the front
 * at start, and works out what the privacy button opens. A click on that button runs
 * PrivacyAddress first and hands only a usable result to the device's shell.
 */
#include "services/ads/UITermsPanel.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/device/Launch.h"
#include "engine/device/System.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

#include <filesystem>

namespace Quorvel
{
namespace
{
bool IsWebAddress(std::string_view InLink)
{
    return InLink.starts_with("https://") || InLink.starts_with("http://");
}

/// A shipped page's path inside the assets folder: relative, and never climbing out of it.
bool IsInsideAssets(const std::filesystem::path& InPage)
{
    if (InPage.empty() || InPage.is_absolute())
        return false;
    // Normalising first means only parts that really climb out count: "a/../b.html" becomes
    // "b.html" and passes, while "a/../../b.html" becomes "../b.html" and is refused.
    for (const std::filesystem::path& Part : InPage.lexically_normal())
        if (Part == "..")
            return false;
    return true;
}
} // namespace

void UITermsPanel::Describe(Engine::Fields<UITermsPanel>& InFields)
{
    InFields.Add("AcceptButton", &UITermsPanel::AcceptButton)
        .Add("PrivacyButton", &UITermsPanel::PrivacyButton)
        .Add("PrivacyLink", &UITermsPanel::PrivacyLink);
}

void UITermsPanel::OnCreate()
{
    if (Engine::Button* Accept = AcceptButton.Get())
        Accept->EventOnClick.Add(this, &UITermsPanel::OnAccept);
    if (Engine::Button* Privacy = PrivacyButton.Get())
        Privacy->EventOnClick.Add(this, &UITermsPanel::OnPrivacy);
}

void UITermsPanel::OnStart()
{
    // The last sibling is the one in front. Children counts this panel too, so with four children
    // the index is 3.
    if (Owner().Parent())
        Owner().SetSiblingIndex(static_cast<int>(Owner().Parent()->Children().size()) - 1);
}

void UITermsPanel::OnDestroy()
{
    if (Engine::Button* Accept = AcceptButton.Get())
        Accept->EventOnClick.Remove(this, &UITermsPanel::OnAccept);
    if (Engine::Button* Privacy = PrivacyButton.Get())
        Privacy->EventOnClick.Remove(this, &UITermsPanel::OnPrivacy);
}

void UITermsPanel::OnAccept()
{
    // Raised before Destroy, so listeners still find the panel and can remove their handlers from
    // it.
    EventOnAcceptClick.Raise();
    Owner().Destroy();
}

std::optional<std::string> UITermsPanel::PrivacyAddress() const
{
    if (PrivacyLink.empty())
        return std::nullopt;
    if (IsWebAddress(PrivacyLink))
        return PrivacyLink;
    // Anything that is not a web address is taken as a page path, which needs a known assets
    // folder.
    const Engine::Device::Launch* Found = GetWorld().Service<Engine::Device::Launch>();
    const std::filesystem::path Page(PrivacyLink);
    if (!Found || Found->AssetsFolder.empty() || !IsInsideAssets(Page))
        return std::nullopt;
    const std::filesystem::path File = std::filesystem::absolute(Found->AssetsFolder) / Page.lexically_normal();
    return "file://" + File.generic_string();
}

void UITermsPanel::OnPrivacy()
{
    const std::optional<std::string> Address = PrivacyAddress();
    // An empty or refused link makes the click do nothing, without the warning that a failed
    // opening logs.
    if (!Address)
        return;
    Engine::Device::Shell* Shell = GetWorld().Service<Engine::Device::Shell>();
    if (!Shell || !Shell->OpenUrl(*Address))
        Engine::Log::Warning("The privacy page could not be opened.", &Owner());
}

} // namespace Quorvel
