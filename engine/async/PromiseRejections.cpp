/*
 * Passes a rejection nobody handled to the subscribers of one shared event, or writes it to the
 * error log when there are none.
 */
#include "engine/async/PromiseRejections.h"

#include "engine/core/Log.h"

namespace engine {

Event<const PromiseCore&, const std::exception_ptr&>& PromiseRejections::Unhandled() {
    static Event<const PromiseCore&, const std::exception_ptr&> unhandled;
    return unhandled;
}

void PromiseRejections::Report(PromiseCore& core, const std::exception_ptr& error) {
    // TakeReport sets the core's flag as it answers, so a repeated report, such as one from the
    // core's destructor, stops here.
    if (!core.TakeReport()) return;
    if (Unhandled().Empty()) {
        Log::Error("Promise", "unhandled rejection of " + core.ToString() + ": " + Describe(error));
        return;
    }
    Unhandled().Invoke(core, error);
}

std::string PromiseRejections::Describe(const std::exception_ptr& error) {
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine
