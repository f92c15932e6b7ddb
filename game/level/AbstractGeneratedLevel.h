#pragma once

#include <string>
#include <utility>

namespace game {

// A level built from data inside a host scene instead of a scene of its own. The level list can hold
// such levels beside scene levels; Fistfall's own levels are all scenes, so only tests derive from it.
class AbstractGeneratedLevel {
  public:
    virtual ~AbstractGeneratedLevel() = default;

    // The asset's name: what the level list calls the level.
    const std::string& Name() const { return name; }
    // Whether the level takes part in the ordered list.
    bool Enabled() const { return enable; }
    void SetEnabled(bool value) { enable = value; }

  protected:
    explicit AbstractGeneratedLevel(std::string levelName) : name(std::move(levelName)) {}
    AbstractGeneratedLevel(const AbstractGeneratedLevel&) = default;
    AbstractGeneratedLevel& operator=(const AbstractGeneratedLevel&) = default;

  private:
    std::string name;
    bool enable = true;
};

}  // namespace game
