#include "app/desktop/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace app::desktop {

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last subsystem out also closes SDL's own helpers (its D-Bus connection among them).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
  std::unique_ptr<Window> w(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  w->ownsVideo_ = true;
  // Without X or Wayland SDL falls back to drivers that draw nowhere: the game would run unseen
  // and forever. Unless the user chose such a driver, that is no display.
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  if ((chosen == nullptr || chosen[0] == '\0') && driver != nullptr &&
      (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    error = std::string("SDL found only its \"") + driver + "\" video driver";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = SDL_GetError();
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is not available";
    return nullptr;
  }
  w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  return w;
}

Window::Size Window::drawableSize() const {
  Size s;
  SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
  return s;
}

Window::Size Window::windowSize() const {
  Size s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace app::desktop
