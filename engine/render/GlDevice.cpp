/*
 * Draws a frame with OpenGL from a queue of 3D batches and a list of 2D triangles. The world goes
 * into a scene target that may be multisampled and scaled, is resolved to one sample, brought to
 * screen size with or without the post pass, covered by the overlay and copied to the window.
 * Meshes and textures are uploaded when first drawn, kept by id and freed after a stretch without
 * use. The GL context must be current while the device is created, drawn with, read from and
 * destroyed.
 */
#include "engine/render/GlDevice.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// GPU copies of meshes and textures not drawn for this many frames are freed.
constexpr int kIdleFrames = 300;

#ifdef __EMSCRIPTEN__
// WebGL 2 speaks GLSL ES 3.00, which also wants default precisions.
constexpr const char* kShaderVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
// Goes in front of the shader source as a string of its own, since the version has to come before
// other code.
constexpr const char* kShaderVersion = "#version 330 core\n";
#endif

// Returns 0 and fills the error on failure; otherwise the caller owns the shader.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {kShaderVersion, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    error = std::string("shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!fs) {
        // Also reached when the vertex shader failed; GL ignores deleting 0.
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The attached shaders are merely marked here and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    error = std::string("shader program does not link: ") + log;
    glDeleteProgram(program);
    return 0;
}

// A program and its uniform locations, looked up once.
struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> uniforms;

    // A name the program does not use gives -1, which is remembered too; GL ignores values set
    // there. Setting a uniform affects the program in use, so glUseProgram comes first.
    GLint operator[](const char* name) {
        auto it = uniforms.find(name);
        if (it != uniforms.end()) return it->second;
        return uniforms[name] = glGetUniformLocation(id, name);
    }
};

// There is no version here, unlike for textures: a mesh's data is uploaded once for its id and not
// compared again.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;
    uint64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    // The texture's version at the last upload; a different one makes Bind upload again.
    uint64_t version = 0;
    uint64_t lastUsed = 0;
};

// A colour target, optionally multisampled, with depth.
struct Target {
    GLuint fbo = 0;
    GLuint color = 0;  // texture, or renderbuffer when multisampled
    GLuint depth = 0;
    int samples = 0;

    // The sample count tells which kind of object the colour is, so it must still be the one the
    // target was made with. Clearing the fields at the end makes a second call harmless.
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (samples > 0) {
            if (color) glDeleteRenderbuffers(1, &color);
        } else if (color) {
            glDeleteTextures(1, &color);
        }
        if (depth) glDeleteRenderbuffers(1, &depth);
        *this = {};
    }
};

void SetColor(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

}  // namespace

struct GlDevice::Impl {
    Program mesh;
    Program quad;
    Program post;
    Program overlay;
    // The model matrices of a whole frame, shared by the meshes' vertex arrays.
    GLuint instanceBuffer = 0;
    GLuint quadVao = 0;
    GLuint quadVbo = 0;
    GLuint quadEbo = 0;
    GLuint overlayVao = 0;
    GLuint overlayVbo = 0;
    GLuint overlayEbo = 0;
    // A core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes.
    GLuint emptyVao = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    Target scene;
    Target resolved;
    Target final;
    int width = 0;  // the screen's
    int height = 0;
    int sceneWidth = 0;  // the 3D view's, at the quality level's render scale
    int sceneHeight = 0;
    // No clamped sample count equals -1, so the first Resize builds the targets.
    int sceneSamples = -1;
    int maxSamples = 0;
    // Counts the calls to Draw and stamps what they use, for the eviction.
    uint64_t frame = 0;

