/*
 * Picks the label's text before the element appears and starts Play after the base class's
 * post-toggle step, with showLevelIncreased linking the two.
 */
#include "game/widgets/AbstractLevelIncreaseView.h"

namespace game {

engine::Promise<> AbstractLevelIncreaseView::OnPreToggle(bool toggle, bool instantly) {
    if (toggle) SetLabel(showLevelIncreased ? GetCurrentText() : GetUpdatedText());
    return AbstractIncreaseView::OnPreToggle(toggle, instantly);
}

engine::Promise<> AbstractLevelIncreaseView::OnPostToggle(bool toggle, bool instantly) {
    engine::Promise<> base = AbstractIncreaseView::OnPostToggle(toggle, instantly);
    if (!toggle || !showLevelIncreased) return base;
    // Cleared before Play starts, so one request gives one show; the next appearance goes straight
    // to the updated text.
    showLevelIncreased = false;
    engine::Ref<AbstractLevelIncreaseView> self(this);
    return base.Then([self] { return self ? self->Play() : engine::Promise<>::Resolved(); });
}

}  // namespace game
