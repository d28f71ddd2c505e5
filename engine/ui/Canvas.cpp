/*
 * Enters the canvas in the world's UiSystem while it is enabled, and works out a screen canvas's
 * scale.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine
{

void Canvas::Describe(Fields<Canvas>& InFields)
{
    InFields.Add("Mode", &Canvas::Mode)
        .Add("ReferenceSize", &Canvas::ReferenceSize)
        .Add("SortOrder", &Canvas::SortOrder);
}

float Canvas::ScaleFor(glm::vec2 InReference, float InWidth, float InHeight)
{
    if (InReference.x <= 0.0f || InReference.y <= 0.0f || InWidth <= 0.0f || InHeight <= 0.0f)
        return 1.0f;
    // The smaller ratio lets the whole reference fit: 1080 x 1920 on a 1080 x 960 window gives
    // min(1, 0.5) = 0.5.
    return std::min(InWidth / InReference.x, InHeight / InReference.y);
}

void Canvas::OnEnable()
{
    if (UiSystem* Ui = GetWorld().Service<UiSystem>())
        Ui->AddCanvas(*this);
}

void Canvas::OnDisable()
{
    if (UiSystem* Ui = GetWorld().Service<UiSystem>())
        Ui->RemoveCanvas(*this);
}

} // namespace Engine
