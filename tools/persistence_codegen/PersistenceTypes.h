#pragma once

namespace engine {
class TypeRegistry;
}

namespace tools::persistence {

// The generator's content types: the `Types` enum, `Variable` and `PersistenceDataModel`.
void RegisterPersistenceTypes(engine::TypeRegistry& types);

}  // namespace tools::persistence
