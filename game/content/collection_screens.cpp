/*
 * Builds the card collection's canvas in code and wires its parts together. BuildCollectionScreens
 * first makes the shared full-size view and the note, because the screen builders take them as
 * arguments, and then the four screens, the detail panel, the tabs and the close button, all
 * recorded in a CollectionNavigator. The builders fill public lists on the screen components,
 * where one index means one card, and they create children in a fixed order because looks are
 * found by child index. Sibling order on the canvas decides what is drawn on top, so two parts are
 * moved at the end.
 */
#include "game/content/collection_screens.h"

#include <fmt/format.h>

#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_utility.h"
#include "game/cards/card_manager.h"
#include "game/cards/collection.h"
#include "game/cards/collection_angel_devil.h"
#include "game/cards/collection_navigator.h"
#include "game/cards/collection_test.h"
#include "game/cards/show_three.h"
#include "game/content/art/collection_icons.h"
#include "game/content/toast.h"
#include "game/content/ui_kit.h"
#include "game/stage/ui_manager.h"

namespace game::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::World;
using ui_kit::Palette;

// Above the stage screen and the pack screen, below the ad notices.
constexpr int kSortingOrder = 20;
constexpr Color kAdGreen{0.35f, 0.8f, 0.45f, 1};
constexpr Color kScreenBack{0.09f, 0.07f, 0.17f, 1};
constexpr Color kConnector{0.95f, 0.8f, 0.4f, 1};
// Draws nothing, yet an image in this colour still takes taps unless its raycastTarget is off. The
// card buttons rely on that; the plain containers switch it off.
constexpr Color kClear{1, 1, 1, 0};
constexpr const char* kUnlockLabel = "\xE2\x96\xB6 AD Unlock";

// The member initialisers do the painting, so constructing an Art is the costly step. Its sprites
// are shared by all cells and must not be altered for one of them.
struct Art {
  engine::SpritePtr padlock = engine::Sprite::Create(art::PaintPadlock());
  engine::SpritePtr back = engine::Sprite::Create(art::PaintLockedCardBack());
  engine::SpritePtr badge = engine::Sprite::Create(art::PaintOwnedBadge());
};

// Painted once: every load of the game scene builds the screens again, and the pictures never
// change.
const Art& SharedArt() {
  static const Art art;
  return art;
}

// With the anchors stretched to the parent, sizeDelta is the difference from the parent's size, so
// the inset counts twice and negative: an inset of 10 gives -20, which leaves 10 free on each
// side.
GameObject* Filled(World& w, Transform* parent, std::string name, Vector2 inset = {0, 0}) {
  GameObject* go = engine::ui::CreateUIObject(w, std::move(name), parent);
  engine::ui::RectOf(go)->FillParent();
  engine::ui::RectOf(go)->set_sizeDelta({-2 * inset.x, -2 * inset.y});
  return go;
}

// The picture ignores taps, so a padlock or badge lying over a card does not block the button
// beneath it.
engine::Image* SpriteBox(World& w, Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                         engine::SpritePtr sprite) {
  GameObject* go = ui_kit::Box(w, parent, std::move(name), anchor, position, size, Color::white());
  auto* image = go->GetComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->raycastTarget = false;
  return image;
}

// Returns the inner text, not the box around it. The box is what becomes the direct child of
// `parent`, which matters where children are counted.
engine::Text* TextBox(World& w, Transform* parent, std::string name, std::string text, Vector2 anchor, Vector2 position,
                      Vector2 size, int fontSize, Color color = Palette::kText) {
  GameObject* box = ui_kit::Box(w, parent, std::move(name), anchor, position, size, kClear);
  box->GetComponent<engine::Image>()->raycastTarget = false;
  return ui_kit::Label(w, &box->transform(), "Text", std::move(text), fontSize, color);
}

// One grid cell, children in the order the cell looks expect: 0 the card button (picture and
// level frame), 1 the padlock, 2 the unlock button, 3 the owned badge, then the connector.
struct Cell {
  GameObject* frame;
  GameObject* button;
  GameObject* picture;
  GameObject* unlock;
};

