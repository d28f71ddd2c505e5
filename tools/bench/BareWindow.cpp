// kelvarn-bare-window [--window WxH]: opens a window with a GL ES context, draws one triangle with one shader,
// shows it and prints the milliseconds from the start of main to that first picture: the floor for the game's
// own first frame, which its log gives as "First frame on screen after N ms".

#include "platform/desktop/BareWindow.h"
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>

int main(int InCount, char** InArguments)
{
    const auto Started = std::chrono::steady_clock::now();
    CLI::App Command("The least window that shows a picture, and how long it took");
    std::string WindowText = "540x960";
    Command.add_option("--window", WindowText, "The window's size in points, WxH");
    CLI11_PARSE(Command, InCount, InArguments);
    Platform::WindowOptions Options;
    Options.Title = "Bare window";
    Options.Size = KelvarnApp::ParseWindowSize(WindowText);
    if (!Options.Size)
    {
        std::fputs(fmt::format("kelvarn-bare-window: {} is not a window size\n", WindowText).c_str(), stderr);
        return 2;
    }
    std::string Error;
    if (!Platform::ShowBareFrame(Options, Error))
    {
        std::fputs(fmt::format("kelvarn-bare-window: {}\n", Error).c_str(), stderr);
        return 1;
    }
    const std::chrono::duration<double, std::milli> Took = std::chrono::steady_clock::now() - Started;
    std::puts(fmt::format("First frame on screen after {:.1f} ms", Took.count()).c_str());
    return 0;
}
