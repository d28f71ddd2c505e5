#include "framework/effects/FaceToCamera.h"

#include "engine/core/JsonFields.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace Tamblo
{

void FaceToCamera::Describe(Engine::Fields<FaceToCamera>& InFields)
{
    InFields.Add("FaceToMe", &FaceToCamera::FaceToMe);
}

void FaceToCamera::OnEnable()
{
    FaceToMe = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetWorld()));
}

void FaceToCamera::OnLateUpdate(float /*InDelta*/)
{
    const Engine::Camera* Eye = FaceToMe.Get();
    if (!Eye)
        return;
    // An object faces its +y and its up is -z: those take the camera's forward and up.
    const glm::vec3 Forward = glm::normalize(Eye->Forward());
    const glm::vec3 Up = Eye->Up();
    const glm::vec3 Down = -glm::normalize(Up - Forward * glm::dot(Up, Forward));
    const glm::vec3 Right = glm::cross(Forward, Down);
    Owner().SetRotation(glm::quat_cast(glm::mat3(Right, Forward, Down)));
}

} // namespace Tamblo
