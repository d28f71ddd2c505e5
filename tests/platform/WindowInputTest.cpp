/*
 * Feeds mouse, finger and window events into a WindowInput and checks the single stream of pointer
 * samples that comes out. The first test is a table: each case makes its calls on a fresh input,
 * the samples are taken and written out as text, and the text is compared with the expected one.
 * Whichever source presses first holds the pointer until it is released or cancelled, and the
 * cases probe what other sources and window events do meanwhile. The second test covers the
 * window's state: pause and resume events and the request to quit.
 */
#include "platform/desktop/WindowInput.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Platform::WindowInput;
using EKind = Engine::Device::PointerSample::EKind;
using ESource = WindowInput::ESource;

// Passed with each move as the window's size, so an x of 5 lies inside and an x of -1 lies
// outside.
const glm::vec2 Frame{100.0f, 200.0f};

// Writes samples as readable text so that a mismatch shows the whole sequence. Each entry ends in
// a space, which is why the expected strings do too. A Cancel is written without its position, so
// the cases do not check where it happened.
std::string Describe(const std::vector<Engine::Device::PointerSample>& InSamples)
{
    std::string Text;
    for (const auto& S : InSamples)
    {
        // Indexed by the enumerator's numeric value, so the names have to stay in the order of
        // EKind.
        static const char* const Names[] = {"Down", "Move", "Up", "Cancel"};
        if (S.Kind == EKind::Cancel)
            Text += fmt::format("{} ", Names[static_cast<int>(S.Kind)]);
        else
            Text += fmt::format("{}({},{}) ", Names[static_cast<int>(S.Kind)], S.Position.x, S.Position.y);
    }
    return Text;
}

TEST(WindowInput, OnePointerOutOfTheMouseAndTheFirstFinger)
{
    struct Case
    {
        const char* Name;
        std::function<void(WindowInput&)> Do;
        const char* Samples;
    };
    const std::vector<Case> Cases = {
        {"a mouse click",
         [](WindowInput& In)
         {
             In.PointerDown(ESource::Mouse, 0, {10, 20});
             In.PointerUp(ESource::Mouse, 0, {11, 21});
         },
         "Down(10,20) Up(11,21) "},
        {"the mouse points between presses",
         [](WindowInput& In) {
             In.PointerMove(ESource::Mouse, 0, {5, 5}, Frame);
         },
         "Move(5,5) "},
        {"a finger only points while it touches",
         [](WindowInput& In)
         {
             // No finger is down yet, so this move leaves no sample, whereas the same move by the
             // mouse would.
             In.PointerMove(ESource::Finger, 3, {5, 5}, Frame);
             In.PointerDown(ESource::Finger, 3, {6, 6});
             In.PointerMove(ESource::Finger, 3, {7, 7}, Frame);
             In.PointerUp(ESource::Finger, 3, {8, 8});
         },
         "Down(6,6) Move(7,7) Up(8,8) "},
        {"a second finger is ignored while the first holds the pointer",
         [](WindowInput& In)
         {
             In.PointerDown(ESource::Finger, 1, {10, 10});
             In.PointerDown(ESource::Finger, 2, {50, 50});
             In.PointerMove(ESource::Finger, 2, {55, 55}, Frame);
             // The release of a finger that does not hold the pointer must not end the first
             // finger's press. Finger 2 gets the pointer only by pressing anew once finger 1 is
             // up, so six calls yield three samples.
             In.PointerUp(ESource::Finger, 2, {55, 55});
             In.PointerUp(ESource::Finger, 1, {12, 12});
             In.PointerDown(ESource::Finger, 2, {60, 60});
         },
         "Down(10,10) Up(12,12) Down(60,60) "},
        {"the mouse is ignored while a finger holds the pointer",
         [](WindowInput& In)
         {
             In.PointerDown(ESource::Finger, 1, {10, 10});
             In.PointerDown(ESource::Mouse, 0, {30, 30});
             In.PointerMove(ESource::Mouse, 0, {31, 31}, Frame);
             In.PointerUp(ESource::Finger, 1, {10, 10});
         },
         "Down(10,10) Up(10,10) "},
        {"leaving the window cancels a press and swallows its release",
         [](WindowInput& In)
         {
             In.PointerDown(ESource::Mouse, 0, {10, 10});
             In.MouseLeft();
             // The press has already ended in a Cancel. A further Up would give the receiver a
             // release without a press.
             In.PointerUp(ESource::Mouse, 0, {10, 10});
         },
         "Down(10,10) Cancel "},
        {"dragging past the edge cancels",
         [](WindowInput& In)
         {
             In.PointerDown(ESource::Mouse, 0, {10, 10});
             // An x of -1 is past the left edge, so the move turns into a Cancel. The next move,
             // at 5, is inside again and counts as plain pointing, since the mouse needs no press
             // to point.
             In.PointerMove(ESource::Mouse, 0, {-1, 10}, Frame);
             In.PointerMove(ESource::Mouse, 0, {5, 10}, Frame);
         },
         "Down(10,10) Cancel Move(5,10) "},
        {"losing focus cancels, also a finger's press",
         [](WindowInput& In)
         {
             In.PointerDown(ESource::Finger, 4, {10, 10});
             In.FocusLost();
             In.PointerUp(ESource::Finger, 4, {10, 10});
         },
         "Down(10,10) Cancel "},
        {"minimising cancels",
         [](WindowInput& In)
         {
             In.PointerDown(ESource::Mouse, 0, {10, 10});
             In.SetMinimised(true);
         },
         "Down(10,10) Cancel "},
        {"nothing to cancel without a press",
         [](WindowInput& In)
         {
             In.MouseLeft();
             In.FocusLost();
         },
         ""},
    };
    for (const Case& C : Cases)
    {
        // A new input for each case, so a press left open by one cannot swallow events in the
        // next.
        WindowInput Input;
        C.Do(Input);
        EXPECT_EQ(Describe(Input.TakeSamples()), C.Samples) << C.Name;
        // Taking the samples also empties the queue, so a second call gives nothing.
        EXPECT_TRUE(Input.TakeSamples().empty()) << C.Name;
    }
}

TEST(WindowInput, MinimisingPausesAndRestoringResumesOncePerChange)
{
    WindowInput Input;
    std::vector<std::string> Heard;
    Input.EventOnPause.Add(nullptr, [&] { Heard.push_back("pause"); });
    Input.EventOnResume.Add(nullptr, [&] { Heard.push_back("resume"); });
    // The window is not minimised to begin with, so this raises no event. Of the five calls only
    // the third's predecessor and the fourth change the state, which gives one pause and one
    // resume.
    Input.SetMinimised(false);
    Input.SetMinimised(true);
    Input.SetMinimised(true);
    EXPECT_TRUE(Input.IsMinimised());
    Input.SetMinimised(false);
    Input.SetMinimised(false);
    EXPECT_EQ(Heard, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(Input.IsQuitRequested());
    Input.RequestQuit();
    EXPECT_TRUE(Input.IsQuitRequested());
}

} // namespace
