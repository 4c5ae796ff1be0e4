/*
 * Holds the GLSL bodies for surfaces, shadow depth, particles, post-process and overlay, without a
 * version line. Vertex shaders that read a buffer agree on locations: 0 position, 1 normal, 2 uv,
 * 3 colour, with instance data from 4 and the part index at 9. The PARTS helpers must precede the
 * surface and depth vertex bodies, which call them. Surface and particle fragments apply the grade
 * themselves, and the post pass then multiplies tint and vignette into the frame.
 */
#include "platform/render/gl/GlShaderSources.h"

namespace ts {

// Variants by defines: LIT (sun and ambient), SHADOWS (LIT and the shadow map), TEXTURED, and
// PARTS (the model matrix and colour read from the parts texture instead of instance attributes).
// Fog and the sun's diffuse term are worked out per vertex: on a rasterizer that runs on the CPU
// the fragments are where the time goes, and the game's surfaces are flat faces or low-poly
// models, on which the two agree with the per-pixel sum.
const char* const GlShaderSources::kPartsVertex = R"(
#ifdef PARTS
layout(location = 9) in float aPart;
uniform highp sampler2D uParts;
uniform int uPartBase;
uniform int uPartCount;
vec4 PartTexel(int entry, int k) {
  int t = entry * 5 + k;
  return texelFetch(uParts, ivec2(t & 1023, t >> 10), 0);
}
// This vertex's entry in the parts texture: its instance's row, its part within the model.
int PartEntry() { return uPartBase + gl_InstanceID * uPartCount + int(aPart + 0.5); }
mat4 PartModel(int entry) {
  return mat4(PartTexel(entry, 0), PartTexel(entry, 1), PartTexel(entry, 2), PartTexel(entry, 3));
}
#endif
)";

// The instance matrix fills locations 4 to 7, hence the colour at 8. Under PARTS both come from
// the texture, 1024 texels to a row: base 200, 3 parts, instance 1, part 2 gives entry 205, and
// entry 206 starts at texel 1030, column 6 of row 1. The two diffuse values serve front and back
// faces: a normal facing the light gives 1 and 0, one at right angles 0.25 for both. Fog grows
// with the square of density times distance; a product of 1 gives about 0.63.
const char* const GlShaderSources::kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifndef PARTS
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
#endif
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec2 uTiling;
uniform float uShadowNormalOffset;
uniform vec3 uToLight;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec2 vUv;
out vec4 vColor;
out vec2 vDiffuse;  // front face, back face
out float vFog;
#ifdef SHADOWS
out vec4 vShadow;
#endif
void main() {
#ifdef PARTS
  int entry = PartEntry();
  mat4 iModel = PartModel(entry);
  vec4 iColor = PartTexel(entry, 4);
#endif
  vec4 world = iModel * vec4(aPosition, 1.0);
  vUv = aUv * uTiling;
  vColor = aColor * iColor;
#ifdef LIT
  mat3 m = mat3(iModel);
  // Normals through the inverse transpose of rotation × scale: M × (n / scale²).
  vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
  vec3 n = m * (aNormal / s2);
  float len = length(n);
  n = len > 1e-6 ? n / len : vec3(0.0, 1.0, 0.0);
  // Half-Lambert, squared: soft light that wraps round the models.
  float ndl = dot(n, uToLight);
  vDiffuse = vec2((ndl * 0.5 + 0.5) * (ndl * 0.5 + 0.5), (0.5 - ndl * 0.5) * (0.5 - ndl * 0.5));
#ifdef SHADOWS
  // Looking the shadow up slightly off the surface keeps lit faces free of self-shadowing.
  vShadow = uLightViewProjection * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
#endif
#else
  vDiffuse = vec2(0.0);
#endif
  float f = uFogDensity * length(world.xyz - uCameraPosition);
  vFog = clamp(1.0 - exp(-f * f), 0.0, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as lit. Shadow strength dims only the sun's share: at 0.6,
// full shadow leaves 0.4 of the diffuse term and all of the ambient. The small depth offset in the
// lookup keeps a surface from shadowing itself. Fog comes after lighting, so distant surfaces fade
// to the plain fog colour, and it leaves alpha alone. In uGrade, x runs from 0 (unchanged) to 1
// (grey), and yzw scale the channels.
const char* const GlShaderSources::kSurfaceFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vDiffuse;
in float vFog;
#ifdef SHADOWS
in vec4 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec4 uGrade;
out vec4 fragColor;

#ifdef SHADOWS
float Shadow() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One bilinear depth comparison: a soft edge two texels wide (the map's resolution is chosen
  // so that this matches the look on screen).
  return texture(uShadowMap, vec3(p.xy, p.z - 0.0005));
}
#endif

void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
  vec3 rgb = base.rgb;
#ifdef LIT
  float diffuse = gl_FrontFacing ? vDiffuse.x : vDiffuse.y;
#ifdef SHADOWS
  diffuse *= mix(1.0, Shadow(), uShadowStrength);
#endif
  rgb *= uAmbient + uLightColor * diffuse;
#endif
  rgb = mix(rgb, uFogColor, vFog);
  // The grade's desaturation (and a colour scale, 1 here), linear in the colour, so that
  // grading each fragment before it is blended gives the picture grading the blended frame
  // would (clamped first, as the frame's colours are); the tint and the vignette are multiplied
  // into the frame afterwards.
  rgb = clamp(rgb, 0.0, 1.0);
  rgb = mix(rgb, vec3(dot(rgb, vec3(0.299, 0.587, 0.114))), uGrade.x) * uGrade.yzw;
  fragColor = vec4(rgb, base.a);
}
)";

