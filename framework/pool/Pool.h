#pragma once
// One pool as the designer lists it on the pool manager.

#include "engine/assets/TemplateRef.h"

#include <string>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

struct Pool
{
    /// What a request gets when every copy is in use.
    enum class ResizePolicy
    {
        LIMIT = 0, // none
        REUSE = 1, // the in-use copy activated most recently, taken back
        GROW = 2   // one more copy
    };

    std::string Tag;
    /// The templates the copies are made from, in turn; each must carry a PoolObject.
    std::vector<Engine::TemplateRef> Prefabs;
    /// The number of copies made at start.
    int Size = 1;
    ResizePolicy Resize = ResizePolicy::LIMIT;

    static void Describe(Engine::Fields<Pool>& InFields);
};

} // namespace Tamblo
