#pragma once
// The merge-pair markers. Static markers sit on every squad that has a partner to merge with, one look per pair
// group; on-drag markers sit, while a squad is dragged, on the squads it can merge with (on every paired squad
// while the bonus squad is dragged).
// - Markers are placed where the squads stand at the update and do not follow them; every drop, new squad and
//   showing of the board updates them again.
// - Markers are recycled: an update reuses the markers of the same merge key (static) or any on-drag marker
//   before it makes one, and destroys only the surplus. Hiding the on-drag markers keeps them for the next drag.

#include "engine/assets/TemplateRef.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class MergeEntry;
class MergePairIndication;
class MergePairIndicationOnDrag;

class MergePairsVisual : public Engine::Component
{
public:
    using Indications = Engine::OrderedMap<std::string, std::vector<Engine::Ref<MergePairIndication>>>;

    Engine::Ref<Engine::Object> StaticIndicationParent;
    Engine::TemplateRef MPIndicationPrefab;
    Indications MPIndications;
    Indications MPIndicationsTemp;
    Engine::Ref<Engine::Object> OnDragIndicationParent;
    Engine::TemplateRef MPIndicationOnDragPrefab;
    std::vector<Engine::Ref<MergePairIndicationOnDrag>> MPIndicationsOnDrag;
    std::vector<Engine::Ref<MergePairIndicationOnDrag>> MPIndicationsOnDragTemp;

    static void Describe(Engine::Fields<MergePairsVisual>& InFields);

    /// Shows or hides the static markers; showing with a parent places them on that parent's squads.
    void ToggleStaticIndication(bool bEnable, const Engine::Object* InDraggableParent);
    /// Shows or hides the on-drag markers; showing places them for the dragged squad (none: the bonus squad).
    void ToggleOnDragIndication(bool bEnable, const MergeEntry* InDragEntry, const Engine::Object* InDraggableParent);

    /// The squads among the parent's children, in child order.
    static std::vector<Engine::Ref<MergeEntry>> GetMergeEntryList(const Engine::Object* InEntriesParent);
    /// The pair groups of the parent's squads (only InEntry's group when one is given).
    static std::optional<std::vector<std::vector<Engine::Ref<MergeEntry>>>>
    GetMergePotentials(const Engine::Object* InMergeEntriesParent, const MergeEntry* InEntry);

private:
    void UpdateMergePairIndication(const Engine::Object* InDraggableParent);
    void UpdateOnDragIndication(const MergeEntry* InDragEntry, const Engine::Object* InDraggableParent);
    MergePairIndication* GetIndication(const std::string& InKey);
    MergePairIndicationOnDrag* GetIndicationOnDrag();
    void TrackIndicationObject(const std::string& InKey, MergePairIndication& InMarker);
    Engine::Object* MakeMarker(const Engine::TemplateRef& InPrefab, const Engine::Ref<Engine::Object>& InParent);
};

} // namespace Kelvarn
