/*
 * Builds each SDK screen as a small tree of game objects under one canvas, out of three parts: a
 * coloured panel, a text label and a button with a caption. Adverts and the consent prompt get
 * their component last, because its Begin needs the finished labels or buttons. The banner, card
 * and cohort menu get no such component, so the caller receives the object itself and, for the
 * last two, the button through a reference parameter. No state is kept between calls: each call
 * builds new objects, and the caller must hold the result to find them again.
 */
#include "game/publisher/sdk/SdkScreens.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/publisher/sdk/ConsentPrompt.h"

namespace game {

namespace {

// Not quite opaque: at 0.96 alpha, about 4% of what lies behind a full-screen panel shows through.
constexpr engine::Color kShade{0.08f, 0.08f, 0.1f, 0.96f};
constexpr engine::Color kCard{0.95f, 0.95f, 0.97f, 1.f};
constexpr engine::Color kAccent{0.2f, 0.6f, 0.95f, 1.f};
constexpr engine::Color kMuted{0.55f, 0.55f, 0.6f, 1.f};
constexpr engine::Color kInk{0.1f, 0.1f, 0.12f, 1.f};

// The child is created in the parent's own scene, so the parent must already belong to one.
engine::GameObject& NewChild(engine::Transform& parent, const std::string& name) {
    return parent.gameObject().GetScene()->CreateGameObject(name, &parent);
}

// Anchors are fractions of the parent, and a zero sizeDelta makes the rectangle fill exactly the
// span between them: (0.08, 0.3) to (0.92, 0.7) covers 84% of the width and 40% of the height. On
// an axis where both anchors coincide the size is zero until the caller sets sizeDelta.
engine::RectTransform& Stretch(engine::GameObject& object, engine::vec2 anchorMin, engine::vec2 anchorMax) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = {0.f, 0.f};
    return rect;
}

}  // namespace

engine::GameObject& SdkScreens::BuildCanvas(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("Kestrix SDK");
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // Same units as the game's canvas: the full reference width on every portrait screen.
    canvas.matchWidthOrHeight = 0.f;
    return root;
}

PlaceholderAdvert& SdkScreens::BuildAdvert(engine::Transform& canvas, PlaceholderAdvert::Kind kind,
                                           float seconds, const std::string& title) {
    const bool rewarded = kind == PlaceholderAdvert::Kind::RewardedVideo;
    engine::GameObject& screen =
        Panel(canvas, rewarded ? "Rewarded Video" : "Interstitial", {0.f, 0.f}, {1.f, 1.f}, kShade);
    Label(screen.transform(), title, 72.f, {0.f, 0.55f}, {1.f, 0.7f}).SetColor(engine::Colors::White);
    // Starts empty because Begin writes the first countdown text before this method returns.
    engine::Text& countdown = Label(screen.transform(), "", 56.f, {0.f, 0.4f}, {1.f, 0.5f});
    countdown.SetColor(engine::Colors::White);
    // Stays null for an interstitial, which gives the player no button to cut it short; Begin
    // accepts null.
    engine::Button* close = nullptr;
    if (rewarded)
        close = &LabelledButton(screen.transform(), "Close", "Close", {400.f, 860.f}, {200.f, 110.f}, kMuted);
    auto& advert = screen.AddComponent<PlaceholderAdvert>();
    advert.Begin(kind, seconds, countdown, close);
    return advert;
}

engine::GameObject& SdkScreens::BuildBanner(engine::Transform& canvas) {
    engine::GameObject& banner = Panel(canvas, "Banner", {0.f, 0.f}, {1.f, 0.f}, kCard);
    // Present because Panel has already added it through Stretch.
    auto* rect = banner.GetComponent<engine::RectTransform>();
    // Both anchors lie on the bottom edge, so sizeDelta.y is the real height, and the bottom pivot
    // makes the strip grow upwards, from 0 to 150 units above the edge.
    rect->pivot = {0.5f, 0.f};
    rect->sizeDelta = {0.f, kBannerHeight};
    Label(banner.transform(), "Advert", 44.f, {0.f, 0.f}, {1.f, 1.f}).SetColor(kInk);
    KeepUnderScreens(banner);
    return banner;
}

