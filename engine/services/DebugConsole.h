#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The in-game debug console's model: option panels of the game's objects,
// grouped by category, with bool and int properties as editable fields and
// actions as buttons. A field shows the value read when it was last refreshed:
// after the console itself changed it, or when the object reports a change
// through Refresh. The overlay (F1) draws this model; the game runs the same
// with or without it.
class DebugConsole {
  public:
    enum class Kind { Bool, Int, Action };

    struct Option {
        std::string category;
        std::string name;
        Kind kind;
        std::function<int()> get;  // bools read as 0/1
        std::function<void(int)> set;
        std::function<void()> run;
        int shown = 0;
    };

    // The options of one object, in the order they were added.
    class Panel {
      public:
        explicit Panel(std::string title) : title_(std::move(title)) {}

        Panel& Bool(std::string category, std::string name, std::function<bool()> get,
                    std::function<void(bool)> set);
        Panel& Int(std::string category, std::string name, std::function<int()> get,
                   std::function<void(int)> set);
        Panel& Action(std::string category, std::string name, std::function<void()> run);

        const std::string& Title() const { return title_; }
        const std::vector<Option>& Options() const { return options_; }
        // Categories in the order their first option was added.
        std::vector<std::string> Categories() const;

        // The object reports that a property changed: re-read that field.
        void Refresh(std::string_view name);
        void RefreshAll();
        // What the overlay calls when the user edits a field or presses a button.
        void SetBool(std::string_view name, bool value);
        void SetInt(std::string_view name, int value);
        void Run(std::string_view name);
        const Option* Find(std::string_view name) const;

      private:
        Option* Lookup(std::string_view name);
        Option* FindKind(std::string_view name, Kind kind, const char* what);
        void Add(Option option);

        std::string title_;
        std::vector<Option> options_;
    };

    DebugConsole();
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    static DebugConsole* Current();

    // A new, empty panel; a panel of the same title is replaced.
    Panel& AddPanel(std::string title);
    void RemovePanel(std::string_view title);
    Panel* FindPanel(std::string_view title);
    const std::vector<std::unique_ptr<Panel>>& Panels() const { return panels_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void ToggleVisible() { SetVisible(!visible_); }

  private:
    std::vector<std::unique_ptr<Panel>> panels_;
    bool visible_ = false;
};

}  // namespace engine
