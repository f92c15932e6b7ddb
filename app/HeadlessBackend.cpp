/*
 * Ends a windowless run once QuitSignals has seen a quit signal.
 */
#include "app/HeadlessBackend.h"

#include "app/QuitSignals.h"

namespace app {

bool HeadlessBackend::Start() {
    QuitSignals::Install();
    return true;
}

bool HeadlessBackend::PumpEvents() {
    return !QuitSignals::Received();
}

}  // namespace app
