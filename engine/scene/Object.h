#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every Ref to it: cleared when the object dies, so
// a Ref can tell that its target is gone without owning it.
struct ObjectLife {
    Object* object = nullptr;
};

// Base of every engine object that content and code can refer to by Ref:
// game objects and components.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return instanceId_; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    // True once Destroy was requested; the object is removed at the end of the frame.
    bool IsDestroying() const { return destroying_; }

  protected:
    void MarkDestroying() { destroying_ = true; }

  private:
    friend class Runtime;
    std::shared_ptr<ObjectLife> life_;
    uint64_t instanceId_;
    bool destroying_ = false;
};

}  // namespace engine
