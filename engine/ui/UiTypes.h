#pragma once

namespace engine {

class ContentLibrary;
class TypeRegistry;

// The UI module's types for content: Canvas, RectTransform, CanvasGroup, Image,
// Text, Button, Toggle. When `types` belongs to the current runtime, its
// content library also learns to load localization/ tables.
void RegisterUiTypes(TypeRegistry& types);
void RegisterUiAssets(ContentLibrary& content);

}  // namespace engine
