#pragma once
// A group of screen elements faded and gated together. Its alpha multiplies down the tree with every group
// above it; an element is interactable only while every group above it is, and takes raycasts only while
// every group above it blocks them (an invisible group still blocks: alpha alone never lets the pointer through).

#include "engine/scene/Component.h"

namespace Engine
{
template <class T>
class Fields;

class CanvasGroup : public Component
{
public:
    float Alpha = 1.0f;
    bool bInteractable = true;
    bool bBlocksRaycasts = true;

    static void Describe(Fields<CanvasGroup>& InFields);

    /// Whether every live group on InObject and above it lets controls be used.
    static bool AllowsInteraction(const Object& InObject);
};

} // namespace Engine
