#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context (OpenGL ES 3.0 where core is
// not offered), resizable and high-DPI aware; F11 switches fullscreen. It is an EngineService
// that owns the GL renderer:
//   BeginFrame — polls window events and feeds the input layer (mouse and first touch as the
//                pointer, keys), keeps the Screen size current, asks the engine to quit when the
//                window is closed, and sends focus and pause notices;
//   Render     — draws the frame;
//   EndFrame   — writes requested screenshots, then shows the frame.
//
//   auto window = Window::Open();          // nullptr (error logged) without a display, or
//                                          // where SDL's driver shows nothing on a screen
//   if (window) Engine::AddService(window.get());
//
// Pointer positions are window pixels of the drawing surface (on a high-DPI screen they are
// scaled to match Screen::Width/Height), origin top-left, y down.
#include <memory>
#include <string>

#include "platform/core/EngineService.h"
#include "platform/input/KeyCode.h"

namespace ts {

class Renderer;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int msaaSamples = 4;  // 0: none; falls back to none when the display cannot
  // Ask for OpenGL ES 3.0 only (the phone and browser path), to check it on a desktop.
  bool openGlEs = false;
  std::string title = "Tombsweep";
  // SDL falls back to a video driver that shows nothing (offscreen, dummy) where there is no
  // display. Such a window is opened only when this is set (to draw screenshots); otherwise
  // Open returns nullptr as it does without any display.
  bool allowInvisible = false;
};

class Window : public EngineService {
 public:
  // Starts SDL's video (once per process; Open does it too) and says whether a window can be
  // opened: false (logged) without a display, or where SDL's driver shows nothing on a screen
  // and `allowInvisible` is not set. Cheap next to Open, whose GL context loads the driver.
  static bool StartVideo(bool allowInvisible);
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void BeginFrame() override;
  void Render() override;
  void EndFrame() override;

  void ToggleFullscreen();
  bool IsFullscreen() const;
  // Puts a key press into the window's event queue as the keyboard would (tests and tools);
  // the next BeginFrame handles it. False when SDL refuses it.
  static bool PostKeyDown(KeyCode key);
  void SetTitle(const std::string& title);
  Renderer& GetRenderer();
  // The refresh rate swaps wait for, per second: 0 when they do not wait (vsync off, not
  // offered, or a display that tells no refresh rate, as a virtual X server).
  int SwapRefreshHz() const;
  // "OpenGL 4.5 (Core Profile) Mesa …": what the context runs on.
  const std::string& Description() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace ts
