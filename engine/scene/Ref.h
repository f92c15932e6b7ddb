#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

// Non-owning handle to an engine object. It reads as empty once the object has
// been destroyed, so "if it still exists" is `if (ref)`.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : life_(object ? static_cast<const Object*>(object)->Life() : nullptr) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : life_(other.Get() ? other.Get()->Life() : nullptr) {}

    T* Get() const {
        if (!life_ || !life_->object) return nullptr;
        return static_cast<T*>(life_->object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when this Ref once pointed at something (alive or not).
    bool WasSet() const { return life_ != nullptr; }
    void Reset() { life_.reset(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
