#pragma once

#include "engine/async/Promise.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

// A reusable countdown. Play starts a run of Duration seconds (scaled frame
// time, or unscaled when ScaledTime is false) and returns its promise; the run
// resolves it and raises Finish on the first frame whose accumulated time
// reaches the duration. Pause and Resume hold and continue a run; Stop ends it
// and leaves its promise pending.
class Timer : public Component {
  public:
    static void Register(TypeRegistry& types);

    Event<> Finish;

    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    float CurrentTime() const { return time; }
    bool IsPlaying() const { return playing; }
    bool IsStarted() const { return started; }
    bool ScaledTime() const { return scaledTime; }
    void SetScaledTime(bool value) { scaledTime = value; }

    // While a run is playing, its promise again (nothing restarts). Otherwise a
    // new promise (the one before is dropped unsettled): completed at once for a
    // duration of zero or less, else counted from the time already elapsed.
    Promise<> Play();
    void Pause();
    void Resume();
    void Stop();

    void Update() override;

  private:
    void Complete();

    float duration = 0.f;
    float time = 0.f;
    bool started = false;
    bool playing = false;
    bool scaledTime = true;
    Promise<> promise;
};

}  // namespace engine
