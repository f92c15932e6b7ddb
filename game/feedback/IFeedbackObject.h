#pragma once

#include <type_traits>

namespace game {

// Marks the classes allowed to raise feedback (the player, enemies, their move
// states, the level, the finish, the economy and a few UI views). A request
// from anything else is dropped, so a stray caller cannot buzz the player.
class IFeedbackObject {
  public:
    virtual ~IFeedbackObject() = default;

    // The marker of any object, or nullptr when it does not carry it.
    template <typename T>
    static const IFeedbackObject* Of(const T* object) {
        if constexpr (std::is_base_of_v<IFeedbackObject, T>) {
            return object;
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const IFeedbackObject*>(object);
        } else {
            return nullptr;
        }
    }

  protected:
    IFeedbackObject() = default;
    IFeedbackObject(const IFeedbackObject&) = default;
    IFeedbackObject& operator=(const IFeedbackObject&) = default;
};

}  // namespace game
