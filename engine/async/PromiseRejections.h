#pragma once

#include <exception>
#include <string>

#include "engine/async/PromiseCore.h"
#include "engine/core/Event.h"

namespace engine {

// Where rejections that reach Done without a handler are reported: once per
// rejection, with the promise that carried it and the exception. The
// composition root subscribes one handler at start-up.
class PromiseRejections {
  public:
    static Event<const PromiseCore&, const std::exception_ptr&>& Unhandled();

    // Raises Unhandled for `core`'s rejection unless it was reported already.
    static void Report(PromiseCore& core, const std::exception_ptr& error);

    // The message of an exception ("unknown exception" for anything that is not a
    // std::exception).
    static std::string Describe(const std::exception_ptr& error);
};

}  // namespace engine
