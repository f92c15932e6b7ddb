/*
 * Ignores level and design events through empty overrides. They have to exist because the base
 * methods are pure virtual and this component must be creatable.
 */
#include "game/publisher/PellumoProgressionHandler.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void PellumoProgressionHandler::OnLevelProgression(std::string_view /*levelNameAndIndex*/, int /*status*/) {}

void PellumoProgressionHandler::OnDesignEvent(const std::string& /*eventName*/) {}

void PellumoProgressionHandler::OnDesignEvent(const std::string& /*eventName*/, float /*value*/) {}

void PellumoProgressionHandler::Register(engine::TypeRegistry& types) {
    types.Component<PellumoProgressionHandler>("PellumoProgressionHandler");
}

}  // namespace game
