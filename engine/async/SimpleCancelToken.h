#pragma once

namespace engine {

// A one-way cancel flag handed to long-running work: once cancelled it stays so.
class SimpleCancelToken {
  public:
    bool IsCancelled() const { return isCancelled; }
    void Cancel() { isCancelled = true; }

  private:
    bool isCancelled = false;
};

}  // namespace engine