    // Deleting name 0 does nothing, so this also cleans up after an Init that stopped halfway.
    ~Impl() {
        for (auto& [id, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
        }
        for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
        const GLuint buffers[] = {instanceBuffer, quadVbo, quadEbo, overlayVbo, overlayEbo};
        glDeleteBuffers(5, buffers);
        const GLuint arrays[] = {quadVao, overlayVao, emptyVao};
        glDeleteVertexArrays(3, arrays);
        for (Program* p : {&mesh, &quad, &post, &overlay}) glDeleteProgram(p->id);
        scene.Release();
        resolved.Release();
        final.Release();
    }

    // After a failure the later programs stay 0, so testing the last one covers the four, and the
    // error is that of the first to fail.
    bool Init(std::string& error) {
        mesh.id = Link(gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, error);
        quad.id = mesh.id ? Link(gl_shaders::kQuadVertex, gl_shaders::kQuadFragment, error) : 0;
        post.id = quad.id ? Link(gl_shaders::kPostVertex, gl_shaders::kPostFragment, error) : 0;
        overlay.id = post.id ? Link(gl_shaders::kOverlayVertex, gl_shaders::kOverlayFragment, error) : 0;
        if (!overlay.id) return false;
        glGenBuffers(1, &instanceBuffer);
        SetUpDynamic(quadVao, quadVbo, quadEbo, true);
        SetUpDynamic(overlayVao, overlayVbo, overlayEbo, false);
        glGenVertexArrays(1, &emptyVao);
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        return true;
    }

    // The vertex array remembers the element buffer and, for an attribute, the buffer bound when
    // its pointer was set. Later uploads give the same buffers new contents, so this layout is set
    // once.
    static void SetUpDynamic(GLuint& vao, GLuint& vbo, GLuint& ebo, bool world) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        if (world) {
            const auto stride = static_cast<GLsizei>(sizeof(WorldVertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(WorldVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(WorldVertex, uv)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(WorldVertex, color)));
        } else {
            const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex2D, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex2D, color)));
        }
        glBindVertexArray(0);
    }

    // The reference stays valid until the mesh is evicted, which Draw does after drawing.
    GpuMesh& Upload(const Mesh& m) {
        if (auto it = meshes.find(m.Id()); it != meshes.end()) {
            it->second.lastUsed = frame;
            return it->second;
        }
        GpuMesh g;
        g.lastUsed = frame;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.Vertices().size() * sizeof(Vertex)),
                     m.Vertices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.Indices().size() * sizeof(uint32_t)),
                     m.Indices().data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // A matrix attribute takes four locations, here 3 to 6, one per column, and steps once per
        // instance instead of per vertex. DrawMeshes sets the pointers, as they depend on the
        // batch.
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(3 + column);
            glVertexAttribDivisor(3 + column, 1);
        }
        // Unbound so that a later element buffer binding does not end up in this vertex array.
        glBindVertexArray(0);
        g.indexCount = static_cast<GLsizei>(m.Indices().size());
        return meshes[m.Id()] = g;
    }

    // Leaves the texture bound to the unit, with its pixels up to date. The first use creates an
    // empty record, which then gets its GL name.
    GLuint Bind(const Texture& t, int unit = 0) {
        GpuTexture& g = textures[t.Id()];
        g.lastUsed = frame;
        glActiveTexture(GL_TEXTURE0 + unit);
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        if (g.version != t.Version()) {
            UploadPixels(t);
            g.version = t.Version();
        }
        return g.id;
    }

    static void UploadPixels(const Texture& t) {
        const bool single = t.Format() == TextureFormat::R8;
        // Single-channel textures and those with nearest filtering have no smaller levels, and
        // their minifying filter must not ask for them, or the texture would be incomplete.
        const bool mipmaps = !single && t.Filter() == TextureFilter::Linear;
        // Rows are packed without gaps. With GL's default of 4, a single-channel picture 5 wide
        // would be read as if its rows were 8 bytes apart.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        UploadLevel(t, single);
        const GLint linear = t.Filter() == TextureFilter::Linear;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mipmaps ? GL_LINEAR_MIPMAP_LINEAR : (linear ? GL_LINEAR : GL_NEAREST));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = t.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Has to follow the upload, since the smaller levels are computed from the first.
        if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    }

