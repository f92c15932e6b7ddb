#pragma once

namespace engine {

// Whether a scene query reports trigger volumes. UseGlobal follows the world's
// setting (Physics::QueriesHitTriggers, on unless the physics settings say otherwise).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
