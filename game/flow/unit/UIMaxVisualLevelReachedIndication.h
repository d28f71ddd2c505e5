#pragma once
// The small "+N" shown over a unit whose level is N above the highest level that has a look of its own.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
template <class T>
class Fields;
class Label;
} // namespace Engine

namespace Kelvarn
{

class UIMaxVisualLevelReachedIndication : public Engine::Component
{
public:
    Engine::Ref<Engine::Label> DeltaText;

    static void Describe(Engine::Fields<UIMaxVisualLevelReachedIndication>& InFields);

    void BeginPlay(int InDeltaLevel);
};

} // namespace Kelvarn
