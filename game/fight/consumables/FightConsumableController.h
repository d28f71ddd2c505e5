#pragma once
// Consumables on the field, on the fight state's object beside the fight controller. The bar's buttons hand it
// their drags: while the fight runs, the first movement over the field shows the aiming circle in the
// consumable's colour and reach, the circle follows the pointer, and the drop hides it and uses the
// consumable at the drop point; a cancel only hides it. Outside the running fight every drag does nothing, so
// a circle left by a fight that ended mid-drag stays until EndPlay hides it.
// A use takes one item of the consumable from the inventory, starts its effect, ticks the haptics and raises
// EventOnConsumableUse with its id. An id the factory does not know uses nothing.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class FightController;
class UseConsumableIndication;

class FightConsumableController : public Engine::Component
{
public:
    /// The id of the consumable used.
    using OnConsumableUse = Engine::Event<const std::string&>;

    /// The reach shown for an explosion or a heal without a configuration row, and for any other id.
    static constexpr float DefaultAreaRadius = 3.0f;
    static constexpr float OtherRadius = 2.0f;

    OnConsumableUse EventOnConsumableUse;
    /// The field's aiming circle, set in the scene.
    Engine::Ref<UseConsumableIndication> UseIndication;
    /// The fight controller of the same object, taken by BeginPlay.
    Engine::Ref<FightController> FGSController;

    static void Describe(Engine::Fields<FightConsumableController>& InFields);

    /// At every activation of the fight state, after the fight controller has started.
    void BeginPlay();
    /// At the fight state's deactivation: hides the circle, whether or not the fight runs.
    void EndPlay();

    void OnBeginDrag(const std::string& InComsumID, glm::vec3 InWorldPos);
    void OnDrag(const std::string& InComsumID, glm::vec3 InWorldPos);
    void OnDragEnd(const std::string& InComsumID, glm::vec3 InWorldPos);
    void CancelDrag(glm::vec3 InWorldPos);

    /// The configured radius of an explosion or a heal; see the constants above for the rest.
    static float GetConsumUseRadius(std::string_view InConsumID);
    /// 0 explosion, 1 heal, 2 reinforcement, 3 anything else: the circle's colour.
    static int GetConsumColorIndex(std::string_view InConsumID);
    /// The use itself; nothing at all for an unknown id.
    void UseConsumableInternal(const std::string& InComsumID, glm::vec3 InWorldPos);

private:
    bool IsFightRunning() const;
    void HideIndication();
};

} // namespace Kelvarn
