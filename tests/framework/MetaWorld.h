#pragma once
// A framework world that also reads the meta modules' fixture assets through a catalogue, with the game's
// generator seeded, and whose next run (Restart) sees the same store, the same clock and fresh assets.

#include "FrameworkWorld.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "framework/meta/MetaTypes.h"

namespace TambloTest
{

class MetaWorld : public FrameworkWorld
{
protected:
    static constexpr float Frame = 1.0f / 60;

    void SetUp() override
    {
        FrameworkWorld::SetUp();
        Tamblo::RegisterMetaTypes();
        Engine::Random::Game().Seed(20260601);
        InstallAssets();
    }

    void Restart()
    {
        StartWorld();
        InstallAssets();
    }

    /// An instance of the template at InAddress, after the frame that starts it.
    Engine::Object& Place(const std::string& InAddress)
    {
        Engine::Catalogue& Assets = *Engine::Catalogue::Current();
        Engine::Object* Made = Assets.InstantiateNow(*Assets.LoadTemplate(InAddress), nullptr);
        EXPECT_NE(Made, nullptr) << InAddress;
        return *Made;
    }

    void Run(float InSeconds)
    {
        for (float Done = 0.0f; Done < InSeconds; Done += Frame)
            W->Step(Frame);
    }

    /// The lines at error level that contain InText.
    int ErrorsWith(std::string_view InText) const
    {
        int Count = 0;
        for (const std::string& Line : Errors())
            Count += Line.find(InText) != std::string::npos ? 1 : 0;
        return Count;
    }

private:
    void InstallAssets() { Engine::Catalogue::Install(*W, FixturePath("meta")); }
};

} // namespace TambloTest
