#pragma once
// The terms panel: the player reads what the game keeps and sends, may open the privacy page, and accepts.
// Accepting raises EventOnAcceptClick and then removes the panel. It stands in front of everything else under
// its parent. The privacy page is an http or https address, or a page shipped with the game, named by its
// path inside the assets folder.

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine
{
class Button;
}

namespace Quorvel
{

class UITermsPanel : public Engine::Component
{
public:
    Engine::Event<> EventOnAcceptClick;
    Engine::Ref<Engine::Button> AcceptButton;
    Engine::Ref<Engine::Button> PrivacyButton;
    std::string PrivacyLink;

    static void Describe(Engine::Fields<UITermsPanel>& InFields);

    /// The address the privacy button opens: PrivacyLink itself, or the file address of the shipped page.
    std::optional<std::string> PrivacyAddress() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnAccept();
    void OnPrivacy();
};

} // namespace Quorvel
