#pragma once

#include <memory>

namespace engine {

class DebugConsole;

// Draws the debug console over the game's window with Dear ImGui: one window
// per options panel, a collapsible section per category, checkboxes and number
// fields for properties, buttons for actions. F1 shows and hides it. Created by
// the window backend with its native window and OpenGL context.
class ConsoleOverlay {
  public:
    ConsoleOverlay(DebugConsole& console, void* nativeWindow, void* glContext);
    ~ConsoleOverlay();
    ConsoleOverlay(const ConsoleOverlay&) = delete;
    ConsoleOverlay& operator=(const ConsoleOverlay&) = delete;

    // Takes one platform event; true when the console used it (the game should not see it).
    bool HandleEvent(const void* platformEvent);
    // Draws over whatever is in the window's back buffer, before it is shown.
    void Render();

  private:
    void DrawPanels();

    DebugConsole& console_;
    bool initialised_ = false;
};

}  // namespace engine
