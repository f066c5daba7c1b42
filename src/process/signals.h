#pragma once

namespace process {

// SIGTERM, SIGINT and SIGHUP (the terminal the game was started from closed) only note that the
// game is to end, so that the main loop or a script run ends it cleanly at its next step.
// SIGXFSZ is ignored: a file-size limit then shows as a write that fails, which the store already
// survives. SIGPIPE is ignored: a log reader that goes away makes log lines fail, never the game.
void install_signal_handlers();

// The stop signal that has arrived, or 0.
int stop_signal();

}  // namespace process