// Depth only; PARTS as for the surfaces.
const char* const GlShaderSources::kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
#ifndef PARTS
layout(location = 4) in mat4 iModel;
#endif
uniform mat4 uLightViewProjection;
void main() {
#ifdef PARTS
  int entry = PartEntry();
  mat4 iModel = PartModel(entry);
#endif
  gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// Empty because the rasterizer writes the depth and the shadow map has no colour buffer.
const char* const GlShaderSources::kDepthFragment = R"(
void main() {
}
)";

// Corners arrive already placed in the world, so there is no model matrix.
const char* const GlShaderSources::kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vEdge;
void main() {
  vUv = aUv;
  vColor = aColor;
  vEdge = aPosition.z;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Without a texture, alpha falls off from the middle of the quad: the factor is 1.6 at the centre
// (the alpha is clamped to 1 later), 0.4 halfway out and 0 from the rim on. Additive output is
// multiplied by alpha here because blending with GL_ONE, GL_ONE ignores it.
const char* const GlShaderSources::kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform int uAdditive;
uniform vec4 uTint;
uniform vec4 uGrade;
out vec4 fragColor;
void main() {
  vec4 c = vColor * uTint;
  if (uHasTexture == 1) {
    c *= texture(uTexture, vUv);
  } else {
    // A soft round dot.
    float r = length(vUv * 2.0 - 1.0);
    c.a *= clamp(1.0 - r, 0.0, 1.0) * clamp(1.0 - r, 0.0, 1.0) * 1.6;
  }
  c.a = clamp(c.a, 0.0, 1.0);
  c.rgb = clamp(c.rgb, 0.0, 1.0);
  c.rgb = mix(c.rgb, vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), uGrade.x) * uGrade.yzw;
  fragColor = uAdditive == 1 ? vec4(c.rgb * c.a, c.a) : c;
}
)";

// Vertices 0, 1 and 2 give p = (0,0), (2,0), (0,2), so clip positions (-1,-1), (3,-1), (-1,3). The
// parts beyond the screen are clipped, and vUv runs from 0 to 1 across what is visible.
const char* const GlShaderSources::kPostVertex = R"(
out vec2 vUv;
void main() {
  // One triangle covering the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// At the centre `edge` is 0 and only the tint applies. In a corner the distance is 0.707 × 1.2 =
// 0.85, past 0.8, so `edge` is 1 and the tint is scaled by 1 - uVignette.
const char* const GlShaderSources::kPostFragment = R"(
in vec2 vUv;
uniform float uVignette;
uniform vec3 uTint;
out vec4 fragColor;
void main() {
  // Multiplied into the frame (blending by the source colour): the tint, darker towards the
  // corners.
  float edge = smoothstep(0.3, 0.8, length(vUv - 0.5) * 1.2);
  fragColor = vec4(uTint * (1.0 - uVignette * edge), 1.0);
}
)";

// Positions are in screen units with the origin at the top left and y downwards: on an 800 × 600
// screen (0,0) maps to (-1,1) and (800,600) to (1,-1). The z component is no depth; it carries the
// text threshold to the fragment shader.
const char* const GlShaderSources::kOverlayVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out float vEdge;
void main() {
  vUv = aUv;
  vColor = aColor;
  vEdge = aPosition.z;
  gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0,
                     0.0, 1.0);
}
)";

// A vEdge above 0 selects distance-field text, where the texture gives only coverage and the
// colour comes from the vertices. With vEdge 0.5 and w 0.05, a sample of 0.45 is clear, 0.5 half
// covered and 0.55 solid. The floor of 0.004 keeps the two smoothstep edges apart where the
// texture is flat. Otherwise the texture multiplies the vertex colour.
const char* const GlShaderSources::kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vEdge;
uniform sampler2D uTexture;
uniform int uHasTexture;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uHasTexture == 1) {
    vec4 t = texture(uTexture, vUv);
    if (vEdge > 0.0) {
      // Distance-field text: a smooth edge about one screen pixel wide at any size.
      float w = max(fwidth(t.a) * 0.7, 0.004);
      c.a *= smoothstep(vEdge - w, vEdge + w, t.a);
    } else {
      c *= t;
    }
  }
  fragColor = c;
}
)";

}  // namespace ts
