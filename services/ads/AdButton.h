#pragma once
// A button that shows a rewarded advertisement for its placement: it stays disabled while the advertisement
// runs, and logs whether the reward was earned.

#include "engine/core/Json.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine
{
class Button;
}

namespace Quorvel
{

class AdButton : public Engine::Component
{
public:
    std::string Placement = "revive_hero";

    static void Describe(Engine::Fields<AdButton>& InFields);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnClick();
    void OnFinishAds(bool bInFinished);

    Engine::Ref<Engine::Button> TheButton;
};

} // namespace Quorvel
