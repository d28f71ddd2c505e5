#pragma once
// Multicast events. Rules:
// - Listeners run in the order they subscribed, over a snapshot taken when the raise starts: one removed
//   during a raise is still called in that raise, one added is not.
// - A listener that belongs to an entity (a component, usually) is never called once that entity is gone.
// - Add and Remove come in pairs: Remove takes away the first listener with the same owner and method.

#include "engine/core/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace Engine
{

template <class... Args>
class Event
{
public:
    /// Adds a member function of an entity.
    template <class C>
    requires std::is_base_of_v<Entity, C>
    void Add(C* InListener, void (C::*InMethod)(Args...))
    {
        Listener L;
        L.Owner = Ref<Entity>(InListener);
        L.bOwned = true;
        L.MethodKey = KeyOf(InListener, InMethod);
        L.Call = [InListener, InMethod](Args... InArgs) { (InListener->*InMethod)(InArgs...); };
        Listeners.push_back(std::move(L));
    }

    template <class C>
    requires std::is_base_of_v<Entity, C>
    void Remove(C* InListener, void (C::*InMethod)(Args...)) { RemoveKey(KeyOf(InListener, InMethod)); }

    /// Adds a member function of a plain object that removes itself before it goes.
    template <class C>
    requires(!std::is_base_of_v<Entity, C>) void Add(C* InListener, void (C::*InMethod)(Args...))
    {
        Listener L;
        L.MethodKey = KeyOf(InListener, InMethod);
        L.Call = [InListener, InMethod](Args... InArgs) { (InListener->*InMethod)(InArgs...); };
        Listeners.push_back(std::move(L));
    }

    template <class C>
    requires(!std::is_base_of_v<Entity, C>) void Remove(C* InListener, void (C::*InMethod)(Args...))
    {
        RemoveKey(KeyOf(InListener, InMethod));
    }

    /// Adds a free function or a static one.
    void Add(void (*InFunction)(Args...))
    {
        Listener L;
        L.MethodKey = KeyOf(static_cast<void*>(nullptr), InFunction);
        L.Call = InFunction;
        Listeners.push_back(std::move(L));
    }
    void Remove(void (*InFunction)(Args...)) { RemoveKey(KeyOf(static_cast<void*>(nullptr), InFunction)); }

    /// Adds a callable that lives as long as InOwner; returns an id for RemoveById.
    int Add(const Entity* InOwner, std::function<void(Args...)> InCall)
    {
        Listener L;
        if (InOwner)
        {
            L.Owner = Ref<Entity>(InOwner);
            L.bOwned = true;
        }
        const int Id = ++LastId;
        L.Id = Id;
        L.Call = std::move(InCall);
        Listeners.push_back(std::move(L));
        return Id;
    }
    void RemoveById(int InId)
    {
        for (auto It = Listeners.begin(); It != Listeners.end(); ++It)
            if (It->Id == InId)
            {
                Listeners.erase(It);
                return;
            }
    }

    void Raise(Args... InArgs)
    {
        if (Listeners.empty())
            return;
        const std::vector<Listener> Snapshot = Listeners;
        for (const Listener& L : Snapshot)
        {
            if (L.bOwned && !L.Owner)
                continue;
            L.Call(InArgs...);
        }
    }

    bool HasListeners() const { return !Listeners.empty(); }
    std::size_t Count() const { return Listeners.size(); }
    void Clear() { Listeners.clear(); }

private:
    using Key = std::array<unsigned char, sizeof(void*) + 2 * sizeof(void*)>;

    struct Listener
    {
        Ref<Entity> Owner;
        bool bOwned = false;
        int Id = 0;
        Key MethodKey{};
        std::function<void(Args...)> Call;
    };

    template <class C, class M>
    static Key KeyOf(C* InObject, M InMethod)
    {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        Key K{};
        const void* Object = InObject;
        std::memcpy(K.data(), &Object, sizeof(void*));
        std::memcpy(K.data() + sizeof(void*), &InMethod, sizeof(M));
        return K;
    }

    void RemoveKey(const Key& InKey)
    {
        for (auto It = Listeners.begin(); It != Listeners.end(); ++It)
            if (It->Id == 0 && It->MethodKey == InKey)
            {
                Listeners.erase(It);
                return;
            }
    }

    std::vector<Listener> Listeners;
    int LastId = 0;
};

} // namespace Engine
