#pragma once
// A button that shows and hides the banner at the bottom centre of the screen, in turn.

#include "engine/core/Json.h"
#include "engine/scene/Component.h"

namespace Engine
{
class Button;
}

namespace Quorvel
{

class ShowBannerExample : public Engine::Component
{
public:
    bool bBannerIsShown = false;

    static void Describe(Engine::Fields<ShowBannerExample>& InFields);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Ref<Engine::Button> TheButton;
};

} // namespace Quorvel
