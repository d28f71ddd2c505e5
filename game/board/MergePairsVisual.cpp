/*
 * Keeps two sets of markers in step with the squads that can merge. An update moves the current
 * markers to a Temp container, asks for the pair groups, takes markers back from Temp or makes new
 * ones, and destroys what is left there. The static set is pooled by merge key, the on-drag set as
 * one plain list. The Temp containers therefore carry markers only within an update and are empty
 * between updates.
 */
#include "game/board/MergePairsVisual.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "game/board/MergeEntry.h"
#include "game/board/MergePairIndication.h"
#include "game/board/MergePairIndicationOnDrag.h"
#include "game/flow/KelvarnStatics.h"

namespace Kelvarn
{
namespace
{
// Destroys the object that owns the marker, not just the component. References whose marker is
// already gone are skipped, and the list ends empty.
template <class T>
void DestroyAll(std::vector<Engine::Ref<T>>& InOutMarkers)
{
    for (const Engine::Ref<T>& Marker : InOutMarkers)
        if (T* Live = Marker.Get())
            Tamblo::CustomDestroy(&Live->Owner());
    InOutMarkers.clear();
}

void DestroyAll(MergePairsVisual::Indications& InOutMarkers)
{
    for (auto& [Key, Markers] : InOutMarkers)
        DestroyAll(Markers);
    InOutMarkers.Clear();
}
} // namespace

void MergePairsVisual::Describe(Engine::Fields<MergePairsVisual>& InFields)
{
    InFields.Add("StaticIndicationParent", &MergePairsVisual::StaticIndicationParent)
        .Add("MPIndicationPrefab", &MergePairsVisual::MPIndicationPrefab)
        .Add("OnDragIndicationParent", &MergePairsVisual::OnDragIndicationParent)
        .Add("MPIndicationOnDragPrefab", &MergePairsVisual::MPIndicationOnDragPrefab);
}

// Enabling without a parent shows the markers where the last update left them. Disabling touches
// only the parent object, so the markers stay tracked for the next update.
void MergePairsVisual::ToggleStaticIndication(bool bEnable, const Engine::Object* InDraggableParent)
{
    if (Engine::Object* Parent = StaticIndicationParent.Get())
        Parent->SetActive(bEnable);
    if (bEnable && InDraggableParent)
        UpdateMergePairIndication(InDraggableParent);
}

// A null InDragEntry is passed on while enabling, which asks for the groups of all squads instead
// of one squad's.
void MergePairsVisual::ToggleOnDragIndication(bool bEnable, const MergeEntry* InDragEntry,
                                              const Engine::Object* InDraggableParent)
{
    if (Engine::Object* Parent = OnDragIndicationParent.Get())
        Parent->SetActive(bEnable);
    if (bEnable)
        UpdateOnDragIndication(InDragEntry, InDraggableParent);
}

// Looks at direct children only; a squad nested deeper is not found, and children without a
// MergeEntry are left out. A null parent gives an empty list.
std::vector<Engine::Ref<MergeEntry>> MergePairsVisual::GetMergeEntryList(const Engine::Object* InEntriesParent)
{
    std::vector<Engine::Ref<MergeEntry>> Entries;
    if (!InEntriesParent)
        return Entries;
    for (const Engine::Object* Child : InEntriesParent->Children())
        if (MergeEntry* Entry = Child->Find<MergeEntry>())
            Entries.emplace_back(Entry);
    return Entries;
}

std::optional<std::vector<std::vector<Engine::Ref<MergeEntry>>>>
MergePairsVisual::GetMergePotentials(const Engine::Object* InMergeEntriesParent, const MergeEntry* InEntry)
{
    return KelvarnStatics::GetMergePotentials(GetMergeEntryList(InMergeEntriesParent), InEntry);
}

void MergePairsVisual::UpdateMergePairIndication(const Engine::Object* InDraggableParent)
{
    DestroyAll(MPIndicationsTemp);
    MPIndicationsTemp = std::move(MPIndications);
    // A moved-from container has no guaranteed content, so it is cleared before new markers are
    // tracked in it.
    MPIndications.Clear();
    const auto Groups = GetMergePotentials(InDraggableParent, nullptr);
    int Group = 0;
    // When there are no groups, value_or supplies an empty list and the loop body is skipped; the
    // old markers are then all destroyed below.
    for (const std::vector<Engine::Ref<MergeEntry>>& Pair : Groups.value_or(decltype(Groups)::value_type{}))
    {
        for (const Engine::Ref<MergeEntry>& Entry : Pair)
        {
            const std::string Key = KelvarnStatics::GetMergeEntryID(Entry.Get());
            // Taking the marker by the squad's key lets it keep the look it had, as far as its
            // group number is unchanged. Two squads with the same key take two different markers,
            // because GetIndication removes the one it returns.
            MergePairIndication* Marker = GetIndication(Key);
            if (!Marker)
                continue;
            Marker->Refresh(Group);
            Marker->Owner().SetPosition(Entry->Owner().Position());
            TrackIndicationObject(Key, *Marker);
        }
        // The number counts groups, not markers, so both squads of a pair get the same look and a
        // marker that couldn't be made doesn't shift the later groups.
        ++Group;
    }
    // What remains in Temp belongs to squads that no longer have a partner, or to keys with fewer
    // squads than before.
    DestroyAll(MPIndicationsTemp);
}

void MergePairsVisual::UpdateOnDragIndication(const MergeEntry* InDragEntry, const Engine::Object* InDraggableParent)
{
    MPIndicationsOnDragTemp = std::move(MPIndicationsOnDrag);
    MPIndicationsOnDrag.clear();
    const auto Groups = GetMergePotentials(InDraggableParent, InDragEntry);
    for (const std::vector<Engine::Ref<MergeEntry>>& Pair : Groups.value_or(decltype(Groups)::value_type{}))
        for (const Engine::Ref<MergeEntry>& Entry : Pair)
        {
            // The dragged squad is part of its own group but gets no marker. When InDragEntry is
            // null, no live squad matches and all of them are marked.
            if (Entry.Get() == InDragEntry)
                continue;
            MergePairIndicationOnDrag* Marker = GetIndicationOnDrag();
            if (!Marker)
                continue;
            Marker->Refresh();
            Marker->Owner().SetPosition(Entry->Owner().Position());
            MPIndicationsOnDrag.emplace_back(Marker);
        }
    // Example: with five old markers and three squads to mark, three are reused and two are
    // destroyed here.
    DestroyAll(MPIndicationsOnDragTemp);
}

// Takes the oldest live marker of the key out of the pool, dropping dead references on the way,
// and makes a new one when none is left. Removal matters: a marker left in the pool would be
// destroyed at the end of the update.
MergePairIndication* MergePairsVisual::GetIndication(const std::string& InKey)
{
    if (auto* Pool = MPIndicationsTemp.Find(InKey))
        while (!Pool->empty())
        {
            const Engine::Ref<MergePairIndication> First = Pool->front();
            Pool->erase(Pool->begin());
            if (First)
                return First.Get();
        }
    Engine::Object* Made = MakeMarker(MPIndicationPrefab, StaticIndicationParent);
    return Made ? Made->Find<MergePairIndication>() : nullptr;
}

// On-drag markers all look alike, so any live one will do and no key is needed.
MergePairIndicationOnDrag* MergePairsVisual::GetIndicationOnDrag()
{
    while (!MPIndicationsOnDragTemp.empty())
    {
        const Engine::Ref<MergePairIndicationOnDrag> First = MPIndicationsOnDragTemp.front();
        MPIndicationsOnDragTemp.erase(MPIndicationsOnDragTemp.begin());
        if (First)
            return First.Get();
    }
    Engine::Object* Made = MakeMarker(MPIndicationOnDragPrefab, OnDragIndicationParent);
    return Made ? Made->Find<MergePairIndicationOnDrag>() : nullptr;
}

void MergePairsVisual::TrackIndicationObject(const std::string& InKey, MergePairIndication& InMarker)
{
    if (!InKey.empty())
        MPIndications[InKey].emplace_back(&InMarker);
}

// Falls back to this component's own object when the parent isn't set. Gives null without a
// catalogue, which the callers pass on as a null marker.
Engine::Object* MergePairsVisual::MakeMarker(const Engine::TemplateRef& InPrefab,
                                             const Engine::Ref<Engine::Object>& InParent)
{
    Engine::Catalogue* Assets = Engine::Catalogue::Current();
    return Assets ? Assets->InstantiateNow(InPrefab, InParent ? InParent.Get() : &Owner()) : nullptr;
}

} // namespace Kelvarn
