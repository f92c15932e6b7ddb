/*
 * Keeps titled panels of debug options that other code registers as callbacks. A Bool or Int
 * option has a getter and a setter, an Action only a function to run. Beside the callbacks each
 * option holds shown, the last value fetched from its getter; it does not follow the real value by
 * itself, but is updated on adding, after a set, on a refresh and when the console is made
 * visible. Misuse by name or kind logs a warning and changes nothing.
 */
#include "engine/services/DebugConsole.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The one live console, set by the constructor and cleared by the destructor; null outside that
// span.
DebugConsole* current = nullptr;

const char* KindName(DebugConsole::Kind kind) {
    switch (kind) {
        case DebugConsole::Kind::Bool:
            return "bool";
        case DebugConsole::Kind::Int:
            return "int";
        case DebugConsole::Kind::Action:
            return "action";
    }
    return "option";
}

}  // namespace

DebugConsole::Panel& DebugConsole::Panel::Bool(std::string category, std::string name,
                                               std::function<bool()> get, std::function<void(bool)> set) {
    Option o{std::move(category), std::move(name), Kind::Bool, nullptr, nullptr, nullptr, 0};
    // Bools are stored as ints so that both value kinds share one getter and setter type: true
    // becomes 1, and any nonzero value is passed on as true.
    o.get = [get = std::move(get)] { return get() ? 1 : 0; };
    o.set = [set = std::move(set)](int v) { set(v != 0); };
    Add(std::move(o));
    return *this;
}

DebugConsole::Panel& DebugConsole::Panel::Int(std::string category, std::string name,
                                              std::function<int()> get, std::function<void(int)> set) {
    Add({std::move(category), std::move(name), Kind::Int, std::move(get), std::move(set), nullptr, 0});
    return *this;
}

DebugConsole::Panel& DebugConsole::Panel::Action(std::string category, std::string name,
                                                 std::function<void()> run) {
    Add({std::move(category), std::move(name), Kind::Action, nullptr, nullptr, std::move(run), 0});
    return *this;
}

// Names are unique across the whole panel, not per category, because lookups go by name alone. On
// a clash the first option stays and the new one is dropped with its callbacks.
void DebugConsole::Panel::Add(Option option) {
    if (Find(option.name)) {
        Log::Warning("DebugConsole", "panel '" + title_ + "' already has an option '" + option.name + "'");
        return;
    }
    // Actions have no getter, so their shown value stays 0. For the others the getter already runs
    // here, during registration, so whatever it reads must exist by then.
    if (option.get) option.shown = option.get();
    options_.push_back(std::move(option));
}

// Lists each category once, in the order in which its first option was added. Options added as A,
// B, A give A, B.
std::vector<std::string> DebugConsole::Panel::Categories() const {
    std::vector<std::string> categories;
    for (const Option& o : options_) {
        if (std::find(categories.begin(), categories.end(), o.category) == categories.end()) {
            categories.push_back(o.category);
        }
    }
    return categories;
}

// The pointer aims into the options vector, so adding another option may invalidate it.
const DebugConsole::Option* DebugConsole::Panel::Find(std::string_view name) const {
    for (const Option& o : options_) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

DebugConsole::Option* DebugConsole::Panel::Lookup(std::string_view name) {
    for (Option& o : options_) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

// Common gate for SetBool, SetInt and Run. Checking the kind matters because an Action has an
// empty setter and a value option has an empty run, and calling an empty std::function throws. The
// text in what only names the operation in the warning.
DebugConsole::Option* DebugConsole::Panel::FindKind(std::string_view name, Kind kind, const char* what) {
    Option* option = Lookup(name);
    if (!option) {
        Log::Warning("DebugConsole", std::string(what) + ": panel '" + title_ + "' has no option '" +
                                         std::string(name) + "'");
        return nullptr;
    }
    if (option->kind != kind) {
        Log::Warning("DebugConsole", std::string(what) + ": '" + std::string(name) + "' of panel '" + title_ +
                                         "' is a " + KindName(option->kind) + " option, not " +
                                         KindName(kind));
        return nullptr;
    }
    return option;
}

void DebugConsole::Panel::Refresh(std::string_view name) {
    Option* option = Lookup(name);
    if (!option) {
        Log::Warning("DebugConsole",
                     "refresh: panel '" + title_ + "' has no option '" + std::string(name) + "'");
        return;
    }
    if (option->get) option->shown = option->get();
}

void DebugConsole::Panel::RefreshAll() {
    for (Option& o : options_) {
        if (o.get) o.shown = o.get();
    }
}

void DebugConsole::Panel::SetBool(std::string_view name, bool value) {
    Option* option = FindKind(name, Kind::Bool, "set");
    if (!option) return;
    option->set(value ? 1 : 0);
    // Read back rather than copied from the argument, so shown holds what the getter reports even
    // if the setter adjusted or refused the value.
    option->shown = option->get();
}

void DebugConsole::Panel::SetInt(std::string_view name, int value) {
    Option* option = FindKind(name, Kind::Int, "set");
    if (!option) return;
    option->set(value);
    option->shown = option->get();
}

void DebugConsole::Panel::Run(std::string_view name) {
    if (Option* option = FindKind(name, Kind::Action, "run")) option->run();
}

DebugConsole::DebugConsole() {
    // Checked only in builds with asserts enabled; otherwise a second console would silently take
    // over as the current one.
    assert(!current && "only one DebugConsole at a time");
    current = this;
}

DebugConsole::~DebugConsole() {
    current = nullptr;
}

DebugConsole* DebugConsole::Current() {
    return current;
}

DebugConsole::Panel& DebugConsole::AddPanel(std::string title) {
    // Replaces a panel of the same title, which destroys the old one, so references to it must not
    // be kept. This must come before title is moved from on the next line.
    RemovePanel(title);
    panels_.push_back(std::make_unique<Panel>(std::move(title)));
    // The reference survives later additions, since each panel is a separate allocation owned
    // through the vector.
    return *panels_.back();
}

void DebugConsole::RemovePanel(std::string_view title) {
    std::erase_if(panels_, [&](const std::unique_ptr<Panel>& p) { return p->Title() == title; });
}

DebugConsole::Panel* DebugConsole::FindPanel(std::string_view title) {
    for (auto& p : panels_) {
        if (p->Title() == title) return p.get();
    }
    return nullptr;
}

// Hiding leaves the shown values as they are; they may grow stale until the console is next opened
// or refreshed.
void DebugConsole::SetVisible(bool visible) {
    visible_ = visible;
    // Opening the console shows fresh values.
    if (visible) {
        for (auto& p : panels_) p->RefreshAll();
    }
}

}  // namespace engine
