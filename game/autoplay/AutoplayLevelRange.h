#pragma once

#include <optional>
#include <string>

namespace game {

// Which entries of the level list the bot plays: "all", one index "A", or the inclusive span "A..B".
class AutoplayLevelRange {
  public:
    // Every level of the list.
    AutoplayLevelRange() = default;
    AutoplayLevelRange(int first, int last) : first_(first), last_(last) {}

    // Reads the command line's text; on a malformed one, `error` says what is wrong.
    static std::optional<AutoplayLevelRange> Parse(const std::string& text, std::string& error);

    bool IsAll() const { return !first_; }
    // The first and last index played in a list of `count` levels.
    int First() const { return first_.value_or(0); }
    int Last(int count) const { return last_.value_or(count - 1); }
    int Size(int count) const { return Last(count) - First() + 1; }
    bool Contains(int index, int count) const { return index >= First() && index <= Last(count); }
    // Whether the selection names levels that a list of `count` has; `error` says why not.
    bool FitsList(int count, std::string& error) const;
    std::string ToString() const;

  private:
    std::optional<int> first_;
    std::optional<int> last_;
};

}  // namespace game