engine::GameObject& SdkScreens::BuildCrossPromo(engine::Transform& canvas, engine::Button*& play) {
    // A card in the top right corner, under the coin counter and beside the settings drop-down.
    engine::GameObject& card = Panel(canvas, "Cross Promo", {1.f, 1.f}, {1.f, 1.f}, kCard);
    auto* rect = card.GetComponent<engine::RectTransform>();
    // Anchors and pivot share the top right corner, so the card spans 36 to 516 units in from the
    // right edge and 200 to 420 down from the top.
    rect->pivot = {1.f, 1.f};
    rect->anchoredPosition = kCrossPromoCorner;
    rect->sizeDelta = kCrossPromoSize;
    Label(card.transform(), "Try our other games", 36.f, {0.04f, 0.5f}, {0.96f, 1.f}).SetColor(kInk);
    play = &LabelledButton(card.transform(), "Play", "Play", {0.f, -50.f}, {240.f, 84.f}, kAccent);
    KeepUnderScreens(card);
    return card;
}

ConsentPrompt& SdkScreens::BuildConsentPrompt(engine::Transform& canvas, std::optional<bool> current) {
    engine::GameObject& screen = Panel(canvas, "Consent", {0.f, 0.f}, {1.f, 1.f}, kShade);
    engine::GameObject& card = Panel(screen.transform(), "Card", {0.08f, 0.3f}, {0.92f, 0.7f}, kCard);
    std::string question = "May we use your data to show you adverts that suit you and to improve the game?";
    // The outer test asks whether there is an answer, the inner one what it was, so a stored
    // refusal still adds its line and only a missing answer adds none.
    if (current) question += *current ? "\n(Currently: accepted)" : "\n(Currently: declined)";
    Label(card.transform(), question, 44.f, {0.06f, 0.35f}, {0.94f, 0.95f}).SetColor(kInk);
    engine::Button& accept =
        LabelledButton(card.transform(), "Accept", "Accept", {200.f, -250.f}, {300.f, 110.f}, kAccent);
    engine::Button& decline =
        LabelledButton(card.transform(), "Decline", "Decline", {-200.f, -250.f}, {300.f, 110.f}, kMuted);
    // Sits on the full-screen object, not on the card, so the prompt's own game object is the root
    // of everything built here.
    auto& prompt = screen.AddComponent<ConsentPrompt>();
    prompt.Begin(accept, decline);
    return prompt;
}

engine::GameObject& SdkScreens::BuildCohortMenu(engine::Transform& canvas, const std::string& cohort,
                                                engine::Button*& close) {
    engine::GameObject& screen = Panel(canvas, "Cohort Menu", {0.f, 0.f}, {1.f, 1.f}, kShade);
    const std::string shown = cohort.empty() ? "(none)" : cohort;
    Label(screen.transform(), "A/B cohort: " + shown, 56.f, {0.f, 0.5f}, {1.f, 0.6f})
        .SetColor(engine::Colors::White);
    // Nothing is subscribed here; the button has no effect until the caller adds a click handler.
    close = &LabelledButton(screen.transform(), "Close", "Close", {0.f, -200.f}, {300.f, 110.f}, kMuted);
    return screen;
}

void SdkScreens::KeepUnderScreens(engine::GameObject& strip) {
    // The canvas draws later siblings on top: a banner or card that comes back while the consent
    // prompt or an advert is up must stay under its dimming, out of reach of the pointer.
    strip.transform().SetAsFirstSibling();
}

engine::GameObject& SdkScreens::Panel(engine::Transform& parent, const std::string& name,
                                      engine::vec2 anchorMin, engine::vec2 anchorMax, engine::Color color) {
    engine::GameObject& panel = NewChild(parent, name);
    Stretch(panel, anchorMin, anchorMax);
    panel.AddComponent<engine::Image>().SetColor(color);
    return panel;
}

engine::Text& SdkScreens::Label(engine::Transform& parent, const std::string& text, float fontSize,
                                engine::vec2 anchorMin, engine::vec2 anchorMax) {
    engine::GameObject& object = NewChild(parent, "Label");
    Stretch(object, anchorMin, anchorMax);
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    // Takes the text out of pointer hits, so a tap on a caption reaches the button's image beneath
    // it.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& SdkScreens::LabelledButton(engine::Transform& parent, const std::string& name,
                                           const std::string& text, engine::vec2 anchoredPosition,
                                           engine::vec2 size, engine::Color color) {
    engine::GameObject& object = NewChild(parent, name);
    // Anchors and pivot keep their defaults, so the positions that callers pass depend on those
    // defaults.
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = anchoredPosition;
    rect.sizeDelta = size;
    object.AddComponent<engine::Image>().SetColor(color);
    auto& button = object.AddComponent<engine::Button>();
    Label(object.transform(), text, 40.f, {0.f, 0.f}, {1.f, 1.f}).SetColor(engine::Colors::White);
    return button;
}

}  // namespace game
