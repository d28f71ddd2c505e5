#pragma once
// The bonus squad on the board: a tap offers a rewarded advertisement that adds one random squad, or two a
// level lower on every other showing (1, 2, 1, 2...; the amount of the next showing is kept enciphered under
// SaveKey). After a watched advertisement the next showing grants one.
// An advertisement's result that arrives when this object or the merge state is gone grants nothing.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace Engine
{
template <class T>
class Fields;
class Button;
} // namespace Engine

namespace Kelvarn
{

class UnitBonusEntry : public Engine::Component
{
public:
    static constexpr std::string_view SaveKey = "LastShownMultiplier";

    Engine::Ref<Engine::Button> MyButton;
    Engine::Ref<Engine::Object> DefaultObject;
    Engine::Ref<Engine::Object> MultipliedObject;
    Engine::Ref<Engine::Object> MultiplierText;
    /// Squads granted by the current showing.
    int BonusUnitsAmount = 1;

    static void Describe(Engine::Fields<UnitBonusEntry>& InFields);

    /// Takes the amount of this showing and stores the next one's; shows the matching look.
    void RefreshState();
    void OnButtonClick();
    void OnAdResult(bool InResult);

protected:
    void OnCreate() override;
    void OnEnable() override;
};

} // namespace Kelvarn
