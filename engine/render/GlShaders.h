#pragma once

// GLSL sources of the renderer's four programs, without their version line: the device puts the
// one its GL speaks in front (3.30 core on the desktop, ES 3.00 in the browser).
namespace engine::gl_shaders {

// Meshes, instanced: the model matrix comes per instance.
inline constexpr const char* kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(transpose(inverse(aModel))) * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Shader kinds match engine::Shader: 0 Lit, 1 Unlit, 2 Transparent, 3 Additive, 4 Water, 5 Sky.
inline constexpr const char* kMeshFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform int uShader;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec4 uRimColor;
uniform float uRimMin;
uniform float uRimMax;
uniform sampler2D uMainTex;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 oColor;
void main() {
    vec4 albedo = texture(uMainTex, vUv) * uColor;
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float grazing = 1.0 - abs(dot(n, toEye));
    float rim = smoothstep(uRimMin, max(uRimMax, uRimMin + 0.0001), grazing);
    vec3 rgb = albedo.rgb + uEmission.rgb;
    if (uShader == 0) {
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        rgb = albedo.rgb * (uAmbient + uLightColor * diffuse) + uEmission.rgb + uRimColor.rgb * uRimColor.a * rim;
    } else if (uShader == 4) {
        rgb = mix(albedo.rgb, uRimColor.rgb, rim);
    }
    if (uFog == 1 && uShader != 5) {
        float f = clamp((length(uCameraPosition - vWorld) - uFogStart) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
        rgb = uShader == 3 ? rgb * (1.0 - f) : mix(rgb, uFogColor, f);
    }
    oColor = vec4(rgb, albedo.a);
}
)";

// World quads: particles, lines, sprites, text and blob shadows.
inline constexpr const char* kQuadVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Modes match engine::QuadMode: 0 Alpha, 1 Additive, 2 Glyphs, 3 Shadow.
inline constexpr const char* kQuadFragment = R"(in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform int uMode;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 oColor;
void main() {
    vec4 color;
    if (uMode == 2) {
        float d = texture(uTexture, vUv).a;
        float w = max(fwidth(d) * 0.75, 0.0001);
        color = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else if (uMode == 3) {
        float r = length(vUv * 2.0 - 1.0);
        color = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.25, 1.0, r)));
    } else {
        color = texture(uTexture, vUv) * vColor;
    }
    if (uFog == 1) {
        float f = clamp((length(uCameraPosition - vWorld) - uFogStart) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
        color.rgb = uMode == 1 ? color.rgb * (1.0 - f) : mix(color.rgb, uFogColor, f);
    }
    oColor = color;
}
)";

// The post pass: a full-screen triangle over the resolved 3D frame.
inline constexpr const char* kPostVertex = R"(out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mirrors engine::Vignette::Amount.
inline constexpr const char* kPostFragment = R"(in vec2 vUv;
uniform sampler2D uScene;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform vec3 uVignetteColor;
uniform float uAberration;
out vec4 oColor;
void main() {
    vec2 fromCenter = vUv - 0.5;
    vec3 rgb;
    if (uAberration > 0.0) {
        vec2 offset = fromCenter * dot(fromCenter, fromCenter) * uAberration * 0.12;
        rgb.r = texture(uScene, vUv - offset).r;
        rgb.g = texture(uScene, vUv).g;
        rgb.b = texture(uScene, vUv + offset).b;
    } else {
        rgb = texture(uScene, vUv).rgb;
    }
    float r = length(fromCenter * 2.0) / sqrt(2.0);
    float inner = 1.0 - clamp(uVignetteSmoothness, 0.001, 1.0);
    float amount = clamp(uVignetteIntensity, 0.0, 1.0) * smoothstep(inner, 1.0, r);
    oColor = vec4(mix(rgb, uVignetteColor, amount), 1.0);
}
)";

// Screen-space overlay (UI): positions in pixels, y up.
inline constexpr const char* kOverlayVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes match engine::DrawMode2D: 0 Picture, 1 Glyphs.
inline constexpr const char* kOverlayFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform int uMode;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    if (uMode == 1) {
        float d = texture(uTexture, vUv).a;
        float w = max(fwidth(d) * 0.75, 0.0001);
        oColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else {
        oColor = texture(uTexture, vUv) * vColor;
    }
}
)";

}  // namespace engine::gl_shaders