// Creates the locked and the owned parts together and leaves them all active; which of them show
// is settled outside this function. `number` only names the object. A connector length of 0 means
// no connector, and an empty tag means no text above the padlock. The optional connector comes
// last, so leaving it out shifts no other child's index.
Cell BuildCell(World& w, Transform* grid, int number, Vector2 size, const Art& art, float connectorLength,
               const std::string& levelTag = {}) {
  GameObject* frame = engine::ui::CreateUIObject(w, fmt::format("Cell{}", number), grid);
  engine::ui::RectOf(frame)->set_sizeDelta(size);
  frame->AddComponent<engine::Image>()->sprite = art.back;

  GameObject* button = Filled(w, &frame->transform(), "Card");
  // The clear image gives the button its tap area and lets the card back on the frame behind show
  // through.
  button->AddComponent<engine::Image>()->set_color(kClear);
  button->AddComponent<engine::Button>();
  GameObject* picture = Filled(w, &button->transform(), "Picture");
  picture->AddComponent<engine::Image>()->raycastTarget = false;
  GameObject* levelFrame = Filled(w, &button->transform(), "LevelFrame");
  levelFrame->AddComponent<engine::Image>()->raycastTarget = false;

  // Sized by the shorter side so that it fits either way: a 200 by 300 cell gets a padlock of 90,
  // lifted 24 above the middle.
  const float lock = std::min(size.x, size.y) * 0.45f;
  engine::Image* padlock =
      SpriteBox(w, &frame->transform(), "Lock", {0.5f, 0.5f}, {0, size.y * 0.08f}, {lock, lock}, art.padlock);
  // Which card is missing, on the padlock's decoration so it shows only on a locked cell.
  if (!levelTag.empty())
    TextBox(w, &padlock->transform(), "Level", levelTag, {0.5f, 1}, {0, lock * 0.55f + 10}, {size.x, 44}, 32,
            {1, 1, 1, 0.85f});
  // A share of the height, but at least 64 so that it stays easy to tap: 300 gives 72, while a
  // cell under about 267 high would get the minimum.
  const float unlockHeight = std::max(64.0f, size.y * 0.24f);
  GameObject* unlock = &ui_kit::MakeButton(w, &frame->transform(), "Unlock", kUnlockLabel, {0.5f, 0}, {0, 10},
                                           {size.x - 12, unlockHeight}, kAdGreen)
                            ->gameObject();
  // The same idea for the badge: a 180 wide cell works out at 39.6 and is raised to 40, a 200 wide
  // one gets 44.
  const float badge = std::max(40.0f, size.x * 0.22f);
  SpriteBox(w, &frame->transform(), "Owned", {1, 1}, {6, 6}, {badge, badge}, art.badge);
  if (connectorLength > 0) {
    GameObject* link = ui_kit::Box(w, &frame->transform(), "Connector", {0.5f, 0}, {0, 0},
                                   {14, connectorLength}, kConnector);
    // With the pivot on its top edge the link hangs down from the cell's bottom edge, into the gap
    // before the next row.
    engine::ui::RectOf(link)->set_pivot({0.5f, 1});
    link->GetComponent<engine::Image>()->raycastTarget = false;
  }
  return {frame, button, picture, unlock};
}

// The box is sized to hold the cells exactly, with one gap fewer than there are cells: four
// columns of 200 with gaps of 22 make 800 + 66 = 866. `rows` only enters the height; the layout
// itself wraps after `columns` children, so the order in which cells are added decides their
// places.
GameObject* Grid(World& w, Transform* parent, std::string name, Vector2 position, Vector2 cell, Vector2 spacing,
                 int columns, int rows) {
  const Vector2 size{cell.x * columns + spacing.x * (columns - 1), cell.y * rows + spacing.y * (rows - 1)};
  GameObject* grid = ui_kit::Box(w, parent, std::move(name), {0.5f, 1}, position, size, kClear);
  grid->GetComponent<engine::Image>()->raycastTarget = false;
  auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = cell;
  layout->spacing = spacing;
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->set_constraintCount(columns);
  return grid;
}

// Returned active and with only its title; the builders hide it once it is filled.
GameObject* Screen(World& w, Transform* root, std::string name, std::string title) {
  GameObject* screen = Filled(w, root, std::move(name));
  TextBox(w, &screen->transform(), "Title", std::move(title), {0.5f, 1}, {0, -165}, {1000, 80}, 56, Palette::kPrimary);
  return screen;
}

