/*
 * Tells the type registry which UI components content can name and which of their fields it can
 * set. RegisterUiTypes registers the image enums, then each component with its field names bound
 * to member pointers, and finishes with the asset loader when the registry is the running one. The
 * quoted names are separate from the C++ members: renaming a member leaves content readable as
 * long as its string stays the same.
 */
#include "engine/ui/UiTypes.h"

#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Adds the fields that Button and Toggle inherit from Selectable. `&T::interactable` has the type
// `bool Selectable::*`, as the member is declared in the base; naming `bool` lets it convert to a
// member pointer of T.
template <typename T>
void SelectableFields(TypeBuilder<T> builder) {
    // Members of the base are named with their type: the builder wants members of T itself.
    builder.template Field<bool>("interactable", &T::interactable)
        .template Field<Ref<Graphic>>("targetGraphic", &T::targetGraphic)
        .template Field<Color>("normalColor", &T::normalColor)
        .template Field<Color>("pressedColor", &T::pressedColor)
        .template Field<Color>("disabledColor", &T::disabledColor);
}

}  // namespace

void RegisterUiTypes(TypeRegistry& types) {
    types.Enum<ImageType>(
        "ImageType",
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    types.Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                          {"Vertical", FillMethod::Vertical},
                                          {"Radial360", FillMethod::Radial360}});
    types.Component<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
    types.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    types.Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    types.Component<Image>("Image")
        .Field<Color>("color", &Image::color)
        .Field<bool>("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount);
    // color and raycastTarget are inherited, so they name their types as in SelectableFields; the
    // fields Text declares itself have theirs deduced.
    types.Component<Text>("Text")
        .Field("text", &Text::text)
        .Field<Color>("color", &Text::color)
        .Field<bool>("raycastTarget", &Text::raycastTarget)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
    SelectableFields(types.Component<Button>("Button"));
    // Toggle's own two fields go in first, then the same builder takes the inherited ones.
    SelectableFields(
        types.Component<Toggle>("Toggle").Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic));
    // Addresses are compared, so a separate registry gets the types but leaves the runtime's
    // content library untouched.
    if (Runtime* runtime = Runtime::Current(); runtime && &runtime->Types() == &types) {
        RegisterUiAssets(runtime->Content());
    }
}

// Can also be called directly, for a content library other than the current runtime's.
void RegisterUiAssets(ContentLibrary& content) {
    content.RegisterAssetLoader<LocalizationTable>("localization", LocalizationTable::Read);
}

}  // namespace engine
