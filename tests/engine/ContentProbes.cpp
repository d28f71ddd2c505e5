/*
 * Gives three component types their field names and type names, so content can refer to them by
 * name. Beacon also notes, in its creation callback, what it could already reach, which lets a
 * test check the state at that moment.
 */
#include "ContentProbes.h"

#include "engine/scene/ComponentTypes.h"

namespace Testing
{
namespace
{
int CountTree(const Engine::Object& InObject)
{
    int Count = 1;
    for (const Engine::Object* Child : InObject.Children())
        Count += CountTree(*Child);
    return Count;
}
} // namespace

void Counter::Describe(Engine::Fields<Counter>& InFields)
{
    InFields.Add("Count", &Counter::Count).Add("Steps", &Counter::Steps);
}

void Beacon::Describe(Engine::Fields<Beacon>& InFields)
{
    InFields.Add("FlickerSeconds", &Beacon::FlickerSeconds)
        .Add("Glow", &Beacon::Glow)
        .Add("Tally", &Beacon::Tally)
        .Add("Label", &Beacon::Label)
        .Add("Offset", &Beacon::Offset);
}

void Beacon::OnCreate()
{
    bCreated = true;
    bSawGlow = static_cast<bool>(Glow);
    // The -1 keeps an empty reference apart from a Counter whose Count is 0.
    SawTally = Tally ? Tally->Count : -1;
    // Counting starts at the root, not at the owner: a root with two leaf children gives 3.
    SawObjectsInTree = CountTree(*Owner().Root());
    SawPosition = Owner().Position();
}

void Squad::Describe(Engine::Fields<Squad>& InFields)
{
    InFields.Add("Unit", &Squad::Unit).Add("Size", &Squad::Size);
}

void RegisterContentProbes()
{
    Engine::ComponentTypes::Register<Counter>("Counter");
    Engine::ComponentTypes::Register<Beacon>("Beacon");
    Engine::ComponentTypes::Register<Squad>("Squad");
}

const char* ContentFolder()
{
    return KELVARN_TEST_CONTENT;
}

} // namespace Testing