#ifdef __EMSCRIPTEN__
    // WebGL has no texture swizzle: glyph fields go up as white with the field in alpha.
    static void UploadLevel(const Texture& t, bool single) {
        if (!single) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t.Pixels().data());
            return;
        }
        // Filled with 255 and then given the field as alpha: a byte of 127 becomes 255, 255, 255,
        // 127, the same as the swizzle gives on the desktop.
        std::vector<uint8_t> rgba(t.Pixels().size() * 4, 255);
        for (size_t i = 0; i < t.Pixels().size(); ++i) rgba[i * 4 + 3] = t.Pixels()[i];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
    }
#else
    static void UploadLevel(const Texture& t, bool single) {
        // Specifies the whole level anew, so a texture that has changed size, such as a font atlas
        // that grew, keeps its GL name.
        glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, t.Width(), t.Height(), 0,
                     single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, t.Pixels().data());
        if (!single) return;
        // Glyph fields read as white with the field in alpha, like any picture.
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
#endif

    // Generated meshes are rebuilt as new meshes; the GPU copies of those no longer drawn go.
    void EvictIdleMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            // Last drawn in frame 700, a mesh is kept in frame 1000 and freed in 1001. If it is
            // drawn again later, Upload makes a new copy.
            if (frame - it->second.lastUsed > kIdleFrames) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ebo);
                // Erasing gives the next entry; stepping on from the erased one would be invalid.
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // As for meshes: a texture drawn again after this gets a new record and name from Bind.
    void EvictIdleTextures() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastUsed > kIdleFrames) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Replaces what the target held and leaves its framebuffer bound, which Resize relies on for
    // its check.
    static void MakeTarget(Target& t, int w, int h, int samples, bool withDepth) {
        t.Release();
        t.samples = samples;
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        if (samples > 0) {
            glGenRenderbuffers(1, &t.color);
            glBindRenderbuffer(GL_RENDERBUFFER, t.color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
        } else {
            glGenTextures(1, &t.color);
            glBindTexture(GL_TEXTURE_2D, t.color);
            // Without pixels this just reserves storage; the contents are undefined until drawn.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            // The default minifying filter expects mipmaps, which this texture does not have, so
            // it could not be sampled.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        }
        if (withDepth) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            // With 0 samples this is the same as plain storage, so one call serves both kinds.
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
    }

    // Rebuilds the three targets when a size or the sample count has changed, and otherwise
    // returns at once. A screen of 1280 by 720 at scale 0.75 gets a scene of 960 by 540.
    void Resize(int w, int h, float renderScale, int samples) {
        const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * renderScale)));
        const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * renderScale)));
        // Clamped before the comparison: a request above the hardware's limit would otherwise
        // differ from the stored count and rebuild the targets each frame.
        samples = std::clamp(samples, 0, maxSamples);
        if (w == width && h == height && sw == sceneWidth && sh == sceneHeight && samples == sceneSamples)
            return;
        width = w;
        height = h;
        sceneWidth = sw;
        sceneHeight = sh;
        // Keeps the requested count even if the fallback below drops to 0, so the next frame
        // compares equal and does not try again.
        sceneSamples = samples;
        MakeTarget(scene, sw, sh, samples, true);
        // Checks the scene target, still bound by MakeTarget. If the driver rejects the
        // multisampled form, it is made again without multisampling.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            MakeTarget(scene, sw, sh, 0, true);
        // The same size as the scene, because a multisampled picture cannot be scaled while it is
        // resolved.
        MakeTarget(resolved, sw, sh, 0, false);
        MakeTarget(final, w, h, 0, false);
    }

    // The program must be in use already. Vectors and colours are passed by the address of their
    // first float, so their components must lie next to each other; of the fog colour, alpha is
    // left out.
    void SetFog(Program& p, const FrameLighting& l, const RenderView& view) {
        glUniform3fv(p["uCameraPosition"], 1, &view.position.x);
        glUniform1i(p["uFog"], l.fogEnabled ? 1 : 0);
        glUniform3fv(p["uFogColor"], 1, &l.fogColor.r);
        glUniform1f(p["uFogStart"], l.fogStart);
        glUniform1f(p["uFogEnd"], l.fogEnd);
    }

    // Draws the batches in the given order, one instanced call for each. Blending on or off and
    // depth writing are up to DrawWorld; this picks just the blend function.
    void DrawMeshes(const RenderQueue& q, const FrameLighting& l, const std::vector<MeshBatch>& batches) {
        if (batches.empty()) return;
        glUseProgram(mesh.id);
        glUniformMatrix4fv(mesh["uViewProjection"], 1, GL_FALSE, &q.View().viewProjection[0][0]);
        glUniform3fv(mesh["uLightDirection"], 1, &l.lightDirection.x);
        glUniform3fv(mesh["uLightColor"], 1, &l.lightColor.r);
        glUniform3fv(mesh["uAmbient"], 1, &l.ambientColor.r);
        glUniform1i(mesh["uMainTex"], 0);
        SetFog(mesh, l, q.View());
        for (const MeshBatch& b : batches) {
            const Material& m = *b.material;
            const Shader shader = m.GetShader();
            // Additive adds its colour to what is there, the others mix by alpha. For the opaque
            // batches blending is off and this has no effect.
            if (shader == Shader::Additive) {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            } else {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            }
            // The enum's number is what the shader code compares with, so reordering Shader
            // changes what is drawn. The same holds for the quad and overlay modes.
            glUniform1i(mesh["uShader"], static_cast<int>(shader));
            SetColor(mesh["uColor"], m.GetColor(Material::kColor));
            SetColor(mesh["uEmission"], m.GetColor(Material::kEmissionColor));
            // The material's own rim colour comes first; without one, water gets white and other
            // shaders get none.
            const Color rim = m.HasProperty(Material::kRimColor) ? m.GetColor(Material::kRimColor)
                              : shader == Shader::Water          ? Color(1.f, 1.f, 1.f, 1.f)
                                                                 : Colors::Clear;
            SetColor(mesh["uRimColor"], rim);
            glUniform1f(mesh["uRimMin"], m.GetFloat(Material::kRimMin));
            glUniform1f(mesh["uRimMax"], m.GetFloat(Material::kRimMax));
            const auto texture = m.MainTexture();
            // A material without a texture gets the white one, so the sampler does not read what
            // the previous batch left bound.
            Bind(texture ? *texture : *Texture::White());
            GpuMesh& g = Upload(*b.mesh);
            // Must follow Upload, which leaves no vertex array bound after creating a mesh.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            // The draw call has no first instance, so the pointers are moved instead: for
            // firstInstance 10 the matrices start at byte 640 and column 2 at 672.
            const size_t offset = static_cast<size_t>(b.firstInstance) * sizeof(mat4);
            for (GLuint column = 0; column < 4; ++column) {
                glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(mat4),
                                      reinterpret_cast<void*>(offset + column * sizeof(vec4)));
            }
            glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(b.instanceCount));
        }
        glBindVertexArray(0);
    }

    // The batches are ranges of one shared index buffer, filled by UploadFrameBuffers before
    // drawing starts.
    void DrawQuads(const RenderQueue& q, const FrameLighting& l, const std::vector<QuadBatch>& batches) {
        if (batches.empty()) return;
        glUseProgram(quad.id);
        glUniformMatrix4fv(quad["uViewProjection"], 1, GL_FALSE, &q.View().viewProjection[0][0]);
        glUniform1i(quad["uTexture"], 0);
        SetFog(quad, l, q.View());
        glBindVertexArray(quadVao);
        for (const QuadBatch& b : batches) {
            glBlendFunc(GL_SRC_ALPHA, b.mode == QuadMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glUniform1i(quad["uMode"], static_cast<int>(b.mode));
            Bind(*b.texture);
            // The last argument is an offset in bytes: firstIndex 12 becomes 48.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
        }
        glBindVertexArray(0);
    }

    // Sends the frame's instances, world quads and overlay in one go, before the first draw.
    // Replacing whole buffers lets the driver hand out new storage instead of waiting for draws
    // that still read the old.
    void UploadFrameBuffers(const RenderQueue& q, const DrawList2D& overlayList) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(q.Instances().size() * sizeof(mat4)),
                     q.Instances().data(), GL_STREAM_DRAW);
        // The element buffer binding belongs to the vertex array, so this decides which buffer the
        // indices below go to.
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(q.QuadVertices().size() * sizeof(WorldVertex)),
                     q.QuadVertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(q.QuadIndices().size() * sizeof(uint32_t)),
                     q.QuadIndices().data(), GL_STREAM_DRAW);
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(overlayList.Vertices().size() * sizeof(Vertex2D)),
                     overlayList.Vertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(overlayList.Indices().size() * sizeof(uint32_t)),
                     overlayList.Indices().data(), GL_STREAM_DRAW);
        glBindVertexArray(0);
    }

    void DrawWorld(const RenderQueue& q, const FrameLighting& l) {
        glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
        glViewport(0, 0, sceneWidth, sceneHeight);
        glClearColor(l.clearColor.r, l.clearColor.g, l.clearColor.b, 1.f);
        // Clearing obeys the depth mask; with it off, the old depths would remain.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Both sides of a triangle are drawn, whatever its winding.
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        DrawMeshes(q, l, q.OpaqueBatches());
        glEnable(GL_BLEND);
        // From here on things are tested against the opaque depths but write none, so see-through
        // surfaces do not cut holes into what is drawn after them.
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the shadows slightly towards the camera, as they lie on the ground and would
        // flicker against it at equal depth.
        glPolygonOffset(-1.f, -1.f);
        DrawQuads(q, l, q.ShadowBatches());
        glDisable(GL_POLYGON_OFFSET_FILL);
        // Drawn after the shadows, so that transparent meshes blend over them, and the quads come
        // on top of both.
        DrawMeshes(q, l, q.TransparentBatches());
        DrawQuads(q, l, q.QuadBatches());
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }

    // The 3D view onto the screen-sized target, scaled up where the quality level renders it smaller,
    // through the post pass when the level has one.
    void PostPass(const FrameLighting& l) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
        // Averages the samples into the single-sample target. Source and destination must have the
        // same size here, so scaling waits for the next step.
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        if (!l.postProcessing) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, final.fbo);
            glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                              GL_LINEAR);
            // Both ways out leave the final target bound at full size, which is where DrawOverlay
            // draws.
            glBindFramebuffer(GL_FRAMEBUFFER, final.fbo);
            glViewport(0, 0, width, height);
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, final.fbo);
        glViewport(0, 0, width, height);
        // DrawWorld leaves blending on, and the pass would mix with the old contents of the target
        // instead of replacing them.
        glDisable(GL_BLEND);
        glUseProgram(post.id);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, resolved.color);
        glUniform1i(post["uScene"], 0);
        const Vignette& v = l.post.vignette;
        // A disabled effect is sent as strength 0, so one program serves every combination.
        glUniform1f(post["uVignetteIntensity"], v.enabled ? v.intensity : 0.f);
        glUniform1f(post["uVignetteSmoothness"], v.smoothness);
        glUniform3fv(post["uVignetteColor"], 1, &v.color.r);
        const ChromaticAberration& ca = l.post.chromaticAberration;
        glUniform1f(post["uAberration"], ca.enabled ? ca.intensity : 0.f);
        glBindVertexArray(emptyVao);
        // Three vertices without buffers: the vertex shader has just the vertex number to work
        // from.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

    // Commands are drawn in list order without a depth test, so later ones cover earlier ones.
    void DrawOverlay(const DrawList2D& list, vec2 screenSize) {
        if (list.Commands().empty()) return;
        glEnable(GL_BLEND);
        // Alpha gets its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(overlay.id);
        glUniform2f(overlay["uScreenSize"], screenSize.x, screenSize.y);
        glUniform1i(overlay["uTexture"], 0);
        glBindVertexArray(overlayVao);
        for (const DrawCommand2D& c : list.Commands()) {
            glUniform1i(overlay["uMode"], static_cast<int>(c.mode));
            Bind(*c.texture);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }

    // Copies rather than draws to the window, so the final target still holds the finished frame
    // for Read.
    void Present() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, final.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glUseProgram(0);
    }
};

