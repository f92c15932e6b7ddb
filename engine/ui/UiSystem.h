#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Ref.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class Renderer;
struct Touch;

// Runs the canvases: at the start of each frame (right after input) it routes
// the frame's touches as pointer down, drag, up and click against what the
// player saw, laying the canvases out first only when one joined or the screen
// changed since; after the late updates it lays them out for drawing; and it
// hands their geometry to the renderer as a screen overlay. Canvases with a higher sorting
// order are on top, for drawing and for pointers.
class UiSystem : public FrameSystem, public ScreenOverlay {
  public:
    // After Input (-900).
    static constexpr int kFrameOrder = -800;

    // Joins the current runtime's frame loop and the current renderer's
    // overlays when they exist, and picks up canvases that are already live.
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current();

    void Track(Canvas& canvas);
    void Untrack(Canvas& canvas);

    // The screen the canvases fill: the input's screen, else the renderer's, else 1080 x 1920.
    vec2 ScreenSize() const;
    void LayoutAll();
    // The topmost raycast target under a screen point across the canvases.
    Graphic* Raycast(vec2 screenPoint) const;
    // The object that receives pointer events for a hit: the hit object or the
    // nearest ancestor with a pointer handler.
    static GameObject* HandlerObject(Graphic* hit);

    void BeginFrame() override;
    void AfterLateUpdate() override;
    void BuildOverlay(DrawList2D& list, vec2 screenSize) override;

  private:
    struct Press {
        int fingerId = 0;
        Ref<GameObject> target;
        vec2 pressPosition;
    };

    void Route(const Touch& touch);
    void SortCanvases();

    std::vector<Canvas*> canvases_;
    // Reused each frame: the canvases being laid out and the touches being routed, copied
    // because layout and handlers may change the lists.
    std::vector<Canvas*> layingOut_;
    std::vector<Touch> routing_;
    // The fingers down, a handful at most: a list that keeps its room, so a tap makes no node.
    std::vector<Press> presses_;
    // The handlers of the object a touch is delivered to, listed again for every delivery (a drag
    // delivers one a frame) into the same room.
    std::vector<Ref<Component>> handlers_;
    Renderer* renderer_ = nullptr;
    // What the last layout was made for: a canvas that joins since, or another screen size,
    // needs a fresh one before touches are routed.
    bool canvasJoined_ = true;
    vec2 laidOutFor_{0.f};
};

}  // namespace engine
