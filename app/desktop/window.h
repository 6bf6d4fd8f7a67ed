#pragma once
// The game's desktop window: an SDL window with an OpenGL 3.3 core context.
#include <memory>
#include <string>

struct SDL_Window;

namespace app::desktop {

class Window {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and makes its GL context current. Null with `error` set when there is no
  /// display, no GL 3.3 or no window.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);

  /// The drawable size in pixels (larger than the window size on high-density screens).
  Size drawableSize() const;
  /// The window size in the units SDL reports mouse positions in.
  Size windowSize() const;
  /// True when the swap waits for the display's refresh.
  bool vsync() const { return vsync_; }
  void Swap();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool ownsVideo_ = false;
};

}  // namespace app::desktop
