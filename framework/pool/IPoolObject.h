#pragma once
// What a component of a pooled copy may implement to hear when its copy is handed out and taken back.

namespace Tamblo
{

class IPoolObject
{
public:
    virtual ~IPoolObject() = default;
    /// The copy was handed out and activated.
    virtual void PoolBeginPlay() = 0;
    /// The copy is being taken back, before it is deactivated.
    virtual void PoolEndPlay() = 0;
};

} // namespace Tamblo
