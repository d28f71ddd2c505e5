#include "tools/pilot/MonkeyMode.h"

#include "game/board/MergeController.h"
#include "game/board/MergeGameStateController.h"
#include "game/board/MergeGrid.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "tools/pilot/GameView.h"
#include "tools/pilot/PlayMode.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace KelvarnPilot
{
namespace
{
/// Window sizes a phone or a desktop window takes: portrait from 9:21 to 3:4, square and landscape.
constexpr glm::ivec2 Sizes[] = {{540, 960},  {360, 640}, {720, 1280}, {411, 959},  {600, 800},
                                {768, 1024}, {800, 800}, {960, 540},  {1280, 720}, {450, 1050}};

class Monkey
{
public:
    Monkey(Pilot& InPilot, std::uint64_t InSeed) : Run(InPilot), Dice(InSeed ^ 0x6d6f6e6b6579ull) {}

    /// Random things until InSeconds of game time have passed; false once the run has failed.
    bool Play(double InSeconds);
    /// Closes whatever is open and leaves a fight in hand, as a player who wants the board back; false when the
    /// board does not come back in time, which is a dead end, or the run failed.
    bool Tidy();
    int Events() const { return EventCount; }
    int Fights() const { return FightCount; }

private:
    int Below(int InEnd) { return std::uniform_int_distribution<int>(0, std::max(InEnd, 1) - 1)(Dice); }
    float Between(float InLow, float InHigh) { return std::uniform_real_distribution<float>(InLow, InHigh)(Dice); }

    glm::vec2 AnyPixel()
    {
        const glm::vec2 Frame(Run.WindowSize());
        return {Between(0.0f, Frame.x), Between(0.0f, Frame.y)};
    }
    /// A point inside one of the controls the screen shows, enabled or not; anywhere when it shows none.
    glm::vec2 OnAControl();
    /// The centre of a board cell on the screen, when there is a board.
    std::optional<glm::vec2> OnACell();
    glm::vec2 DragStart();
    glm::vec2 DragEnd();

    /// Notes a fight that ended since the last look.
    void Watch();
    bool Act();

    static constexpr std::uint64_t TidyFrames = std::uint64_t{120} * 60;
    /// Looks, half a second apart, at a quiet board before it counts as settled.
    static constexpr int QuietLooks = 4;

    Pilot& Run;
    std::mt19937_64 Dice;
    int EventCount = 0;
    int FightCount = 0;
    EGameState LastState = EGameState::None;
};

glm::vec2 Monkey::OnAControl()
{
    const Engine::UiSnapshot Screen = InspectScreen(Run.World());
    if (Screen.Controls.empty())
        return AnyPixel();
    const Engine::UiSnapshot::Control& Control = Screen.Controls[Below(static_cast<int>(Screen.Controls.size()))];
    const glm::vec4 Rect = Control.Rect;
    return {Rect.x + Rect.z * Between(0.1f, 0.9f), Rect.y + Rect.w * Between(0.1f, 0.9f)};
}

std::optional<glm::vec2> Monkey::OnACell()
{
    const Kelvarn::TheGameMode* Mode = Kelvarn::TheGameMode::Exist() ? &Kelvarn::TheGameMode::I() : nullptr;
    const Kelvarn::MergeGameStateController* Merge = Mode ? Mode->MergeStateCtr() : nullptr;
    const Kelvarn::MergeGrid* Grid = Merge && Merge->MController ? Merge->MController->MGrid.Get() : nullptr;
    const Kelvarn::Grid2D* Model = Grid ? Grid->Grid2D() : nullptr;
    if (!Model)
        return std::nullopt;
    std::string Error;
    return Run.Locate({Target::EKind::Cell, {}, {Below(Model->Width), Below(Model->Height)}, {}}, Error);
}

glm::vec2 Monkey::DragStart()
{
    switch (Below(3))
    {
    case 0:
        return OnAControl();
    case 1:
        return OnACell().value_or(AnyPixel());
    default:
        return AnyPixel();
    }
}

glm::vec2 Monkey::DragEnd()
{
    return Below(2) == 0 ? OnACell().value_or(AnyPixel()) : AnyPixel();
}

void Monkey::Watch()
{
    const EGameState Now = CurrentState(Run.World());
    if (LastState == EGameState::Fight && Now != EGameState::Fight)
        ++FightCount;
    LastState = Now;
}

bool Monkey::Tidy()
{
    // What closes each panel, pop-up and card, the fight's leave button (inside the settings) first.
    constexpr std::string_view Closers[] = {"AcceptTerms", "AdClose",  "LeaveFight", "NewUnitOk", "OfferClose",
                                            "TeamClose",   "NoThanks", "No",         "Next",      "Close"};
    const std::uint64_t Last = Run.FrameNumber() + TidyFrames;
    std::string Pressed = "nothing";
    int Quiet = 0;
    while (Run.FrameNumber() < Last)
    {
        std::optional<glm::vec2> Press;
        for (std::string_view Name : Closers)
            if ((Press = LocateEnabledControl(Run.World(), Name)))
            {
                Pressed = Name;
                break;
            }
        const EGameState State = CurrentState(Run.World());
        // The board with nothing open, and nothing opening: a panel greets a new squad a second after it came,
        // and an advertisement's card can be closed only once its countdown has run.
        Quiet = !Press && State == EGameState::Merge && !ShownAdCard(Run.World()) ? Quiet + 1 : 0;
        if (Quiet > QuietLooks)
            return true;
        if (!Press && State == EGameState::Fight && (Press = LocateEnabledControl(Run.World(), "Settings")))
            Pressed = "Settings";
        if ((Press && !Run.Tap(*Press)) || !Run.Run(30))
            return false;
        Watch();
    }
    const std::optional<glm::vec2> At = LocateEnabledControl(Run.World(), Pressed);
    const Engine::Object* Reached = At ? ScreenObjectAt(Run.World(), *At) : nullptr;
    Run.Fail(fmt::format("a dead end: the way back to the board did not come within {} s of game time; the last "
                         "press, on {}, reached {}",
                         TidyFrames / 60, Pressed, Reached ? Reached->Path() : std::string("the world")));
    return false;
}

bool Monkey::Act()
{
    ++EventCount;
    const int Roll = Below(100);
    if (Roll < 45)
        return Run.Tap(OnAControl());
    if (Roll < 60)
        return Run.Tap(AnyPixel());
    if (Roll < 85)
        return Run.Drag(DragStart(), DragEnd());
    if (Roll < 93)
        return Run.Pause() && Run.Run(1 + Below(120)) && Run.Resume();
    Run.Resize(Sizes[Below(static_cast<int>(std::size(Sizes)))]);
    return Run.Run(1);
}

bool Monkey::Play(double InSeconds)
{
    const std::uint64_t Last = Run.FrameNumber() + static_cast<std::uint64_t>(std::llround(InSeconds * 60.0));
    while (Run.FrameNumber() < Last)
    {
        // Mostly quick hands, now and then a pause long enough for a fight to go on by itself.
        const int Waiting = Below(20) == 0 ? 60 + Below(400) : Below(30);
        if (!Act() || !Run.Run(Waiting))
            return false;
        Watch();
    }
    return true;
}
} // namespace

int RunMonkey(Pilot& InPilot, const MonkeyOptions& InOptions, std::ostream& Out, std::ostream& Err)
{
    const glm::ivec2 Window = InPilot.WindowSize();
    Monkey Hands(InPilot, InPilot.Seed());
    if (!Hands.Play(InOptions.Minutes * 60.0))
    {
        Err << InPilot.Failure()->Line() << "\n" << InPilot.Dump() << "\n";
        return 1;
    }
    InPilot.Resize(Window);
    // Whatever the hands left open, a player closes it, comes back to the board, and plays on until the level in
    // hand is won.
    if (!Hands.Tidy())
    {
        Err << InPilot.Failure()->Line() << "\n" << InPilot.Dump() << "\n";
        return 1;
    }
    PlayOptions Finish;
    const Kelvarn::UserController* User = Kelvarn::TheGameMode::Exist() ? Kelvarn::TheGameMode::I().User() : nullptr;
    Finish.Levels = User ? User->CurrentLevelIndex() : 1;
    std::ostringstream Fought;
    if (const int Code = RunPlay(InPilot, Finish, Fought, Err); Code != 0)
        return Code;
    const std::string Lines = Fought.str();
    nlohmann::json Line;
    Line["events"] = Hands.Events();
    Line["fights"] = Hands.Fights() + static_cast<int>(std::count(Lines.begin(), Lines.end(), '\n'));
    Out << Line.dump() << '\n' << std::flush;
    return 0;
}

} // namespace KelvarnPilot
