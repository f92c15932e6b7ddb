/*
 * Turns SIGINT and SIGTERM into a flag that the frame loop polls.
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace app {

namespace {
// The standard lets a signal handler write this type, so OnSignal does nothing more.
volatile std::sig_atomic_t received = 0;

void OnSignal(int) {
    received = 1;
}
}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignals::Received() {
    return received != 0;
}
void QuitSignals::Reset() {
    received = 0;
}

}  // namespace app
