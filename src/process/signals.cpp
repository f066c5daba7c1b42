/*
 * Turns stop signals into a number the program can poll: the handler only stores the signal, and
 * stop_signal reads it back.
 */
#include "process/signals.h"

#include <signal.h>

#include <csignal>

namespace process {

namespace {

// A volatile sig_atomic_t is a type a handler may write while normal code reads it.
volatile std::sig_atomic_t caught = 0;

extern "C" void note_signal(int sig) {
    caught = sig;
}

}  // namespace

void install_signal_handlers() {
    // The flags stay zero, so without SA_RESTART a blocking call can return early with EINTR when
    // a signal arrives.
    struct sigaction stop {};
    stop.sa_handler = note_signal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGHUP, &stop, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
    sigaction(SIGPIPE, &ignore, nullptr);
}

int stop_signal() {
    // Nothing resets this; a later stop signal replaces the earlier number.
    return caught;
}

}  // namespace process
