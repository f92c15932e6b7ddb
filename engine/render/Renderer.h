#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/FrameSystem.h"

namespace engine {

class BlobShadow;
class Camera;
class Environment;
class Font;
class GlDevice;
class Light;
class PostProcessVolume;
class Renderable;
class ScreenOverlay;

// What the last frame cost on the CPU side and how it was drawn.
struct FrameStats {
    int meshDraws = 0;  // meshes submitted after culling
    int culled = 0;
    int meshBatches = 0;  // instanced draws
    int quadBatches = 0;
    int overlayCommands = 0;
};

// Lights, fog and post settings gathered for the frame.
struct FrameLighting {
    Color clearColor{0.f, 0.f, 0.f, 1.f};
    vec3 lightDirection{0.f, -1.f, 0.f};
    Color lightColor = Colors::White;
    Color ambientColor{0.45f, 0.45f, 0.5f, 1.f};
    bool fogEnabled = false;
    Color fogColor = Colors::White;
    float fogStart = 0.f;
    float fogEnd = 1.f;
    PostProcessProfile post;
    // From the quality level.
    bool postProcessing = true;
    float renderScale = 1.f;
    int antiAliasing = 4;
};

// A read-back frame, rows from the top as in an image file.
struct FrameCapture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel at screen point (x, y): pixels from the bottom-left corner, y up.
    Color At(int x, int y) const;
};

// Draws the world through the active camera, then the screen overlays (the UI),
// once per frame at the end of the frame. The CPU side (culling, sorting,
// batching, particles, text and UI geometry) always runs, so headless runs and
// tests exercise the same components; the GPU side runs once AttachGpu has
// succeeded with the window's OpenGL context current.
class Renderer : public FrameSystem {
  public:
    // Last of the frame, after destruction.
    static constexpr int kFrameOrder = 1000;
    static constexpr vec2 kDefaultScreenSize{1080.f, 1920.f};

    // Joins the current runtime's frame loop when there is one, and picks up
    // the cameras, lights and renderers that are already live.
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current();

    // Needs an OpenGL 3.3 core context current on this thread; false with the reason.
    bool AttachGpu(std::string& error);
    void DetachGpu();
    bool HasGpu() const { return gpu_ != nullptr; }

    vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(vec2 pixels);

    void EndFrame() override;
    // The CPU side of a frame.
    void PrepareFrame();

    // The last drawn frame (3D, post pass and UI; not the debug console).
    std::optional<FrameCapture> ReadFrame(std::string& error) const;
    bool CaptureFrame(const std::filesystem::path& pngFile, std::string& error) const;

    const FrameStats& Stats() const { return stats_; }
    const RenderQueue& Queue() const { return queue_; }
    const DrawList2D& Overlay() const { return overlay_; }
    const FrameLighting& Lighting() const { return lighting_; }

    // Loaded on first use; nullptr (with one logged error) when the font is missing.
    Font* DefaultFont();
    // The soft round dot particles use when they have no texture.
    const Texture& ParticleTexture();

    // Bookkeeping of what draws and what lights the frame; components call these
    // from OnEnable/OnDisable.
    void Track(Renderable& renderable);
    void Untrack(Renderable& renderable);
    void Track(Camera& camera);
    void Untrack(Camera& camera);
    void Track(Light& light);
    void Untrack(Light& light);
    void Track(Environment& environment);
    void Untrack(Environment& environment);
    void Track(PostProcessVolume& volume);
    void Untrack(PostProcessVolume& volume);
    void Track(BlobShadow& shadow);
    void Untrack(BlobShadow& shadow);
    const std::vector<Camera*>& Cameras() const { return cameras_; }

    void AddOverlay(ScreenOverlay& overlay, int order);
    void RemoveOverlay(ScreenOverlay& overlay);

  private:
    struct OverlayEntry {
        ScreenOverlay* overlay;
        int order;
    };

    void TrackExisting();
    void GatherLighting(const Camera* camera);
    void CollectShadows(vec3 camera);

    std::unique_ptr<GlDevice> gpu_;
    vec2 screenSize_ = kDefaultScreenSize;
    RenderQueue queue_;
    DrawList2D overlay_;
    FrameStats stats_;
    FrameLighting lighting_;
    std::vector<Renderable*> renderables_;
    std::vector<Renderable*> collecting_;  // reused each frame: the renderables being collected
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Environment*> environments_;
    std::vector<PostProcessVolume*> volumes_;
    std::vector<BlobShadow*> shadows_;
    struct ShadowSpot {
        vec3 position;
        float size;
        float opacity;
        float distance;  // squared, from the camera
    };
    std::vector<ShadowSpot> shadowSpots_;  // reused each frame
    // The live shadows of a frame with the top each one lands on (none yet: -infinity), and their
    // indices in order along z; both reused each frame.
    struct ShadowCaster {
        const BlobShadow* shadow;
        vec3 source;
        float ground;
    };
    std::vector<ShadowCaster> casters_;
    std::vector<uint32_t> castersAlongZ_;
    std::vector<OverlayEntry> overlays_;
    std::shared_ptr<Font> font_;
    bool fontFailed_ = false;
    std::shared_ptr<const Texture> particleTexture_;
};

}  // namespace engine
