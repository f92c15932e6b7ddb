#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class DrawList2D;
class RenderQueue;
struct FrameCapture;
struct FrameLighting;

// The OpenGL 3.3 side of the renderer: GPU copies of meshes and textures, the
// four programs (meshes, world quads, post pass, overlay) and the frame's
// render targets. Lives only while a context is current; no GL type leaves it.
class GlDevice {
  public:
    // Loads the GL entry points of the current context; nullptr with the reason.
    static std::unique_ptr<GlDevice> Create(std::string& error);
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    void Draw(const RenderQueue& queue, const DrawList2D& overlay, const FrameLighting& lighting,
              vec2 screenSize);
    std::optional<FrameCapture> Read(std::string& error) const;

  private:
    struct Impl;
    explicit GlDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