GlDevice::GlDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined where Impl is complete, as deleting it requires.
GlDevice::~GlDevice() = default;

// Needs a current context. On failure it returns null with the reason in the error, and what Init
// had created is freed by Impl.
std::unique_ptr<GlDevice> GlDevice::Create(std::string& error) {
#ifndef __EMSCRIPTEN__
    // Makes GLEW load entry points that a core profile does not announce in the way it expects.
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    // Without an X display (a surfaceless context) only the GLX part fails; the
    // GL entry points themselves are loaded.
    if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY) {
        error =
            std::string("cannot load OpenGL: ") + reinterpret_cast<const char*>(glewGetErrorString(status));
        return nullptr;
    }
    // glewInit can leave an error behind on a core profile; it is cleared so that later checks do
    // not report it.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!GLEW_VERSION_3_3) {
        // The version string can be null, hence the "none" below.
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        error = std::string("OpenGL 3.3 is needed, the context offers ") + (version ? version : "none");
        return nullptr;
    }
#endif
    auto impl = std::make_unique<Impl>();
    if (!impl->Init(error)) return nullptr;
    return std::unique_ptr<GlDevice>(new GlDevice(std::move(impl)));
}

void GlDevice::Draw(const RenderQueue& queue, const DrawList2D& overlay, const FrameLighting& lighting,
                    vec2 screenSize) {
    Impl& d = *impl_;
    // Counted up first, so that what this frame uses carries its number and has age 0 when the
    // eviction runs.
    ++d.frame;
    // A screen of size zero, such as a minimised window's, becomes 1 by 1, since a target needs at
    // least one pixel.
    d.Resize(std::max(1, static_cast<int>(screenSize.x)), std::max(1, static_cast<int>(screenSize.y)),
             lighting.renderScale, lighting.antiAliasing);
    // The steps depend on this order: Resize makes the targets, this fills the buffers they are
    // drawn from, and each pass reads what the one before left.
    d.UploadFrameBuffers(queue, overlay);
    d.DrawWorld(queue, lighting);
    d.PostPass(lighting);
    d.DrawOverlay(overlay, screenSize);
    d.Present();
    d.EvictIdleTextures();
    d.EvictIdleMeshes();
}

// Gives the last frame drawn, overlay included, as RGBA with the top row first.
std::optional<FrameCapture> GlDevice::Read(std::string& error) const {
    const Impl& d = *impl_;
    // The final target exists from the first Draw on.
    if (!d.final.fbo) {
        error = "no frame has been drawn yet";
        return std::nullopt;
    }
    FrameCapture capture;
    capture.width = d.width;
    capture.height = d.height;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(d.width) * d.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.final.fbo);
    // Rows are written without padding, matching the buffer's size of width times 4 bytes per row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, d.width, d.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    capture.rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(d.width) * 4;
    for (int y = 0; y < d.height; ++y) {
        // GL delivers the bottom row first: at a height of 720, row 0 goes to row 719.
        std::copy_n(&bottomUp[static_cast<size_t>(y) * row], row,
                    &capture.rgba[static_cast<size_t>(d.height - 1 - y) * row]);
    }
    return capture;
}

}  // namespace engine
