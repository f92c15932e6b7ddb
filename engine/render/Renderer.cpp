/*
 * Builds each frame from the components that registered themselves and passes it to the GPU when
 * one is attached. Components find the single instance through Current() and sit in per-type lists
 * of raw pointers, so they must untrack before they are destroyed. EndFrame runs the sequence:
 * lighting, the queue opened with the camera's view, renderables, shadows on the receivers just
 * collected, batching, and finally overlays. Without a GPU only the drawing is left out, so a
 * headless run still fills the queue and the stats.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Font.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderable.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/ShapeGenerator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {

Renderer* current = nullptr;

// Ignores an item already listed, since TrackExisting and a component's own OnEnable may both
// offer it; a second entry would collect it twice.
template <typename T>
void Add(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <typename T>
void Remove(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

// Tracking order decides which of several active items wins. Null when none is active.
template <typename T>
T* FirstLive(const std::vector<T*>& list) {
    for (T* item : list) {
        if (item->IsActiveAndEnabled()) return item;
    }
    return nullptr;
}

const vec3 kDefaultLightDirection = glm::normalize(vec3(0.3f, -1.f, 0.45f));

}  // namespace

Color FrameCapture::At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // y counts up from the bottom while rows are stored top first. In a 4 by 3 image, (1, 0) lies
    // in row 2 and starts at byte (2 * 4 + 1) * 4 = 36. Width and height must be at least 1 for
    // the clamps to be valid.
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

Renderer::Renderer() {
    assert(!current && "only one Renderer at a time");
    current = this;
    if (Runtime* runtime = Runtime::Current()) {
        runtime->Loop().AddSystem(*this, kFrameOrder);
        // Components enabled before this point found no renderer to register with, so they are
        // picked up here. Without a runtime there is neither a loop to join nor anything to pick
        // up.
        TrackExisting();
    }
}

Renderer::~Renderer() {
    if (Runtime* runtime = Runtime::Current()) runtime->Loop().RemoveSystem(*this);
    // From here on components that are disabled see no renderer and skip untracking.
    current = nullptr;
}

Renderer* Renderer::Current() {
    return current;
}

void Renderer::TrackExisting() {
    // Needs a current runtime, which the constructor has checked before calling.
    Runtime::Current()->ForEachLiveComponent([this](Component& c) {
        if (auto* r = dynamic_cast<Renderable*>(&c)) Track(*r);
        if (auto* camera = dynamic_cast<Camera*>(&c)) Track(*camera);
        if (auto* light = dynamic_cast<Light*>(&c)) Track(*light);
        if (auto* environment = dynamic_cast<Environment*>(&c)) Track(*environment);
        if (auto* volume = dynamic_cast<PostProcessVolume*>(&c)) Track(*volume);
        if (auto* shadow = dynamic_cast<BlobShadow*>(&c)) Track(*shadow);
    });
}

bool Renderer::AttachGpu(std::string& error) {
    // On failure gpu_ is null and the renderer carries on headless; a device attached earlier is
    // gone as well.
    gpu_ = GlDevice::Create(error);
    return gpu_ != nullptr;
}

void Renderer::DetachGpu() {
    gpu_.reset();
}

void Renderer::SetScreenSize(vec2 pixels) {
    // Keeps each side at least one pixel: a size of (0, 720) is stored as (1, 720), so dividing by
    // it stays defined.
    screenSize_ = glm::max(pixels, vec2(1.f));
}

void Renderer::Track(Renderable& r) {
    Add(renderables_, r);
}
void Renderer::Untrack(Renderable& r) {
    Remove(renderables_, r);
}
void Renderer::Track(Camera& c) {
    Add(cameras_, c);
}
void Renderer::Untrack(Camera& c) {
    Remove(cameras_, c);
}
void Renderer::Track(Light& l) {
    Add(lights_, l);
}
void Renderer::Untrack(Light& l) {
    Remove(lights_, l);
}
void Renderer::Track(Environment& e) {
    Add(environments_, e);
}
void Renderer::Untrack(Environment& e) {
    Remove(environments_, e);
}
void Renderer::Track(PostProcessVolume& v) {
    Add(volumes_, v);
}
void Renderer::Untrack(PostProcessVolume& v) {
    Remove(volumes_, v);
}
void Renderer::Track(BlobShadow& s) {
    Add(shadows_, s);
}
void Renderer::Untrack(BlobShadow& s) {
    Remove(shadows_, s);
}

void Renderer::AddOverlay(ScreenOverlay& overlay, int order) {
    // Adding an overlay again moves it to its new order instead of listing it twice.
    RemoveOverlay(overlay);
    // upper_bound lands behind equal orders, so ties keep the order they were added in: a new 5
    // among 0, 5, 5, 10 goes just before the 10.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(at, {&overlay, order});
}

void Renderer::RemoveOverlay(ScreenOverlay& overlay) {
    std::erase_if(overlays_, [&](const OverlayEntry& e) { return e.overlay == &overlay; });
}

Font* Renderer::DefaultFont() {
    // A failed load is remembered, so the file is tried and the error logged once; later calls
    // return null.
    if (font_ || fontFailed_) return font_.get();
    std::string error;
    font_ = Font::Load(Font::DefaultPath(), error);
    if (!font_) {
        fontFailed_ = true;
        Log::Error("Renderer", error + "; text is not drawn");
    }
    return font_.get();
}

const Texture& Renderer::ParticleTexture() {
    if (!particleTexture_) particleTexture_ = ShapeGenerator::SoftDot(64);
    return *particleTexture_;
}

void Renderer::GatherLighting(const Camera* camera) {
    // Starts from defaults each frame, so nothing lingers from a light, environment or volume that
    // has since been switched off.
    lighting_ = FrameLighting{};
    if (camera) lighting_.clearColor = camera->backgroundColor;
    lighting_.lightDirection = kDefaultLightDirection;
    if (const Light* light = FirstLive(lights_)) {
        lighting_.lightDirection = light->Direction();
        lighting_.lightColor = light->color * light->intensity;
    }
    if (const Environment* e = FirstLive(environments_)) {
        lighting_.ambientColor = e->ambientColor;
        lighting_.fogEnabled = e->fogEnabled;
        lighting_.fogColor = e->fogColor;
        lighting_.fogStart = e->fogStart;
        lighting_.fogEnd = e->fogEnd;
    }
    // A vignette is enabled by default, so without this a scene with no volume would still be
    // darkened.
    lighting_.post.vignette.enabled = false;
    if (const PostProcessVolume* v = FirstLive(volumes_)) lighting_.post = v->profile;
    const QualityProfile& quality = QualitySettings::Current();
    lighting_.postProcessing = quality.postProcessing;
    lighting_.renderScale = quality.renderScale;
    lighting_.antiAliasing = quality.antiAliasing;
    // Comes after the profile is copied and changes the copy alone, so the volume's own settings
    // return when the quality level goes back up.
    if (!quality.postProcessing) {
        lighting_.post.vignette.enabled = false;
        lighting_.post.chromaticAberration.enabled = false;
    }
}

// Finds the ground beneath each shadow, fades it by height and queues the ones nearest the camera.
// It has to run after the renderables have added their receivers and before the queue is finished.
void Renderer::CollectShadows(vec3 camera) {
    constexpr float kNoGround = -std::numeric_limits<float>::infinity();
    casters_.clear();
    bool offTheLine = false;
    for (const BlobShadow* shadow : shadows_) {
        if (!shadow->IsActiveAndEnabled()) continue;
        const vec3 source = shadow->Source();
        // A NaN compares false with everything and would break the sort, so one is enough to force
        // the filtered rebuild below.
        offTheLine = offTheLine || std::isnan(source.z);
        casters_.push_back({shadow, source, kNoGround});
    }
    // Each receiver's top is offered to the shadows within its z span only (the track runs along
    // z, so that is a few of them) rather than every shadow asking every receiver. Shadows move
    // little from one frame to the next, so the last order is kept while it still holds.
    const auto alongZ = [this](uint32_t a, uint32_t b) {
        return casters_[a].source.z < casters_[b].source.z;
    };
    if (offTheLine || castersAlongZ_.size() != casters_.size() ||
        !std::is_sorted(castersAlongZ_.begin(), castersAlongZ_.end(), alongZ)) {
        castersAlongZ_.clear();
        // A source off the number line lies over no receiver; it stays out of the ordering.
        for (uint32_t i = 0; i < casters_.size(); ++i) {
            if (!std::isnan(casters_[i].source.z)) castersAlongZ_.push_back(i);
        }
        std::sort(castersAlongZ_.begin(), castersAlongZ_.end(), alongZ);
    }
    for (const Bounds& b : queue_.ShadowReceivers()) {
        // Starts at the first source not before the receiver and stops at the first one past it.
        // With sources at z 1, 4, 6 and 9, a receiver from 3 to 7 visits 4 and 6.
        auto it = std::lower_bound(castersAlongZ_.begin(), castersAlongZ_.end(), b.min.z,
                                   [this](uint32_t i, float z) { return casters_[i].source.z < z; });
        for (; it != castersAlongZ_.end() && casters_[*it].source.z <= b.max.z; ++it) {
            ShadowCaster& caster = casters_[*it];
            const vec3& p = caster.source;
            // The highest top under the source and not above it.
            const bool under = p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z;
            // The small margin accepts a source that rounding has put just below the surface it
            // stands on: a top at 2 still counts for y = 1.995.
            if (!under || b.max.y > p.y + 0.01f) continue;
            caster.ground = std::max(caster.ground, b.max.y);
        }
    }
    shadowSpots_.clear();
    for (const ShadowCaster& caster : casters_) {
        const BlobShadow* shadow = caster.shadow;
        const vec3 p = caster.source;
        // Above y = 0 the ground plane catches what no receiver does; below it only a receiver can.
        float ground = caster.ground;
        if (p.y >= 0.f) {
            ground = std::max(ground, 0.f);
        } else if (ground == kNoGround) {
            continue;
        }
        // Height is counted from the object's resting position. At y 3 over ground 0 with a rest
        // height of 1 it is 2; a fadeHeight of 4 then halves the opacity. Below the resting
        // position the clamp holds the fade at 1.
        const float height = p.y - ground - shadow->RestHeight();
        const float fade = shadow->fadeHeight > 0.f ? 1.f - height / shadow->fadeHeight : 1.f;
        const float opacity = shadow->opacity * std::clamp(fade, 0.f, 1.f);
        // Dropped before the budget is applied, so invisible shadows take no places from visible
        // ones.
        if (opacity <= 0.f) continue;
        // Raised slightly so that the spot does not flicker against the surface it lies on.
        const vec3 spot{p.x, ground + 0.01f, p.z};
        // The squared length is enough for comparing distances and saves the root.
        const vec3 away = spot - camera;
        shadowSpots_.push_back({spot, shadow->size, opacity, glm::dot(away, away)});
    }
    // The quality level's budget goes to the shadows nearest the camera.
    const size_t budget = static_cast<size_t>(std::max(0, QualitySettings::Current().shadowBudget));
    if (shadowSpots_.size() > budget) {
        // Only splits the nearest ones from the rest, which is cheaper than a full sort; the ones
        // kept are in no particular order.
        std::nth_element(shadowSpots_.begin(), shadowSpots_.begin() + static_cast<std::ptrdiff_t>(budget),
                         shadowSpots_.end(),
                         [](const ShadowSpot& a, const ShadowSpot& b) { return a.distance < b.distance; });
        shadowSpots_.resize(budget);
    }
    for (const ShadowSpot& s : shadowSpots_) queue_.AddShadow(s.position, s.size, s.opacity);
}

// The order matters: the queue needs its view before anything is culled against it, and batches
// exist only after Finish.
void Renderer::PrepareFrame() {
    Camera* camera = Camera::Main();
    GatherLighting(camera);
    if (camera) {
        queue_.Begin(RenderView::From(camera->ViewMatrix(), camera->ProjectionMatrix(),
                                      camera->transform().Position()));
        // Collecting may not enable or disable renderers, but be safe with a copy.
        collecting_.assign(renderables_.begin(), renderables_.end());
        for (Renderable* r : collecting_) {
            if (r->IsActiveAndEnabled()) r->Collect(queue_);
        }
        CollectShadows(camera->transform().Position());
    } else {
        // Without a camera the queue is still begun, which clears the previous frame's draws;
        // overlays are built as usual.
        queue_.Begin(RenderView{});
    }
    queue_.Finish();
    overlay_.Clear();
    // A copy, reused: an overlay may come or go while the overlays build.
    thread_local std::vector<OverlayEntry> building;
    building.assign(overlays_.begin(), overlays_.end());
    // Ascending order, so overlays with a higher order add their commands later.
    for (const auto& entry : building) entry.overlay->BuildOverlay(overlay_, screenSize_);
    // Draws are counted before batching and batches after it, so comparing the two shows how much
    // instancing saves.
    stats_.meshDraws = queue_.MeshDrawCount();
    stats_.culled = queue_.CulledCount();
    stats_.meshBatches = static_cast<int>(queue_.OpaqueBatches().size() + queue_.TransparentBatches().size());
    stats_.quadBatches = static_cast<int>(queue_.QuadBatches().size() + queue_.ShadowBatches().size());
    stats_.overlayCommands = static_cast<int>(overlay_.Commands().size());
}

void Renderer::EndFrame() {
    PrepareFrame();
    if (gpu_) gpu_->Draw(queue_, overlay_, lighting_, screenSize_);
}

std::optional<FrameCapture> Renderer::ReadFrame(std::string& error) const {
    if (!gpu_) {
        error = "no frame to read: the renderer has no GPU (headless run)";
        return std::nullopt;
    }
    return gpu_->Read(error);
}

bool Renderer::CaptureFrame(const std::filesystem::path& pngFile, std::string& error) const {
    auto frame = ReadFrame(error);
    // error already holds ReadFrame's reason here.
    if (!frame) return false;
    // Four channels in tightly packed rows, hence a stride of width * 4. The call returns 0 on
    // failure, for example when the folder does not exist, as it creates none.
    if (!stbi_write_png(pngFile.string().c_str(), frame->width, frame->height, 4, frame->rgba.data(),
                        frame->width * 4)) {
        error = "cannot write " + pngFile.string();
        return false;
    }
    return true;
}

}  // namespace engine
