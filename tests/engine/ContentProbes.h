#pragma once
// Component types that the content fixtures name, and what they saw when they were created.

#include "engine/assets/TemplateRef.h"
#include "engine/scene/Object.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Testing
{

class Counter : public Engine::Component
{
public:
    int Count = 0;
    std::vector<int> Steps;
    static void Describe(Engine::Fields<Counter>& InFields);
};

class Beacon : public Engine::Component
{
public:
    float FlickerSeconds = 0.4f;
    Engine::Ref<Engine::Object> Glow;
    Engine::Ref<Counter> Tally;
    std::string Label;
    glm::vec3 Offset{0.0f};

    // What the first callback found.
    bool bCreated = false;
    bool bSawGlow = false;
    int SawTally = -1;
    int SawObjectsInTree = 0;
    glm::vec3 SawPosition{0.0f};

    static void Describe(Engine::Fields<Beacon>& InFields);

protected:
    void OnCreate() override;
};

class Squad : public Engine::Component
{
public:
    Engine::TemplateRef Unit;
    int Size = 1;
    static void Describe(Engine::Fields<Squad>& InFields);
};

/// Registers the types above; safe to call more than once.
void RegisterContentProbes();

/// The fixture folder of content.
const char* ContentFolder();

} // namespace Testing