// A template because the album and the grid screens have separate page methods. T is deduced from
// the target and from both method pointers and must agree, which is why FinishGrid passes its
// screen as a CollectionGrid and not as the derived type.
template <class T>
void PageButtons(World& w, Transform* screen, T* target, void (T::*previous)(), void (T::*next)(), float y) {
  ui_kit::MakeButton(w, screen, "PrePage", "\xE2\x97\x80", {0.5f, 1}, {-330, y}, {200, 120}, Palette::kSecondary)
      ->onClick.AddMember(target, previous);
  ui_kit::MakeButton(w, screen, "NextPage", "\xE2\x96\xB6", {0.5f, 1}, {330, y}, {200, 120}, Palette::kSecondary)
      ->onClick.AddMember(target, next);
}

// The four lists grow together, so index i means the same cell in each. Cells must be added in
// display order, and a push left out here would shift the lists against each other.
template <class G>
void AddCell(G& screen, const Cell& cell) {
  screen.frames.push_back(cell.frame);
  screen.buttons.push_back(cell.button);
  screen.Images.push_back(cell.picture);
  screen.reward.push_back(cell.unlock);
}

// The page line at `y` under a grid screen's cells, and its ways to the full-size view and the
// player; the screen stays hidden until a tab opens it.
void FinishGrid(World& w, CollectionGrid& screen, float y, const Art& art, GameObject* full,
                engine::RawImage* fullPicture, const std::function<void(const std::string&)>& tell) {
  Transform* t = &screen.transform();
  screen.pageText = TextBox(w, t, "Page", "1/1", {0.5f, 1}, {0, y - 5}, {360, 110}, 56);
  PageButtons(w, t, &screen, &CollectionGrid::PrePage, &CollectionGrid::NextPage, y);
  // The grids, the detail panel and the epic gallery all share this one view: the object to show
  // and, inside it, the image that takes the picture.
  screen.ShowCurrentCard = full;
  screen.img = fullPicture;
  screen.locked = art.back;
  screen.tell = tell;
  screen.gameObject().SetActive(false);
}

// The girl pages: her basic card on top, the four angel levels, the four devil levels.
GameObject* BuildGirlPages(World& w, Transform* root, const Art& art, const std::vector<engine::TexturePtr>& frames,
                           GameObject* full, engine::RawImage* fullPicture,
                           const std::function<void(const std::string&)>& tell) {
  GameObject* go = Screen(w, root, "GirlPages", "GIRL CARDS");
  auto* screen = go->AddComponent<Collection_AngelDevil>();
  Transform* t = &go->transform();
  screen->stageText1 = TextBox(w, t, "Stage", "Stage1", {0, 1}, {60, -250}, {400, 80}, 52);
  screen->cntText = TextBox(w, t, "Count", "0/0", {1, 1}, {-60, -250}, {400, 80}, 52);
  const Vector2 cell{200, 300};
  const float gap = 22;
  GameObject* basicRow = Grid(w, t, "BasicRow", {0, -340}, cell, {gap, gap}, 1, 1);
  TextBox(w, t, "AngelLabel", "Angel", {0.5f, 1}, {0, -650}, {600, 56}, 40, {0.6f, 0.8f, 1, 1});
  GameObject* angelRow = Grid(w, t, "AngelRow", {0, -710}, cell, {gap, gap}, 4, 1);
  TextBox(w, t, "DevilLabel", "Devil", {0.5f, 1}, {0, -1020}, {600, 56}, 40, {1, 0.55f, 0.55f, 1});
  GameObject* devilRow = Grid(w, t, "DevilRow", {0, -1080}, cell, {gap, gap}, 4, 1);
  screen->btns = angelRow;
  // One running index covers three rows: 0 is the basic card, 1 to 4 the angel levels, and from 5
  // on the devil levels. Cell 7, for example, goes to the devil row as level 7 - 4 = 3. Since
  // AddCell appends in the same order, the index is also the cell's place in the screen's lists.
  for (int i = 0; i < Collection_AngelDevil::kCells; ++i) {
    Transform* row = i == 0 ? &basicRow->transform() : i < 5 ? &angelRow->transform() : &devilRow->transform();
    const Cell c = BuildCell(w, row, i, cell, art, 0,
                             i == 0 ? "Basic" : fmt::format("Level {}", i < 5 ? i : i - 4));
    AddCell(*screen, c);
    // The level frames: the basic card's plain one; levels 1 to 4 bronze, silver, gold, prismatic.
    const std::size_t level = static_cast<std::size_t>(i == 0 ? 0 : i < 5 ? i : i - 4);
    // Child 1 of the button is the level frame. Level 4 needs five entries in `frames`; with
    // fewer, that cell's frame image is left without a sprite and nothing is read past the end.
    if (level < frames.size()) ChildOf(c.button, 1)->GetComponent<engine::Image>()->sprite = engine::Sprite::Create(frames[level]);
  }
  FinishGrid(w, *screen, -1445, art, full, fullPicture, tell);
  return go;
}

