#pragma once

namespace game {

class IFeedbackObject;

// Decides per platform which feedback requests go through, by the id of the
// event that raised them.
class IFeedbackFilter {
  public:
    virtual ~IFeedbackFilter() = default;
    virtual bool ShouldApply(const IFeedbackObject& invoker, int id) const = 0;

  protected:
    IFeedbackFilter() = default;
    IFeedbackFilter(const IFeedbackFilter&) = default;
    IFeedbackFilter& operator=(const IFeedbackFilter&) = default;
};

}  // namespace game
