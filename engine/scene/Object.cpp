/*
 * Creates the life record that Refs share and empties it on destruction, so Refs outliving the
 * object read null.
 */
#include "engine/scene/Object.h"

namespace engine {

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(nextInstanceId++) {
    life_->object = this;
}

Object::~Object() {
    life_->object = nullptr;
}

}  // namespace engine
