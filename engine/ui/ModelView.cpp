/*
 * Turns an eye and a target given in the model's own units, with a lens, into the DrawView for one
 * rectangle of the screen.
 */
#include "engine/ui/ModelView.h"

#include "engine/core/JsonFields.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine
{

void ModelView::Describe(Fields<ModelView>& InFields)
{
    InFields.Add("Eye", &ModelView::Eye)
        .Add("Target", &ModelView::Target)
        .Add("FieldOfView", &ModelView::FieldOfView)
        .Add("NearPlane", &ModelView::NearPlane)
        .Add("FarPlane", &ModelView::FarPlane);
}

DrawView ModelView::ViewFor(const glm::vec4& InViewport, const glm::mat4& InToWorld) const
{
    DrawView View;
    View.Eye = glm::vec3(InToWorld * glm::vec4(Eye, 1.0f));
    View.Viewport = InViewport;
    // Up is -z; the picture's top is towards it.
    View.View = glm::lookAt(Eye, Target, glm::vec3(0.0f, 0.0f, -1.0f)) * glm::inverse(InToWorld);
    // A rectangle without height gets a square aspect instead of a division by zero.
    const float Aspect = InViewport.w > 0.0f ? InViewport.z / InViewport.w : 1.0f;
    // Out-of-range fields are corrected here: with NearPlane 0.3 and FarPlane 0.1, the far plane
    // used is 0.31.
    View.Projection = glm::perspective(glm::radians(std::clamp(FieldOfView, 1.0f, 170.0f)), Aspect,
                                       std::max(NearPlane, 1e-3f), std::max(FarPlane, NearPlane + 1e-2f));
    return View;
}

} // namespace Engine