// The line grid: three lines a page, levels 0 to 3 down each column, joined by connectors.
GameObject* BuildLineGrid(World& w, Transform* root, const Art& art, GameObject* full, engine::RawImage* fullPicture,
                          const std::function<void(const std::string&)>& tell) {
  GameObject* go = Screen(w, root, "LineGrid", "CARD LINES");
  auto* screen = go->AddComponent<CollectionTest>();
  Transform* t = &go->transform();
  screen->cntText = TextBox(w, t, "Count", "0/0", {1, 1}, {-60, -165}, {300, 80}, 44);
  const Vector2 cell{180, 270};
  const Vector2 spacing{100, 40};
  // The distance between column centres, 180 + 100 = 280. It puts the three labels at -280, 0 and
  // 280, each above its own column; a change to cell or spacing moves both together.
  const float columnStep = cell.x + spacing.x;
  engine::Text* labels[3];
  for (int c = 0; c < 3; ++c)
    labels[c] = TextBox(w, t, fmt::format("StageLabel{}", c + 1), "Stage", {0.5f, 1},
                        {(static_cast<float>(c) - 1) * columnStep, -245}, {260, 64}, 40);
  screen->stageText1 = labels[0];
  screen->stageText2 = labels[1];
  screen->stageText3 = labels[2];
  GameObject* grid = Grid(w, t, "Cells", {0, -315}, cell, spacing, CollectionTest::kColumns, CollectionTest::kRows);
  screen->btns = grid;
  for (int i = 0; i < CollectionTest::kColumns * CollectionTest::kRows; ++i) {
    // Nothing lies below the last row, so it gets no connector. The others get one as long as the
    // row gap, 40, which just reaches the next cell.
    const bool lastRow = i / CollectionTest::kColumns == CollectionTest::kRows - 1;
    // Cells run along the rows, so the row number is the level and the remainder is the line. With
    // three columns, cell 7 is in row 2, column 1 and is tagged "Level 2".
    AddCell(*screen, BuildCell(w, &grid->transform(), i, cell, art, lastRow ? 0 : spacing.y,
                               fmt::format("Level {}", i / CollectionTest::kColumns)));
  }
  FinishGrid(w, *screen, -1555, art, full, fullPicture, tell);
  return go;
}

// One place of a three-card view: the picture is the element itself; child 0 the missing look,
// child 1 the owned badge.
engine::Image* DetailCard(World& w, Transform* parent, int level, Vector2 position, Vector2 size, const Art& art) {
  GameObject* go = ui_kit::Box(w, parent, fmt::format("Level{}", level), {0.5f, 0.5f}, position, size, Color::white());
  go->AddComponent<engine::Button>();
  // A child is drawn over its parent, so while this is active it covers the picture. It ignores
  // taps, which leaves the button working in both looks.
  GameObject* missing = Filled(w, &go->transform(), "Missing");
  missing->AddComponent<engine::Image>()->sprite = art.back;
  missing->GetComponent<engine::Image>()->raycastTarget = false;
  SpriteBox(w, &missing->transform(), "Lock", {0.5f, 0.5f}, {0, 0}, {120, 120}, art.padlock);
  SpriteBox(w, &go->transform(), "Owned", {1, 1}, {8, 8}, {64, 64}, art.badge);
  TextBox(w, &go->transform(), "Level", fmt::format("Level {}", level), {0.5f, 0}, {0, -70}, {size.x, 60}, 38);
  return go->GetComponent<engine::Image>();
}

