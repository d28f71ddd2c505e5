#pragma once
// Test worlds with the shipped screens on a phone-sized frame: the screen root from the game's own template,
// reached by name and tapped through the real pointer.

#include "GameModeWorld.h"

#include "app/ContentWorld.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/persistence/Persistence.h"
#include "game/flow/hints/Hints.h"
#include "game/flow/profile/UserController.h"
#include "game/screens/UI.h"

#include <string>
#include <string_view>

namespace KelvarnTest
{

/// Reaching the shipped screens of a running game: its screen root, objects under it by name, and taps
/// through the real pointer on what the screens last laid out.
template <class Base>
class WithScreens : public Base
{
protected:
    static constexpr glm::ivec2 FrameSize{1080, 1920};

    Kelvarn::UI& Root() const { return *Kelvarn::TheGameMode::I().UI; }
    Kelvarn::UserController& Profile() const { return *Kelvarn::TheGameMode::I().User(); }
    int Coins() const
    {
        const Tamblo::Item* Held = Profile().GetItem("Resource", "SOFT");
        return Held ? Held->Amount : 0;
    }

    /// The first object of that name under the screen root, inactive ones included; "Name/Child/..." goes on
    /// down from there by the path.
    Engine::Object* Named(std::string_view InPath) const
    {
        const std::size_t Slash = InPath.find('/');
        Engine::Object* First = Root().Owner().FindDeep(InPath.substr(0, Slash));
        return First && Slash != std::string_view::npos ? First->Find(InPath.substr(Slash + 1)) : First;
    }
    std::string TextOf(std::string_view InLabelObject) const
    {
        const Engine::Object* Holder = Named(InLabelObject);
        const Engine::Label* Text = Holder ? Holder->Find<Engine::Label>() : nullptr;
        return Text ? Text->Text : std::string("<no label>");
    }

    /// Presses and releases the pointer over the middle of the object as last laid out, and lets it be heard.
    void Tap(const Engine::Object& InObject)
    {
        const auto* Rect = InObject.Find<Engine::RectTransform>();
        ASSERT_NE(Rect, nullptr) << InObject.Path();
        const std::optional<glm::vec4> Shown = this->W->template Service<Engine::UiSystem>()->ScreenRect(*Rect);
        ASSERT_TRUE(Shown) << InObject.Path() << " is not on the screen";
        const glm::vec2 At(Shown->x + Shown->z * 0.5f, Shown->y + Shown->w * 0.5f);
        Engine::Pointer& Mouse = *this->W->template Service<Engine::Pointer>();
        Mouse.Queue({Engine::Device::PointerSample::EKind::Down, At});
        Mouse.Queue({Engine::Device::PointerSample::EKind::Up, At});
        this->Frames(2);
    }
    void Tap(std::string_view InName)
    {
        const Engine::Object* Target = Named(InName);
        ASSERT_NE(Target, nullptr) << InName;
        Tap(*Target);
    }

    /// A player who has finished the tutorial: the hints remove themselves at the start, and no blocker stands
    /// over the screens.
    static void PastTheTutorial()
    {
        for (Kelvarn::Hints::EHint Summary : {Kelvarn::Hints::EHint::ALL_MERGE, Kelvarn::Hints::EHint::ALL_FIGHT})
            Tamblo::Persistence::SaveEncrypted<int>(Kelvarn::Hints::GetHintSaveKey(Summary), 1);
    }

    /// The shipped screen root under InGame, held by its game mode, on a phone-sized frame, for a player past the
    /// tutorial.
    Engine::Object* AddShippedScreens(Engine::Object& InGame)
    {
        KelvarnApp::SetFrameSize(*this->W, FrameSize, 1.0f);
        PastTheTutorial();
        Engine::Catalogue& Content = *this->W->template Service<Engine::Catalogue>();
        Engine::Object* Screens =
            Content.InstantiateNow(*Content.LoadTemplate("Assets/_Kelvarn/Prefabs/UI/UI.prefab"), &InGame);
        EXPECT_NE(Screens, nullptr);
        if (Screens)
            InGame.Find<Kelvarn::TheGameMode>()->UI = Engine::Ref<Kelvarn::UI>(Screens->Find<Kelvarn::UI>());
        return Screens;
    }

    /// Steps the frames of InSeconds of game time.
    void Seconds(float InSeconds) { this->Frames(static_cast<int>(InSeconds * 60.0f + 0.5f)); }
};

/// The fixture's game mode with the test state controllers and the shipped screen root.
class ScreensWorld : public WithScreens<GameModeWorld>
{
protected:
    /// Settled in MERGE, laid out, and the loading overlay gone.
    Kelvarn::TheGameMode& StartScreens(const std::string& InFile = "Screens.json")
    {
        KelvarnApp::SetFrameSize(*W, FrameSize, 1.0f);
        Kelvarn::TheGameMode& Mode = StartGameMode(InFile);
        Seconds(0.6f);
        return Mode;
    }

    /// Lets the switch that was asked for run to its end.
    void Settle()
    {
        FramesUntil([] { return Kelvarn::TheGameMode::I().CurrentStateCTR->IsEnabled(); });
        Frames(1);
    }
};

} // namespace KelvarnTest
