#pragma once
// Figures of the last drawn frame, and the most draw calls of any frame since the last Reset().
// Headless runs draw nothing, so every count stays 0.
namespace ts {

struct RenderStats {
  int drawCalls = 0;  ///< every draw of the frame, all passes
  int triangles = 0;  ///< triangles submitted, all passes, instances counted
  int shadowDrawCalls = 0;
  int opaqueDrawCalls = 0;
  int transparentDrawCalls = 0;
  int postProcessDrawCalls = 0;
  int overlayDrawCalls = 0;
  int instances = 0;  ///< objects drawn in the opaque pass
  // CPU time of the drawing thread (not the GL driver's own threads) spent collecting the frame
  // from the scenes and handing it to the GL driver (which on a software rasterizer includes
  // its vertex work and triangle setup), in ms.
  float collectCpuMs = 0;
  float submitCpuMs = 0;
  float fps = 0;  ///< frames per second of real time, averaged over about half a second

  static const RenderStats& Last() { return last_; }
  static int MaxDrawCalls() { return maxDrawCalls_; }
  // Renderer side.
  static void Publish(const RenderStats& s) {
    float fps = last_.fps;
    last_ = s;
    last_.fps = fps;
    if (s.drawCalls > maxDrawCalls_) maxDrawCalls_ = s.drawCalls;
  }
  static void Reset() {
    last_ = RenderStats{};
    maxDrawCalls_ = 0;
  }
  static void SetFps(float fps) { last_.fps = fps; }

 private:
  static RenderStats last_;
  static int maxDrawCalls_;
};

}  // namespace ts