GameObject* BuildLineDetail(World& w, Transform* root, const Art& art, GameObject* full, engine::RawImage* fullPicture) {
  const ui_kit::Panel p = ui_kit::BuildPanel(w, root, "LineDetail", "CARD LINE", Palette::kSecondary, {1040, 1240});
  auto* view = p.root->AddComponent<ShowThree>();
  Transform* body = &p.body->transform();
  view->Text = &TextBox(w, body, "StageTitle", "Stage1", {0.5f, 1}, {0, -200}, {700, 80}, 56, Palette::kPrimary)
                    ->gameObject();
  const Vector2 size{290, 435};
  // The index in imgs is the level. The cards stand at -320, 0 and 320; being 290 wide, they have
  // 30 between them.
  for (int k = 0; k < ShowThree::kLevels; ++k)
    view->imgs.push_back(DetailCard(w, body, k, {(static_cast<float>(k) - 1) * 320, 60}, size, art));
  // The button gets no click handler here; the view receives its object through getButton.
  view->getButton = &ui_kit::MakeButton(w, body, "ReplayStage", "Replay this stage", {0.5f, 0}, {-200, 60},
                                        {520, 140}, Palette::kPrimary)
                         ->gameObject();
  // A child of the button, so it disappears together with it.
  TextBox(w, &view->getButton->transform(), "Hint", "for the missing cards", {0.5f, 1}, {0, 50}, {560, 50}, 32,
          {1, 1, 1, 0.8f});
  // Captured by value in the handler below, which outlives this function and its local panel `p`.
  engine::Ref<GameObject> self = p.root;
  ui_kit::MakeButton(w, body, "CloseDetail", "Back", {0.5f, 0}, {300, 60}, {300, 140}, Palette::kMuted,
                     [self] { SetShown(self, false); });
  view->ShowCurrentCard = full;
  view->img = fullPicture;
  view->locked = art.back;
  return p.root;
}

// Uses the same cells as the grids, but a cell stands for a whole line here. The unlock button and
// level frame are switched off rather than left out, so the child order of BuildCell still holds.
GameObject* BuildLineCollection(World& w, Transform* root, const Art& art, GameObject* detail) {
  GameObject* go = Screen(w, root, "LineCollection", "ALBUM");
  auto* screen = go->AddComponent<Collection>();
  Transform* t = &go->transform();
  TextBox(w, t, "Hint", "Tap a line to see its three cards", {0.5f, 1}, {0, -250}, {1000, 64}, 40, {1, 1, 1, 0.8f});
  const Vector2 cell{280, 420};
  // The row gap of 110 makes room for the captions, which reach 70 below their cell. At 310 wide
  // they also stay within the 320 from one column to the next.
  GameObject* grid = Grid(w, t, "Lines", {0, -360}, cell, {40, 110}, 3, 2);
  for (int i = 0; i < Collection::kEntries; ++i) {
    const Cell c = BuildCell(w, &grid->transform(), i, cell, art, 0);
    // No unlock here: a missing line is won in the runs (or unlocked on the grid screens).
    c.unlock->SetActive(false);
    screen->frames.push_back(c.frame);
    screen->buttons.push_back(c.button);
    screen->Images.push_back(c.picture);
    screen->captions.push_back(
        TextBox(w, &c.frame->transform(), "Caption", "", {0.5f, 0}, {0, -70}, {cell.x + 30, 60}, 38));
    // The lines' pictures keep their own frames.
    ChildOf(c.button, 1)->SetActive(false);
  }
  screen->pageText = TextBox(w, t, "Page", "1/1", {0.5f, 1}, {0, -1420}, {360, 110}, 56);
  PageButtons(w, t, screen, &Collection::PrePage, &Collection::NextPage, -1415);
  screen->ShowThree = detail;
  screen->locked = art.back;
  go->SetActive(false);
  return go;
}

