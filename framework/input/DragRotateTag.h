#pragma once
// Turns a shown model by dragging over it, with inertia: the horizontal motion of the pointer, in world units
// at a depth of 10 in front of the camera, turns HeroVisual by RotationSpeed / 3 degrees per unit about
// RotationAxis. Nothing turns until the drag has gone further than ROTATE_THRESHOLD (a squared distance) from
// the press; after release the turn decays by a tenth a frame. A press that never moved is a tap, heard
// through OnPointerUpEvent, and quick drags that add up to FastRotationThreshold within 2 s are heard through
// EventOnFastRotation.
// The press counts when it lands on HeroVisual (the pointer's ray through the world), or anywhere on this
// object when bUseCanvasRaycater is set.

#include "engine/camera/Camera.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

class DragRotateTag : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler
{
public:
    using OnFastRotation = void (*)();
    Engine::Event<> EventOnFastRotation;
    /// A tap: a press and release that did not move.
    Engine::Event<> OnPointerUpEvent;

    Engine::Ref<Engine::Camera> Cam;
    Engine::Ref<Engine::Object> HeroVisual;
    glm::vec3 RotationAxis{0.0f, 1.0f, 0.0f};
    bool bUseCanvasRaycater = false;
    float ROTATE_THRESHOLD = 1.0f;
    float RotationSpeed = 10.0f;
    float FastRotationThreshold = 3500.0f;

    glm::vec3 PrevMousePos{0.0f};
    glm::vec3 DeltaPos{0.0f};
    glm::vec3 ClickPos{0.0f};
    bool bRaycastHit = false;
    bool bMoved = false;
    bool bPointerDown = false;
    float CummulativeDeltaPosX = 0.0f;
    float LastRotationTime = 0.0f;

    static void Describe(Engine::Fields<DragRotateTag>& InFields);

    /// Turns InVisual from now on; takes the main camera when none is set.
    void SetHeroVisual(Engine::Object* InVisual);
    bool CheckDragTreshold(float InMoveDist) const { return ROTATE_THRESHOLD < InMoveDist; }

    void OnPointerDown(const Engine::PointerEvent& InEvent) override;
    void OnPointerUp(const Engine::PointerEvent& InEvent) override;

protected:
    void OnCreate() override;
    void OnUpdate(float InDelta) override;

private:
    /// The pointer at a depth of 10 in front of Cam, flattened onto z = 0.
    glm::vec3 PointerWorldPoint() const;
    bool PressHitsVisual(const Engine::PointerEvent& InEvent) const;
    void CheckHold();
    void CountFastRotation(float InDistance);
    void Turn();
};

} // namespace Tamblo
