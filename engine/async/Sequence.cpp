/*
 * Forwards each building call to the shared SequenceCore and returns the same handle, so calls can
 * be chained. When the core refuses an item it logs the reason and returns false; that result is
 * not passed on, and the chain continues without the item.
 */
#include "engine/async/Sequence.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    // Must come before the return, since moving core into the handle leaves it empty.
    Start(core);
    return Sequence(std::move(core));
}

Sequence Sequence::Prepare() {
    return Sequence(std::make_shared<SequenceCore>());
}

SequenceCore* Sequence::Timeline() const {
    // The constructor takes nothing but a SequenceCore, which is what makes this unchecked
    // downcast valid.
    return static_cast<SequenceCore*>(Core().get());
}

Sequence& Sequence::Append(const Tween& tween) {
    Timeline()->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Timeline()->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    Timeline()->Insert(at, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Timeline()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Timeline()->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Timeline()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    Timeline()->InsertCallback(at, std::move(callback));
    return *this;
}

float Sequence::Length() const {
    return Timeline()->Length();
}

}  // namespace engine
