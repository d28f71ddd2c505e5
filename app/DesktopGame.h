#pragma once
// The kelvarn program on a desktop: finds its assets and font, opens the window, runs the world frame by
// frame and ends it cleanly. Minimising pauses (the store syncs, nothing is drawn and the loop sleeps on
// events); restoring resumes. Closing the window, SIGINT and SIGTERM end the world and exit with 0.

#include "app/AppOptions.h"

namespace KelvarnApp
{

/// Runs until the player quits; the exit code, after one line on standard error for what went wrong.
int RunDesktopGame(const AppOptions& InOptions);

} // namespace KelvarnApp
