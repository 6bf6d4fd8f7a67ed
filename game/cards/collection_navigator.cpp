/*
 * Switches between the collection screens by setting active flags on the objects it refers to, and
 * turns text names into those switches. Every route to a screen passes through Open, which closes
 * the overlays first; OpenDetail and OpenFullView then fetch a component from the opened screen
 * and drive it to the wanted line or girl. Back peels off one layer at a time, and Close also
 * forgets the current screen.
 */
#include "game/cards/collection_navigator.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "game/cards/card_manager.h"
#include "game/cards/collection.h"
#include "game/cards/collection_grid.h"
#include "game/cards/show_three.h"
#include "game/stage/ui_manager.h"

namespace game {
namespace {

// Indexed by the numeric value of Screen, so the order must follow the enumeration; ScreenNamed
// and NameOf both rely on it.
constexpr const char* kNames[CollectionNavigator::kScreens] = {"cards", "lines", "collection", "epic"};
constexpr engine::Color kTabLit{1.0f, 0.72f, 0.25f, 1};
constexpr engine::Color kTabDim{0.35f, 0.3f, 0.5f, 1};

}  // namespace

std::optional<CollectionNavigator::Screen> CollectionNavigator::ScreenNamed(std::string_view name) {
  for (int i = 0; i < kScreens; ++i)
    if (name == kNames[i]) return static_cast<Screen>(i);
  return std::nullopt;
}

const char* CollectionNavigator::NameOf(Screen screen) { return kNames[static_cast<int>(screen)]; }

CollectionNavigator* CollectionNavigator::Find(engine::World& world) {
  return world.FindObjectOfType<CollectionNavigator>(true);
}

bool CollectionNavigator::isOpen() const {
  const engine::GameObject* canvas = root.get();
  return canvas && canvas->activeSelf();
}

void CollectionNavigator::Open(Screen screen) {
  SetShown(detail, false);
  SetShown(fullView, false);
  SetShown(root, true);
  const int wanted = static_cast<int>(screen);
  // The others close first, so the one that opens is enabled (and drawn) afresh.
  for (int i = 0; i < static_cast<int>(screens.size()); ++i)
    if (i != wanted) SetShown(screens[static_cast<std::size_t>(i)], false);
  if (static_cast<std::size_t>(wanted) < screens.size()) {
    if (engine::GameObject* go = screens[static_cast<std::size_t>(wanted)].get()) {
      // When this screen is already showing, SetActive(true) alone would change nothing; switching
      // it off first makes it redraw.
      go->SetActive(false);
      go->SetActive(true);
      if (screen == Screen::Epic) {
        if (auto* gallery = go->GetComponent<ShowThree>()) gallery->UpdateEpicTest();
      }
    }
  }
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
    if (engine::Image* tab = tabs[static_cast<std::size_t>(i)].get()) tab->set_color(i == wanted ? kTabLit : kTabDim);
  current_ = screen;
}

// Lines are numbered across both lists: with 10 basic and 3 special lines, 0 to 12 are valid and
// 11 is the second special line. A number outside the range returns before Open, so the present
// screen stays as it was.
bool CollectionNavigator::OpenDetail(int line) {
  const CardManager* cards = CardManager::Instance();
  const int n = cards ? static_cast<int>(cards->cardDBs.size()) : 0;
  const int m = cards ? static_cast<int>(cards->opponentCardDBs.size()) : 0;
  if (line < 0 || line >= n + m) {
    engine::Debug::LogWarning(fmt::format("Collection: there is no line {} (0 to {})", line, n + m - 1));
    return false;
  }
  Open(Screen::LineCollection);
  engine::GameObject* screen = screens.size() > 2 ? screens[2].get() : nullptr;
  auto* collection = screen ? screen->GetComponent<Collection>() : nullptr;
  if (!collection) return false;
  if (line < n) collection->ShowPage(line);
  else collection->ShowPage(line, n);
  return true;
}

bool CollectionNavigator::OpenByName(std::string_view name) {
  if (std::optional<Screen> screen = ScreenNamed(name)) {
    Open(*screen);
    return true;
  }
  // "<prefix>N": the whole rest is a number.
  auto numberAfter = [name](std::string_view prefix, int& value) {
    if (name.substr(0, prefix.size()) != prefix) return false;
    const std::string_view number = name.substr(prefix.size());
    // Parsing must stop exactly at the end of the text, so "detail:7x" fails. A minus sign does
    // parse; "detail:-1" is turned down later by the range check in OpenDetail.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc() && end == number.data() + number.size() && !number.empty();
  };
  int number = -1;
  if (numberAfter("detail:", number)) return OpenDetail(number);
  if (numberAfter("full:", number)) return OpenFullView(number);
  return false;
}

bool CollectionNavigator::OpenFullView(int girl) {
  Open(Screen::GirlPages);
  engine::GameObject* screen = screens.empty() ? nullptr : screens[0].get();
  auto* pages = screen ? screen->GetComponent<CollectionGrid>() : nullptr;
  // The screen is already open here, so a girl out of range returns false with the girl pages left
  // showing.
  if (!pages || girl < 0 || girl > pages->lastPage()) return false;
  // One NextPage call per girl: girl 2 takes two steps from the page a fresh opening shows.
  for (int g = 0; g < girl; ++g) pages->NextPage();
  for (const engine::Ref<engine::GameObject>& cell : pages->buttons) {
    engine::GameObject* button = cell.get();
    if (!button || !button->activeInHierarchy()) continue;
    if (auto* b = button->GetComponent<engine::Button>()) b->Press();
    return true;
  }
  return false;
}

void CollectionNavigator::Back() {
  engine::GameObject* full = fullView.get();
  engine::GameObject* lineDetail = detail.get();
  if (full && full->activeSelf()) full->SetActive(false);
  else if (lineDetail && lineDetail->activeSelf()) lineDetail->SetActive(false);
  else Close();
}

void CollectionNavigator::Close() {
  SetShown(detail, false);
  SetShown(fullView, false);
  SetShown(root, false);
  current_.reset();
}

}  // namespace game
