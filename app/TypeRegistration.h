#pragma once

namespace engine {
class ContentLibrary;
class TypeRegistry;
}  // namespace engine

namespace app {

// Every engine module's and the game's content types and asset loaders.
void RegisterAllTypes(engine::TypeRegistry& types, engine::ContentLibrary& content);

}  // namespace app
