/*
 * Connects SDL events and the OpenGL window to Dear ImGui and draws the console's panels with it.
 * The window's owner passes events to HandleEvent and calls Render once the game's picture is
 * drawn. What to show and whether to show it live in the DebugConsole; user input is gathered
 * while drawing and applied to its panels afterwards.
 */
#include "engine/console/ConsoleOverlay.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <string>
#include <vector>

#include "engine/services/DebugConsole.h"

namespace engine {

ConsoleOverlay::ConsoleOverlay(DebugConsole& console, void* nativeWindow, void* glContext)
    : console_(console) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the game
    ImGui::StyleColorsDark();
    // The OpenGL backend is tried only once the SDL one is up. If either fails, nothing is drawn,
    // though F1 still toggles the console's state.
    initialised_ = ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(nativeWindow), glContext) &&
                   ImGui_ImplOpenGL3_Init("#version 330 core");
}

ConsoleOverlay::~ConsoleOverlay() {
    if (initialised_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    // Destroyed last, because the backends' shutdown still uses the context.
    ImGui::DestroyContext();
}

bool ConsoleOverlay::HandleEvent(const void* platformEvent) {
    const auto* event = static_cast<const SDL_Event*>(platformEvent);
    // Tested before visibility, or F1 could not open a hidden console. Key repeats are left out so
    // that holding F1 does not make it flicker.
    if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_F1 && !event->key.repeat) {
        console_.ToggleVisible();
        return true;
    }
    if (!initialised_ || !console_.Visible()) return false;
    ImGui_ImplSDL2_ProcessEvent(event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEBUTTONUP ||
                       event->type == SDL_MOUSEMOTION || event->type == SDL_MOUSEWHEEL;
    const bool keyboard =
        event->type == SDL_KEYDOWN || event->type == SDL_KEYUP || event->type == SDL_TEXTINPUT;
    // ImGui sees the event either way, but the game loses it only when ImGui wants that device,
    // for instance with the pointer over a panel. These flags are settled when a frame begins, so
    // they reflect the last one drawn.
    return (mouse && io.WantCaptureMouse) || (keyboard && io.WantCaptureKeyboard);
}

void ConsoleOverlay::Render() {
    if (!initialised_ || !console_.Visible()) return;
    // The backends go first: they supply the window size, time and input that ImGui::NewFrame
    // reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawPanels();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ConsoleOverlay::DrawPanels() {
    // Edits and actions run after drawing: an action may rebuild the panels being drawn.
    struct Pending {
        // Names are copied, not referenced, so they outlive a panel that an earlier action
        // removes.
        std::string panel;
        std::string option;
        DebugConsole::Kind kind;
        int value;
    };
    std::vector<Pending> pending;
    float y = 10.f;
    for (const auto& panel : console_.Panels()) {
        // Panels start staggered at y = 10, 50, 90 and so on. With no settings file, this applies
        // when a window first appears in each run; after that it stays where the user moves it.
        ImGui::SetNextWindowPos({10.f, y}, ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize({360.f, 0.f}, ImGuiCond_FirstUseEver);
        y += 40.f;
        if (!ImGui::Begin(panel->Title().c_str())) {
            // End is due even when Begin returns false for a collapsed window.
            ImGui::End();
            continue;
        }
        for (const std::string& category : panel->Categories()) {
            if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            // Lets two categories of a panel hold options of the same name without sharing a
            // widget identity.
            ImGui::PushID(category.c_str());
            for (const DebugConsole::Option& o : panel->Options()) {
                if (o.category != category) continue;
                if (o.kind == DebugConsole::Kind::Bool) {
                    bool value = o.shown != 0;
                    if (ImGui::Checkbox(o.name.c_str(), &value))
                        pending.push_back({panel->Title(), o.name, o.kind, value});
                } else if (o.kind == DebugConsole::Kind::Int) {
                    // The field edits a copy; typed digits are handed over on Enter, so half-typed
                    // numbers do not reach the option.
                    int value = o.shown;
                    if (ImGui::InputInt(o.name.c_str(), &value, 1, 10,
                                        ImGuiInputTextFlags_EnterReturnsTrue)) {
                        pending.push_back({panel->Title(), o.name, o.kind, value});
                    }
                } else if (ImGui::Button(o.name.c_str())) {
                    pending.push_back({panel->Title(), o.name, o.kind, 0});
                }
            }
            ImGui::PopID();
        }
        ImGui::End();
    }
    for (const Pending& p : pending) {
        // Looked up again for each entry, since an action run just before may have removed the
        // panel.
        DebugConsole::Panel* panel = console_.FindPanel(p.panel);
        if (!panel) continue;
        if (p.kind == DebugConsole::Kind::Bool) panel->SetBool(p.option, p.value != 0);
        if (p.kind == DebugConsole::Kind::Int) panel->SetInt(p.option, p.value);
        if (p.kind == DebugConsole::Kind::Action) panel->Run(p.option);
    }
}

}  // namespace engine
