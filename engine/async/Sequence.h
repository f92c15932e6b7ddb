#pragma once

#include <functional>
#include <memory>

#include "engine/async/SequenceCore.h"
#include "engine/async/Tween.h"

namespace engine {

// A tween made of other tweens on one timeline: Append puts a tween at the end,
// Join beside the item added last, Insert at a time; intervals and callbacks
// take their place the same way. Items are added before the sequence first
// plays; the tweens added belong to the sequence from then on.
//
//   Sequence::Create().Append(grow).Join(fade).AppendInterval(0.05f).AppendCallback(done);
class Sequence : public Tween {
  public:
    // An empty sequence, started (it plays from the next tween update).
    static Sequence Create();
    // An empty sequence that waits for its first Restart: a timeline built once and played again
    // and again.
    static Sequence Prepare();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    // Length of the timeline in seconds.
    float Length() const;

  private:
    explicit Sequence(std::shared_ptr<SequenceCore> core);
    SequenceCore* Timeline() const;
};

}  // namespace engine
