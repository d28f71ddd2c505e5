#pragma once
// A game test world with a small game mode scene built from the templates in fixtures/: the game mode, its
// profile and statistics, and two state controllers that note what happens to them and can hold their
// activation or deactivation open until the test lets them go.

#include "GameTestWorld.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateParser.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Files.h"
#include "engine/scene/ComponentTypes.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/GameStateController.h"
#include "game/flow/state/TheGameMode.h"

#include <map>
#include <string>
#include <vector>

namespace KelvarnTest
{

/// The player's soft currency; 0 without a stack.
inline int SoftOf(const Kelvarn::UserController& InUser)
{
    const Tamblo::Item* Soft = InUser.GetItem("Resource", "SOFT");
    return Soft ? Soft->Amount : 0;
}

/// What the test controllers did, in order: "MERGE activating", "MERGE enabled", ...
inline std::vector<std::string> StateJournal;

template <Kelvarn::EGameState State>
class TestStateController : public Kelvarn::GameStateController
{
public:
    bool bHoldActivation = false;
    bool bHoldDeactivation = false;
    int Inits = 0;
    /// The game mode's token as the activation routine saw it.
    Engine::CancelToken TokenDuringActivation;

    Kelvarn::EGameState ResponsibleForState() const override { return State; }
    void InternatInitRoutine() override { ++Inits; }

    Engine::Task<> InternalActivateRoutine() override
    {
        Note("activating");
        TokenDuringActivation = Kelvarn::TheGameMode::GetCancellationToken();
        co_await Engine::WaitUntil([this] { return !bHoldActivation; });
        Note("activated");
    }
    Engine::Task<> InternalDeactivateRoutine() override
    {
        Note("deactivating");
        co_await Engine::WaitUntil([this] { return !bHoldDeactivation; });
        Note("deactivated");
    }

protected:
    void OnEnable() override { Note("enabled"); }
    void OnDisable() override { Note("disabled"); }

private:
    void Note(const char* InWhat) { StateJournal.push_back(std::string(ToString(State)) + " " + InWhat); }
};

using TestMergeStateController = TestStateController<Kelvarn::EGameState::MERGE>;
using TestFightStateController = TestStateController<Kelvarn::EGameState::FIGHT>;

class GameModeWorld : public GameTestWorld
{
protected:
    void SetUp() override
    {
        GameTestWorld::SetUp();
        StateJournal.clear();
        static const bool bRegistered = []
        {
            Engine::ComponentTypes::Register<TestMergeStateController>("TestMergeStateController");
            Engine::ComponentTypes::Register<TestFightStateController>("TestFightStateController");
            return true;
        }();
        (void)bRegistered;
    }

    /// Builds the fixture scene InFile at the top of the world.
    Engine::Object* Instantiate(const std::string& InFile)
    {
        std::shared_ptr<const Engine::Template> Made = LoadFixture(InFile);
        return Made ? Engine::Catalogue::Current()->InstantiateNow(*Made, nullptr) : nullptr;
    }

    /// A fixture template; it may extend the game's own templates, and other fixtures as "Fixtures/<file>".
    std::shared_ptr<const Engine::Template> LoadFixture(const std::string& InFile)
    {
        if (auto Known = Fixtures.find(InFile); Known != Fixtures.end())
            return Known->second;
        const std::string Text =
            Engine::ReadWholeFile(std::filesystem::path(__FILE__).parent_path() / "fixtures" / InFile).value_or("");
        std::vector<std::string> ParseErrors;
        auto Root = Engine::Detail::ParseTemplate(
            Engine::Json::parse(Text), InFile, "GameMode",
            [this](const std::string& InAddress, Engine::JsonReader&) -> std::shared_ptr<const Engine::Template>
            {
                constexpr std::string_view Prefix = "Fixtures/";
                if (InAddress.starts_with(Prefix))
                    return LoadFixture(InAddress.substr(Prefix.size()));
                return Engine::Catalogue::Current()->LoadTemplate(InAddress);
            },
            ParseErrors);
        EXPECT_TRUE(ParseErrors.empty()) << (ParseErrors.empty() ? "" : ParseErrors.front());
        if (!Root)
            return nullptr;
        auto Made = std::make_shared<const Engine::Template>("Fixtures/" + InFile, std::move(Root));
        Fixtures[InFile] = Made;
        return Made;
    }

    /// The fixture game mode, started and settled in MERGE.
    Kelvarn::TheGameMode& StartGameMode(const std::string& InFile = "GameMode.json")
    {
        Engine::Object* Made = Instantiate(InFile);
        EXPECT_NE(Made, nullptr);
        GameModeObject = Engine::Ref<Engine::Object>(Made);
        Kelvarn::TheGameMode& Mode = *Made->Find<Kelvarn::TheGameMode>();
        FramesUntil([&Mode] { return Mode.CurrentStateCTR && Mode.CurrentStateCTR->IsEnabled(); }, 120);
        return Mode;
    }

    template <class T>
    T& Controller() const
    {
        return *GameModeObject->FindInChildren<T>(true);
    }

    std::map<std::string, std::shared_ptr<const Engine::Template>> Fixtures;
    Engine::Ref<Engine::Object> GameModeObject;
};

} // namespace KelvarnTest
