/*
 * Counts frames and unscaled time until the interval is reached; the next update shows the average
 * and starts again.
 */
#include "framework/effects/FPSDisplay.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Numbers.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

namespace Tamblo
{

void FPSDisplay::Describe(Engine::Fields<FPSDisplay>& InFields)
{
    InFields.Add("MeasureInterval", &FPSDisplay::MeasureInterval);
}

glm::vec4 FPSDisplay::ColorFor(int InFps)
{
    if (InFps < 15)
        return {1.0f, 0.0f, 0.0f, 1.0f};
    if (InFps < 25)
        return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
    return {0.0f, 1.0f, 0.0f, 1.0f};
}

void FPSDisplay::OnStart()
{
    TextLabel = Engine::Ref<Engine::Label>(Owner().Find<Engine::Label>());
}

void FPSDisplay::OnUpdate(float /*InDelta*/)
{
    if (ElapsedTime < MeasureInterval)
    {
        ElapsedTime += GetWorld().Time().UnscaledDelta;
        ++FramesCount;
        return;
    }
    // With an interval of 0.5 and frames of 0.125 seconds, four are counted and the fifth update
    // shows 4 / 0.5 = 8 FPS in red. That fifth frame enters neither sum. Fractions are cut off, so
    // 24.9 shows as 24 and is yellow.
    const int Fps = Engine::TruncateToInt(static_cast<float>(FramesCount) / ElapsedTime);
    if (Engine::Label* Shown = TextLabel.Get())
    {
        Shown->Text = fmt::format("{} FPS", Fps);
        Shown->Color = ColorFor(Fps);
    }
    ElapsedTime = 0.0f;
    FramesCount = 0;
}

} // namespace Tamblo