// The epic gallery: each special line's top card. Child 0 the owned look (the picture at its
// child 0), child 1 the missing look, child 2 the epic glow.
GameObject* BuildEpicGallery(World& w, Transform* root, const Art& art, int places, GameObject* full,
                             engine::RawImage* fullPicture) {
  GameObject* go = Screen(w, root, "EpicGallery", "EPIC CARDS");
  // The same component as in the detail panel, but Text and getButton stay unassigned in this
  // builder, and the list holds one card per special line instead of the levels of one line.
  auto* view = go->AddComponent<ShowThree>();
  Transform* t = &go->transform();
  TextBox(w, t, "Hint", "The top card of every special line", {0.5f, 1}, {0, -250}, {1000, 64}, 40, {1, 1, 1, 0.8f});
  const Vector2 size{320, 480};
  for (int i = 0; i < places; ++i) {
    const int row = i / 3, column = i % 3;
    // The last row may be short and is centred by its own count. With 5 places, row 1 holds min(3,
    // 5 - 3) = 2 cards at -170 and 170, while a full row stands at -340, 0 and 340. With no places
    // the loop is skipped and only the title and hint appear.
    const int inRow = std::min(3, places - row * 3);
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * 340;
    GameObject* place = ui_kit::Box(w, t, fmt::format("Epic{}", i), {0.5f, 1}, {x, -380 - row * 580.0f}, size, kClear);
    place->AddComponent<engine::Button>();
    GameObject* owned = Filled(w, &place->transform(), "Owned");
    GameObject* picture = Filled(w, &owned->transform(), "Picture");
    picture->AddComponent<engine::Image>()->raycastTarget = false;
    GameObject* missing = Filled(w, &place->transform(), "Missing");
    missing->AddComponent<engine::Image>()->sprite = art.back;
    missing->GetComponent<engine::Image>()->raycastTarget = false;
    SpriteBox(w, &missing->transform(), "Lock", {0.5f, 0.5f}, {0, 30}, {130, 130}, art.padlock);
    TextBox(w, &missing->transform(), "HowTo", "Win it at the\ntrading table", {0.5f, 0}, {0, 30}, {280, 110}, 32);
    GameObject* glow = Filled(w, &place->transform(), "Glow");
    SpriteBox(w, &glow->transform(), "Badge", {1, 1}, {10, 10}, {80, 80}, art.badge);
    // This is the clear image of the place itself, not the picture. In the detail panel the listed
    // image is the picture, so code using imgs has to tell the two layouts apart.
    view->imgs.push_back(place->GetComponent<engine::Image>());
  }
  view->ShowCurrentCard = full;
  view->img = fullPicture;
  view->locked = art.back;
  go->SetActive(false);
  return go;
}

// The full-size view: child 1 holds the picture; a tap anywhere closes it.
GameObject* BuildFullView(World& w, Transform* root, engine::RawImage** picture) {
  // Hands back two things: the view as the result and the image for the card through `picture`,
  // which must not be null.
  GameObject* view = Filled(w, root, "FullCard");
  // Besides darkening the screens, this image catches taps over the whole area, which the close
  // button below depends on.
  view->AddComponent<engine::Image>()->set_color({0.02f, 0.01f, 0.05f, 0.94f});
  // Child 0 a soft glow behind the card; child 1 the holder that opening re-centres.
  ui_kit::Box(w, &view->transform(), "Glow", {0.5f, 0.5f}, {0, 0}, {920, 1360}, {1, 0.9f, 0.7f, 0.1f})
      ->GetComponent<engine::Image>()
      ->raycastTarget = false;
  // 880 by 1320 is the 2 to 3 shape of all the cells above, such as 200 by 300, so a card's
  // picture is enlarged without being stretched.
  GameObject* holder = ui_kit::Box(w, &view->transform(), "Holder", {0.5f, 0.5f}, {0, 0}, {880, 1320}, kClear);
  holder->GetComponent<engine::Image>()->raycastTarget = false;
  GameObject* card = Filled(w, &holder->transform(), "Picture");
  *picture = card->AddComponent<engine::RawImage>();
  TextBox(w, &view->transform(), "Hint", "Tap to close", {0.5f, 0}, {0, 215}, {600, 70}, 40, {1, 1, 1, 0.8f});
  auto* close = view->AddComponent<engine::Button>();
  engine::Ref<GameObject> self = view;
  close->onClick.Add(engine::Delegate<>::Bound(view, [self] { SetShown(self, false); }));
  view->SetActive(false);
  return view;
}

}  // namespace

