#pragma once
// Hands SDL's events to the world: mouse and touch into Input (screen pixels, origin bottom
// left), minimise and restore into the application's pause, focus into Application::isFocused.
union SDL_Event;

namespace engine {
class World;
}

namespace app::desktop {

struct PointerSpace {
  int windowWidth = 1;
  int windowHeight = 1;
  int drawableWidth = 1;
  int drawableHeight = 1;
};

/// Returns true when the event asks the program to quit (the window was closed).
bool ForwardEvent(const SDL_Event& event, engine::World& world, const PointerSpace& space);

}  // namespace app::desktop
