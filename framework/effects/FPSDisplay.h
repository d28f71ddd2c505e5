#pragma once
// Shows the frame rate on its own label, measured over MeasureInterval seconds of unscaled time: red below 15
// frames a second, yellow below 25, green from 25 up.

#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

class FPSDisplay : public Engine::Component
{
public:
    Engine::Ref<Engine::Label> TextLabel;
    float MeasureInterval = 0.5f;
    float ElapsedTime = 0.0f;
    int FramesCount = 0;

    static void Describe(Engine::Fields<FPSDisplay>& InFields);

    /// The colour of a frame rate.
    static glm::vec4 ColorFor(int InFps);

protected:
    void OnStart() override;
    void OnUpdate(float InDelta) override;
};

} // namespace Tamblo
