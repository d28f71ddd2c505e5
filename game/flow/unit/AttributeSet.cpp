/*
 * Stores a unit's attributes by kind and reports changes to listeners. Init fills the table,
 * ApplyAttributeModifier edits one entry through a copy, and the two getters hand out copies, so a
 * caller cannot alter the table through them.
 */
#include "game/flow/unit/AttributeSet.h"

#include "engine/core/Log.h"
#include "game/flow/unit/AttributeModifiersStatics.h"

namespace Kelvarn
{

void AttributeSet::Init(std::span<const Attribute> InList)
{
    if (InList.empty())
    {
        Engine::Log::Error("Bad attributes list parameter!", &Owner());
        return;
    }
    Table.emplace();
    // The event goes out while the table is still filling: a listener on the first of three
    // entries finds only that one. With a repeated UID the later entry stays.
    for (const Attribute& Entry : InList)
    {
        (*Table)[Entry.UID] = Entry;
        EventOnAttributeChange.Raise(Entry, AttributeModifier{});
    }
}

bool AttributeSet::ApplyAttributeModifier(AttributeModifier InModifier)
{
    if (!AttributeModifiersStatics::IsValid(InModifier) || !HasAttribute(InModifier.AffectedAttribute))
        return false;
    // Working on a copy keeps the stored entry as it was when the apply fails.
    Attribute Changed = *Table->Find(InModifier.AffectedAttribute);
    if (EventOnPreAttributeChange.HasListeners())
        EventOnPreAttributeChange.Raise(InModifier);
    if (!Changed.ApplyAttributeMF(InModifier))
        return false;
    (*Table)[Changed.UID] = Changed;
    // The listeners get their own copy: one of them may re-enter the set and replace its table.
    EventOnAttributeChange.Raise(Changed, InModifier);
    return true;
}

Attribute AttributeSet::GetAttribute(Attribute::EType InType) const
{
    if (!Table)
        return {};
    const Attribute* Found = Table->Find(InType);
    return Found ? *Found : Attribute{};
}

float AttributeSet::GetAttributeValue(Attribute::EType InType) const
{
    return GetAttribute(InType).CurrentValue;
}

bool AttributeSet::HasAttribute(Attribute::EType InType) const
{
    return Table && Table->Contains(InType);
}

} // namespace Kelvarn
