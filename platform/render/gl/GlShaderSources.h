#pragma once
// GLSL bodies of the renderer's programs, without the version line (GlProgram adds it). Every
// body is valid GLSL 3.30 core and GLSL ES 3.00: no geometry shaders, no double precision.
namespace ts {

struct GlShaderSources {
  // Lit, Unlit and Decal surfaces: instanced, half-Lambert sun + ambient, a bilinear PCF shadow
  // lookup, vertex colour × instance colour × optional texture, fog towards the clear colour,
  // the colour grade's desaturation (uGrade: desaturation, colour scale; 0, 1, 1, 1 for none).
  // Variants by defines (LIT, SHADOWS, TEXTURED, PARTS), so no fragment pays for a feature its
  // surface does not use: a software rasterizer runs both sides of a branch.
  // Put before kSurfaceVertex and kDepthVertex: with PARTS, a vertex's model matrix and colour
  // read from the parts texture (five texels per part of each instance).
  static const char* const kPartsVertex;
  static const char* const kSurfaceVertex;
  static const char* const kSurfaceFragment;
  // Depth only, instanced, for the shadow map.
  static const char* const kDepthVertex;
  static const char* const kDepthFragment;
  // Camera-facing particle quads (positions already in world space), additive or alpha, with
  // the colour grade as the surfaces.
  static const char* const kParticleVertex;
  static const char* const kParticleFragment;
  // The grade's tint and vignette: one triangle over the screen whose colour is multiplied into
  // the frame (the desaturation is applied by every program the scene is drawn with).
  static const char* const kPostVertex;
  static const char* const kPostFragment;
  // Screen-space quads in pixels.
  static const char* const kOverlayVertex;
  static const char* const kOverlayFragment;
};

}  // namespace ts
