// kelvarn: the game on a desktop.

#include "app/AppOptions.h"
#include "app/DesktopGame.h"

#include <string>
#include <vector>

// Skips the program's own name, has the arguments parsed, and returns the exit code of the parse
// or of the game.
int main(int InCount, char** InArguments)
{
    const std::vector<std::string> Arguments(InArguments + 1, InArguments + InCount);
    const KelvarnApp::ParsedOptions Parsed = KelvarnApp::ParseOptions(Arguments, KELVARN_VERSION);
    if (!Parsed.Options)
        return Parsed.ExitCode;
    return KelvarnApp::RunDesktopGame(*Parsed.Options);
}
