#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/DisplayMode.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlBackend.h"

namespace ts {

namespace {

std::optional<KeyCode> MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    default:
      return std::nullopt;
  }
}

// True when the context draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader).
bool SoftwareRasterizer(SDL_Window* window, SDL_GLContext context) {
  if (SDL_GL_MakeCurrent(window, context) != 0) return false;
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!r) return false;
  const std::string name(r);
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

// The game holds a load of SDL's GL library (see Open).
bool g_glLoaded = false;

// True when the environment asks Mesa for its software rasterizer, so the context will draw on
// the CPU whatever the machine has.
bool SoftwareExpected() {
  const char* always = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (always && *always && std::string(always) != "0" && std::string(always) != "false")
    return true;
  const char* gallium = SDL_getenv("GALLIUM_DRIVER");
  const std::string driver = gallium ? gallium : "";
  return driver == "llvmpipe" || driver == "softpipe";
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::string description;
  float scaleX = 1, scaleY = 1;  // drawable pixels per window point
  bool minimized = false;
  bool fingerDown = false;
  SDL_FingerID finger = 0;
  uint64_t fpsStart = 0;
  int fpsFrames = 0;

  void UpdateSize() {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    if (dw <= 0 || dh <= 0) {
      dw = w;
      dh = h;
    }
    Screen::SetSize(dw, dh);
    scaleX = w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
    scaleY = h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1.0f;
  }
  Vec2 FromWindow(int x, int y) const {
    return {static_cast<float>(x) * scaleX, static_cast<float>(y) * scaleY};
  }
  Vec2 FromTouch(float x, float y) const {
    return {x * static_cast<float>(Screen::Width()), y * static_cast<float>(Screen::Height())};
  }

  void CloseContext() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
  }

  ~Impl() {
    renderer.reset();  // GL objects go while the context is still current
    CloseContext();
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() {
  impl_.reset();
  Screen::ResetToReference();
}

bool Window::StartVideo(bool allowInvisible) {
  // Video stays started until the process ends: closing the display connection would unload
  // the GL driver under anything still holding on to it, and a window opened again later (tests,
  // a restart after a fullscreen failure) finds it ready.
  static bool videoStarted = false;
  if (!videoStarted) {
    // A phone's back button arrives as the AC Back key instead of ending the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Without a session bus, D-Bus would start one for SDL's video start (forking a launcher,
    // 30-40 ms) that no screensaver or input-method service listens on. The address is unset
    // again once video has started, so programs the game opens see the environment as it was.
#if defined(__linux__)
    const bool noBus = !SDL_getenv("DBUS_SESSION_BUS_ADDRESS");
    if (noBus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tombsweep-no-bus", 1);
#endif
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
#if defined(__linux__)
    if (noBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");
#endif
    if (started != 0) {
      Log::Error(std::string("Window: no display to open a window on (") + SDL_GetError() + ")");
      return false;
    }
    videoStarted = true;
  }
  // Without a display SDL may settle on a driver that draws where nobody sees it; a game that
  // renders there pays the full cost of drawing for nothing.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !allowInvisible) {
    Log::Info("Window: no display to open a window on (SDL's video driver \"" + driver +
              "\" shows nothing on a screen)");
    return false;
  }
  return true;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& o) {
  if (!StartVideo(o.allowInvisible)) return nullptr;
  auto impl = std::make_unique<Impl>();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int w = o.width > 0 ? o.width : Screen::kReferenceWidth;
  int h = o.height > 0 ? o.height : Screen::kReferenceHeight;
  bool es = false;

  // A context is tried with the desktop core profile, then OpenGL ES 3.0; with multisampling,
  // then without. A rasterizer on the CPU pays for every sample (multisampling there halves the
  // frame rate), so it draws without. Where one is expected the first context is made without
  // multisampling, and only a context that turns out to run on a GPU is made again with it:
  // every window and context costs the driver's start-up work once more.
  const bool softwareExpected = o.msaaSamples > 0 && SoftwareExpected();
  bool software = false;
  auto tryContext = [&](bool gles, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
    impl->CloseContext();
    impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    w, h, flags);
    if (!impl->window) return false;
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) return false;
    es = gles;
    software = SoftwareRasterizer(impl->window, impl->context);
    return true;
  };
  // The GL library stays loaded for the rest of the process (SDL unloads it with the last
  // window): a window opened again finds the driver ready, and what the driver keeps for the
  // process is not cut loose by unloading it.
  if (!g_glLoaded) g_glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  for (bool gles : {false, true}) {
    if (impl->context || (o.openGlEs && !gles)) continue;
    if (softwareExpected) {
      if (!tryContext(gles, 0)) continue;
      if (software) break;
      // A GPU after all: multisampling where it can be had, else this context once more.
      if (!tryContext(gles, o.msaaSamples)) tryContext(gles, 0);
      continue;
    }
    if (o.msaaSamples > 0 && tryContext(gles, o.msaaSamples)) {
      if (!software) break;
      impl->CloseContext();
    }
    tryContext(gles, 0);
  }
  if (impl->context && software && o.msaaSamples > 0)
    Log::Info("Window: drawing without multisampling on a software rasterizer");
  if (!impl->context) {
    Log::Error(std::string("Window: cannot create an OpenGL 3.3 or ES 3.0 context (") +
               SDL_GetError() + ")");
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // Adaptive vsync where offered: a frame that misses a refresh is shown at once instead of a
  // whole refresh later. A display that tells no refresh rate (a virtual X server) has none to
  // wait for, though EGL there takes an interval: the swaps do not wait and the game paces
  // itself, instead of taking the swaps for a display that paces it.
  SDL_DisplayMode mode{};
  const bool refreshKnown =
      SDL_GetWindowDisplayMode(impl->window, &mode) == 0 && mode.refresh_rate > 0;
  if (!o.vsync || !refreshKnown || SDL_GL_SetSwapInterval(-1) != 0)
    SDL_GL_SetSwapInterval(o.vsync && refreshKnown ? 1 : 0);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // An ES context names itself "OpenGL ES …" already.
  impl->description = std::string(es ? "" : "OpenGL ") + (version ? version : "?") + " on " +
                      (device ? device : "?");

  auto backend = std::make_unique<GlBackend>(es);
  if (!backend->Init()) {
    Log::Error("Window: the renderer cannot run on " + impl->description);
    return nullptr;
  }
  impl->renderer = std::make_unique<Renderer>(std::move(backend));
  impl->UpdateSize();
  impl->fpsStart = SDL_GetPerformanceCounter();
  Log::Info("Window: " + impl->description);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::BeginFrame() {
  Impl& m = *impl_;
  SDL_Event e;
  // A touch screen shows the touch controls of scenes that have them.
  if (!Input::IsTouchScreen() && SDL_GetNumTouchDevices() > 0) Input::SetTouchScreen(true);
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Engine::RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            m.UpdateSize();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            Engine::SendApplicationFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            Engine::SendApplicationFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            m.minimized = true;
            Engine::SendApplicationPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (m.minimized) Engine::SendApplicationPause(false);
            m.minimized = false;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Input::PointerDown(m.FromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Input::PointerUp(m.FromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::PointerMove(m.FromWindow(e.motion.x, e.motion.y));
        break;
      // Touch: the first finger down is the pointer until it lifts.
      case SDL_FINGERDOWN:
        Input::SetTouchScreen(true);
        if (!m.fingerDown) {
          m.fingerDown = true;
          m.finger = e.tfinger.fingerId;
          Input::PointerDown(m.FromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_FINGERMOTION:
        if (m.fingerDown && e.tfinger.fingerId == m.finger)
          Input::PointerMove(m.FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (m.fingerDown && e.tfinger.fingerId == m.finger) {
          m.fingerDown = false;
          Input::PointerUp(m.FromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) {
          ToggleFullscreen();
          DisplayMode::Switched(IsFullscreen());
        }
        if (auto k = MapKey(e.key.keysym.sym)) Input::KeyDown(*k);
        break;
      case SDL_KEYUP:
        if (auto k = MapKey(e.key.keysym.sym)) Input::KeyUp(*k);
        break;
      default:
        break;
    }
  }
}

void Window::Render() {
  impl_->renderer->Render();
}

void Window::EndFrame() {
  Impl& m = *impl_;
  m.renderer->EndFrame();
  SDL_GL_SwapWindow(m.window);
  ++m.fpsFrames;
  uint64_t now = SDL_GetPerformanceCounter();
  double elapsed =
      static_cast<double>(now - m.fpsStart) / static_cast<double>(SDL_GetPerformanceFrequency());
  if (elapsed >= 0.5) {
    RenderStats::SetFps(static_cast<float>(m.fpsFrames / elapsed));
    m.fpsFrames = 0;
    m.fpsStart = now;
  }
}

void Window::ToggleFullscreen() {
  bool full = IsFullscreen();
  SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  impl_->UpdateSize();
}

bool Window::PostKeyDown(KeyCode key) {
  const std::string name(KeyCodeName(key));
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  return e.key.keysym.sym != SDLK_UNKNOWN && SDL_PushEvent(&e) == 1;
}

bool Window::IsFullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(impl_->window, title.c_str());
}

Renderer& Window::GetRenderer() {
  return *impl_->renderer;
}

int Window::SwapRefreshHz() const {
  if (SDL_GL_GetSwapInterval() == 0) return 0;
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(impl_->window, &mode) != 0 || mode.refresh_rate <= 0) return -1;
  return mode.refresh_rate;
}

const std::string& Window::Description() const {
  return impl_->description;
}

}  // namespace ts
