#pragma once
// The component every pooled template carries: which pool and slot its copy belongs to, and an optional
// lifetime after which an active copy goes back by itself.

#include "engine/scene/Component.h"

#include <string>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

class PoolObject : public Engine::Component
{
public:
    std::string PoolTag;
    /// The copy's index in its pool; -1 for one that no pool made.
    int PoolID = -1;
    /// Seconds since the scene was loaded when the copy was last enabled.
    float ActivationTime = 0.0f;
    /// Seconds an enabled copy stays out before it is taken back; 0 or less: until something returns it.
    float Lifetime = -1.0f;
    float Timer = 0.0f;

    static void Describe(Engine::Fields<PoolObject>& InFields);

    void Init(std::string TagToSet, int IDToSet);
    /// "tag id Time: activation time".
    std::string ToString() const;

protected:
    void OnEnable() override;
    void OnUpdate(float InDelta) override;
};

} // namespace Tamblo