CollectionNavigator* BuildCollectionScreens(World& w, const CardManager& cards) {
  // Counted once, while building: the gallery gets this many places and does not follow later
  // changes to the list.
  const int specialLines = static_cast<int>(cards.opponentCardDBs.size());
  const Art& art = SharedArt();
  GameObject* canvas = engine::ui::CreateCanvas(w, "CollectionCanvas");
  canvas->GetComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  Transform* root = &canvas->transform();
  auto* nav = canvas->AddComponent<CollectionNavigator>();
  nav->root = canvas;
  GameObject* backdrop = Filled(w, root, "Backdrop");
  backdrop->AddComponent<engine::Image>()->set_color(kScreenBack);

  // Built first, drawn last: the full-size view goes to the end of the canvas below.
  engine::RawImage* fullPicture = nullptr;
  // Must run before the screens are built: they copy fullPicture, which is null until this call
  // fills it.
  GameObject* full = BuildFullView(w, root, &fullPicture);

  // A note at the bottom when an unlock gives nothing.
  GameObject* noteBox = ui_kit::Box(w, root, "UnlockNote", {0.5f, 0}, {0, 180}, {960, 150}, {0.1f, 0.08f, 0.2f, 0.95f});
  // The Toast sits on the canvas and not on the box, so hiding the box does not switch the
  // component off as well.
  auto* note = canvas->AddComponent<Toast>();
  note->box = noteBox;
  note->label = ui_kit::Label(w, &noteBox->transform(), "Text", "", 40, Palette::kText, 16);
  note->seconds = 3.0f;
  noteBox->SetActive(false);
  engine::Ref<Toast> noteRef = note;
  // Each grid keeps a copy of this function. It holds a Ref, so a message that comes after the
  // note is destroyed is dropped.
  const std::function<void(const std::string&)> tell = [noteRef](const std::string& text) {
    if (Toast* t = noteRef.get()) t->Show(text);
  };

  GameObject* detail = nullptr;
  // The order must match kTabs and the navigator's Screen values: girls, lines, album, epic. Tab i
  // opens Screen i.
  nav->screens.push_back(BuildGirlPages(w, root, art, cards.frameTexture, full, fullPicture, tell));
  nav->screens.push_back(BuildLineGrid(w, root, art, full, fullPicture, tell));
  // Null for now. The detail panel is created after the screens so that it is drawn over them, and
  // it is filled in here once it exists.
  GameObject* lines = BuildLineCollection(w, root, art, nullptr);
  nav->screens.push_back(lines);
  nav->screens.push_back(BuildEpicGallery(w, root, art, specialLines, full, fullPicture));
  detail = BuildLineDetail(w, root, art, full, fullPicture);
  lines->GetComponent<Collection>()->ShowThree = detail;
  // Reaches the girl pages and the line grid through their common base; screens without a
  // CollectionGrid are passed over.
  for (auto& screen : nav->screens) {
    if (auto* grid = screen->GetComponent<CollectionGrid>()) grid->ShowThree = detail;
  }
  nav->detail = detail;
  nav->fullView = full;

  // The tabs and the close button along the top.
  static constexpr const char* kTabs[CollectionNavigator::kScreens] = {"Girls", "Lines", "Album", "Epic"};
  engine::Ref<CollectionNavigator> navRef = nav;
  for (int i = 0; i < CollectionNavigator::kScreens; ++i) {
    const auto screen = static_cast<CollectionNavigator::Screen>(i);
    // Tabs start at 24 and are 214 apart, so at 200 wide they leave gaps of 14: 24, 238, 452, 666.
    engine::Button* tab = ui_kit::MakeButton(w, root, fmt::format("Tab{}", kTabs[i]), kTabs[i], {0, 1},
                                             {24 + i * 214.0f, -24}, {200, 110}, Palette::kMuted, [navRef, screen] {
                                               if (CollectionNavigator* n = navRef.get()) n->Open(screen);
                                             });
    nav->tabs.push_back(tab->gameObject().GetComponent<engine::Image>());
  }
  ui_kit::MakeButton(w, root, "CloseCollection", "Close", {1, 1}, {-24, -24}, {180, 110}, {0.9f, 0.35f, 0.45f, 1},
                     [navRef] {
                       if (CollectionNavigator* n = navRef.get()) n->Close();
                     });
  // The note and the full-size view over everything else.
  noteBox->transform().SetSiblingIndex(root->childCount() - 1);
  // Comes after the note's move on purpose: whichever goes last is on top, so the full-size view
  // covers the note too.
  full->transform().SetSiblingIndex(root->childCount() - 1);
  // Hidden only when complete. The returned navigator sits on this inactive canvas and holds it as
  // its root.
  canvas->SetActive(false);
  return nav;
}

}  // namespace game::content
