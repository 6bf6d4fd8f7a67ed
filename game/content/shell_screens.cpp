/*
 * Assembles the shell's screens from boxes, labels and buttons, then hands the finished widgets to
 * the components that drive them through their public fields. The overlay and the alert are
 * registered as build functions and come into being only when a prefab is built, while the loading
 * scene, the music and the settings screen go straight into the given world. In the loading scene
 * the loader and the consent component hold references to each other, so neither can be replaced
 * alone. Screens that fade start with an alpha of zero and rely on their component to raise it.
 */
#include "game/content/shell_screens.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_synth.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_utility.h"
#include "game/content/ui_kit.h"
#include "game/running/running_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/gdpr.h"
#include "game/shell/loading_manager.h"
#include "game/shell/loading_scene_controller.h"
#include "game/shell/settings_screen.h"

namespace game::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::World;
using ui_kit::Palette;

// The overlay and the alert cover every screen of the game, the ad notice included.
constexpr int kOverlaySortingOrder = 200;
// Higher than the overlay's 200, so the alert stays readable when both are up; keep that order if
// either number changes.
constexpr int kAlertSortingOrder = 300;

// Also fills both progress bars, so a new colour here changes them along with the title.
constexpr Color kHalo{1.0f, 0.85f, 0.35f, 1};
constexpr Color kHorn{0.9f, 0.2f, 0.3f, 1};
// Shared by the overlay and the loading screen, which keeps their backgrounds identical.
constexpr Color kNight{0.12f, 0.08f, 0.26f, 1};

// The game's title art: the name between a golden halo and two red horns.
void BuildTitle(World& w, engine::Transform* parent, float y) {
  // y is the height of the title's centre, and the other pieces are offset from it: with y = 200
  // the halo sits at 410 and the horns at 350.
  GameObject* halo = ui_kit::Box(w, parent, "Halo", {0.5f, 0.5f}, {0, y + 210}, {360, 34}, kHalo);
  ui_kit::Box(w, &halo->transform(), "HaloGlow", {0.5f, 0.5f}, {0, 0}, {420, 12}, {1, 0.95f, 0.7f, 0.6f});
  GameObject* hornL = ui_kit::Box(w, parent, "HornL", {0.5f, 0.5f}, {-330, y + 150}, {60, 150}, kHorn);
  // The horns are a mirrored pair, at x -330 and 330 with turns of 20 and -20 degrees, so a change
  // to one needs the opposite change in the other.
  hornL->transform().set_localEulerAngles({0, 0, 20});
  GameObject* hornR = ui_kit::Box(w, parent, "HornR", {0.5f, 0.5f}, {330, y + 150}, {60, 150}, kHorn);
  hornR->transform().set_localEulerAngles({0, 0, -20});
  GameObject* title = engine::ui::CreateUIObject(w, "Title", parent);
  engine::RectTransform* rect = engine::ui::RectOf(title);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->set_sizeDelta({1000, 260});
  rect->set_anchoredPosition({0, y});
  ui_kit::Label(w, &title->transform(), "Text", "HALO\nHORNS", 120, Palette::kText);
}

// Without a parent the overlay becomes a canvas of its own; with one it is a plain UI object
// inside the caller's canvas. The alert below follows the same scheme.
GameObject* BuildOverlay(World& w, engine::Transform* parent) {
  GameObject* root = parent ? engine::ui::CreateUIObject(w, LoadingSceneController::kPrefabName, parent)
                            : engine::ui::CreateCanvas(w, LoadingSceneController::kPrefabName);
  // The check covers the nested form: it is not created as a canvas, so it has no order to set and
  // is drawn with the canvas it sits in.
  if (auto* canvas = root->GetComponent<engine::Canvas>()) canvas->sortingOrder = kOverlaySortingOrder;
  auto* group = root->AddComponent<engine::CanvasGroup>();
  // Nothing here raises the alpha again; the controller receives this group below and has to fade
  // it in.
  group->set_alpha(0.0f);
  // The zero size is only a starting value: FillParent on the next line stretches the background
  // over the whole root.
  GameObject* back = ui_kit::Box(w, &root->transform(), "Background", {0.5f, 0.5f}, {0, 0}, {0, 0}, kNight);
  engine::ui::RectOf(back)->FillParent();
  BuildTitle(w, &back->transform(), 200);
  GameObject* frame = ui_kit::Box(w, &back->transform(), "BarFrame", {0.5f, 0.5f}, {0, -300}, {760, 60},
                                  {0.05f, 0.04f, 0.12f, 1});
  GameObject* fill = ui_kit::Box(w, &frame->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, {740, 40}, kHalo);
  auto* image = fill->GetComponent<engine::Image>();
  // A filled image keeps its full size and shows only a share of it, so a fill amount of 0.5
  // reveals 370 of the 740 units.
  image->type = engine::Image::Type::Filled;
  image->set_fillMethod(engine::Image::FillMethod::Horizontal);
  image->set_fillAmount(0.0f);
  // A box with zero alpha draws nothing and only gives the label a place and a size; the same
  // trick is used for the other bare texts.
  GameObject* caption = ui_kit::Box(w, &back->transform(), "Caption", {0.5f, 0.5f}, {0, -400}, {760, 80},
                                    {0, 0, 0, 0});
  ui_kit::Label(w, &caption->transform(), "Text", "Loading...", 48, {1, 1, 1, 0.8f});
  auto* controller = root->AddComponent<LoadingSceneController>();
  controller->canvasGroup = group;
  controller->progressBar = image;
  return root;
}

// No button is built here, so whoever opens the alert also has to take it away when the connection
// returns.
GameObject* BuildConnectionAlert(World& w, engine::Transform* parent) {
  GameObject* root = parent ? engine::ui::CreateUIObject(w, "Popup_ConnectionAlert", parent)
                            : engine::ui::CreateCanvas(w, "Popup_ConnectionAlert");
  if (auto* canvas = root->GetComponent<engine::Canvas>()) canvas->sortingOrder = kAlertSortingOrder;
  // Comes before the panel because later siblings are drawn over earlier ones.
  ui_kit::Backdrop(w, &root->transform(), "Backdrop");
  GameObject* body = ui_kit::Box(w, &root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {860, 620}, Palette::kPanel);
  GameObject* band =
      ui_kit::Box(w, &body->transform(), "TitleBand", {0.5f, 1}, {0, -40}, {780, 150}, {0.95f, 0.4f, 0.35f, 1});
  ui_kit::Label(w, &band->transform(), "Title", "No connection", 72);
  GameObject* text = ui_kit::Box(w, &body->transform(), "Message", {0.5f, 0}, {0, 60}, {780, 330}, {0, 0, 0, 0});
  ui_kit::Label(w, &text->transform(), "Text",
                "The game is paused until\nyour device is back online.\nYour progress is safe.", 46);
  return root;
}

// The consent step's error: the module's message and a button that puts it away.
GameObject* BuildConsentErrorPopup(World& w, engine::Transform* canvas, engine::Text*& message) {
  // The text starts empty and is returned through `message`, so the caller can pass it to the
  // component that fills it in.
  const ui_kit::Panel popup = ui_kit::BuildPanel(w, canvas, "ConsentErrorPopup", "Consent", Palette::kSecondary,
                                                 {860, 640});
  GameObject* area = ui_kit::Box(w, &popup.body->transform(), "Message", {0.5f, 0}, {0, 220}, {780, 200}, {0, 0, 0, 0});
  message = ui_kit::Label(w, &area->transform(), "Text", "", 40);
  // The click handler keeps a Ref instead of a raw pointer: once the popup is destroyed, get()
  // yields null and the click does nothing.
  engine::Ref<GameObject> root = popup.root;
  ui_kit::MakeButton(w, &popup.body->transform(), "OkButton", "OK", {0.5f, 0}, {0, 60}, {320, 120}, Palette::kPrimary,
                     [root] {
                       if (GameObject* r = root.get()) r->SetActive(false);
                     });
  return popup.root;
}

// A switch of the settings screen: a wide button whose label says the setting's state.
engine::Button* SettingRow(World& w, engine::Transform* body, const char* name, float y, engine::Text*& label) {
  engine::Button* button =
      ui_kit::MakeButton(w, body, name, "", {0.5f, 1}, {0, y}, {640, 120}, Palette::kSecondary);
  // MakeButton returns just the button, so its text is looked up among the children. The label is
  // null if there is none.
  const std::vector<engine::Text*> texts = button->GetComponentsInChildren<engine::Text>(true);
  label = texts.empty() ? nullptr : texts.front();
  return button;
}

// A gentle eight-bar loop in C major, triangle wave: present, never tiring.
engine::AudioClipPtr MusicClip() {
  // The static clip is synthesised on the first call and shared afterwards, so reloading a scene
  // costs no new synthesis.
  static const engine::AudioClipPtr clip = [] {
    const int melody[] = {72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 71};
    std::vector<engine::SynthNote> notes;
    // Every note gets the same second and third values, so only the pitch changes along the tune.
    for (int note : melody) notes.push_back({engine::AudioSynth::NoteFrequency(note), 0.375f, 0.8f});
    engine::AudioSynth synth;
    return synth.Sequence("Music", notes, engine::Waveform::Triangle, {0.02f, 0.1f, 0.5f, 0.12f}, 0.5f);
  }();
  return clip;
}

}  // namespace

// Each call adds another source without looking for an existing one, so a second call in the same
// scene would layer the tune over itself.
void AddMusic(World& w) {
  GameObject* music = w.CreateGameObject("Music");
  music->set_tag(GameSettings::kMusicTag);
  auto* source = music->AddComponent<engine::AudioSource>();
  source->clip = MusicClip();
  source->loop = true;
  source->volume = 0.25f;
}

void RegisterShellTemplates(World& world) {
  // The overlay's prefab and root object share one constant, but the alert's name is spelled out
  // here and again in its builder; change those together.
  world.resources.Register(engine::MakePrefab(LoadingSceneController::kPrefabName, BuildOverlay));
  world.resources.Register(engine::MakePrefab("Popup_ConnectionAlert", BuildConnectionAlert));
}

void BuildLoadingScene(World& w) {
  // The scope lasts until the function returns, so the references set at the end are still
  // assigned inside it.
  World::BuildScope scope(w);
  engine::RenderSettings::Of(w).skybox =
      engine::RenderSettings::MakeGradientSky({0.2f, 0.12f, 0.4f}, {0.95f, 0.6f, 0.7f}, {0.15f, 0.1f, 0.3f}, "LoadSky");
  GameObject* cam = w.CreateGameObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<engine::Camera>();
  w.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();

  GameObject* canvasObject = engine::ui::CreateCanvas(w, "Canvas");
  engine::Transform* canvas = &canvasObject->transform();
  GameObject* screen = ui_kit::Box(w, canvas, "LoadingScreen", {0.5f, 0.5f}, {0, 0}, {0, 0}, kNight);
  engine::ui::RectOf(screen)->FillParent();
  auto* group = screen->AddComponent<engine::CanvasGroup>();
  // The screen stays invisible until the loader, which gets this group below, raises the alpha.
  group->set_alpha(0.0f);
  BuildTitle(w, &screen->transform(), 250);
  GameObject* tagline = ui_kit::Box(w, &screen->transform(), "Tagline", {0.5f, 0.5f}, {0, -40}, {900, 90}, {0, 0, 0, 0});
  ui_kit::Label(w, &tagline->transform(), "Text", "Angel or devil? Choose at the gate!", 44, {1, 0.9f, 0.95f, 0.9f});

  // The bar: a slider whose fill grows from the left.
  GameObject* bar = ui_kit::Box(w, &screen->transform(), "ProgressBar", {0.5f, 0.5f}, {0, -300}, {800, 64},
                                {0.05f, 0.04f, 0.12f, 1});
  GameObject* area = engine::ui::CreateUIObject(w, "FillArea", &bar->transform());
  engine::ui::RectOf(area)->FillParent();
  // With stretched anchors the size is relative to the parent, so -16 leaves 784 by 48 of the 800
  // by 64 bar, a margin of 8 on each side. It has to follow FillParent, which sets the rectangle
  // itself.
  engine::ui::RectOf(area)->set_sizeDelta({-16, -16});
  GameObject* fill = engine::ui::CreateUIObject(w, "Fill", &area->transform());
  engine::ui::RectOf(fill)->FillParent();
  fill->AddComponent<engine::Image>()->set_color(kHalo);
  auto* slider = bar->AddComponent<engine::Slider>();
  // The slider resizes this rectangle within FillArea: a value of 0.25 covers 196 of the 784
  // units.
  slider->set_fillRect(engine::ui::RectOf(fill));
  slider->set_minValue(0);
  // Progress is a fraction from 0 to 1, not a percentage, even though the text beside it shows
  // percent.
  slider->set_maxValue(1);
  slider->set_value(0);
  // The bar only displays progress; the player must not be able to drag it.
  slider->set_interactable(false);
  GameObject* percent = ui_kit::Box(w, &screen->transform(), "ProgressText", {0.5f, 0.5f}, {0, -400}, {400, 90},
                                    {0, 0, 0, 0});
  engine::Text* percentText = ui_kit::Label(w, &percent->transform(), "Text", "0.0%", 52);
  GameObject* version = ui_kit::Box(w, &screen->transform(), "VersionText", {1, 1}, {-40, -40}, {420, 70}, {0, 0, 0, 0});
  engine::Text* versionText = ui_kit::Label(w, &version->transform(), "Text", "", 34, {1, 1, 1, 0.7f});

  engine::Text* errorText = nullptr;
  // Parented to the canvas and not to the loading screen, so the screen's zero alpha cannot hide
  // it, and built later, so it is drawn on top.
  GameObject* errorPopup = BuildConsentErrorPopup(w, canvas, errorText);

  GameObject* loader = w.CreateGameObject("LoadingManager");
  auto* manager = loader->AddComponent<LoadingManager>();
  manager->canvasGroup = group;
  manager->progressBar = slider;
  manager->progressText = percentText;
  manager->versionText = versionText;
  // The consent form comes first on a first start; the game appears once it is answered.
  auto* gdpr = loader->AddComponent<GDPR>();
  gdpr->ErrorPopup = errorPopup;
  gdpr->ErrorText = errorText;
  gdpr->targetScript = manager;
  // The method is named by a string, so the compiler will not notice if the loader's method is
  // renamed.
  gdpr->selectedMethodName = "ContinueLoading";
  manager->consentGate = gdpr;
}

SettingsScreen* BuildSettingsScreen(World& w, engine::Transform& canvas) {
  // The button first, so the open screen covers it.
  engine::Button* pause = ui_kit::MakeButton(w, &canvas, "PauseButton", "II", {1, 1}, {-40, -60}, {130, 130},
                                             {0.15f, 0.1f, 0.3f, 0.85f});
  // The component sits on this host and not on the panel, so hiding the panel does not switch the
  // component off.
  GameObject* host = engine::ui::CreateUIObject(w, "Settings", &canvas);
  engine::ui::RectOf(host)->FillParent();
  auto* screen = host->AddComponent<SettingsScreen>();
  engine::Ref<SettingsScreen> ref = screen;
  // The button is older than the screen, so its handler can be attached only now. The Ref makes a
  // click harmless after the screen is gone.
  pause->onClick.Add(engine::Delegate<>::Bound(pause, [ref] {
    if (SettingsScreen* s = ref.get()) s->Open();
  }));

  const ui_kit::Panel panel = ui_kit::BuildPanel(w, &host->transform(), "SettingsPanel", "PAUSED", Palette::kSecondary,
                                                 {900, 1450});
  engine::Transform* body = &panel.body->transform();
  screen->panel = panel.root;
  // One variable serves all three rows: each SettingRow call overwrites it, so it must be stored
  // before the next call.
  engine::Text* label = nullptr;
  // Rows are 120 high and 150 apart, which leaves gaps of 30; the 110-high buttons below keep the
  // same gap with steps of 140.
  screen->soundButton = SettingRow(w, body, "SoundButton", -230, label);
  screen->soundLabel = label;
  screen->musicButton = SettingRow(w, body, "MusicButton", -380, label);
  screen->musicLabel = label;
  screen->hapticsButton = SettingRow(w, body, "HapticsButton", -530, label);
  screen->hapticsLabel = label;
  screen->privacyButton = ui_kit::MakeButton(w, body, "PrivacyButton", "Privacy options", {0.5f, 1}, {0, -700},
                                             {640, 110}, Palette::kMuted);
  screen->resetConsentButton = ui_kit::MakeButton(w, body, "ResetConsentButton", "Reset consent", {0.5f, 1}, {0, -840},
                                                  {640, 110}, Palette::kMuted);
  screen->rateButton =
      ui_kit::MakeButton(w, body, "RateUsButton", "Rate us", {0.5f, 1}, {0, -980}, {640, 110}, Palette::kPrimary);
  // The version and the Resume button hang from the panel's bottom edge and the rows from its top,
  // so a shorter panel pushes the two groups together.
  GameObject* version = ui_kit::Box(w, body, "Version", {0.5f, 0}, {0, 210}, {640, 60}, {0, 0, 0, 0});
  screen->versionText = ui_kit::Label(w, &version->transform(), "Text", "", 34, {1, 1, 1, 0.7f});
  screen->closeButton =
      ui_kit::MakeButton(w, body, "ResumeButton", "Resume", {0.5f, 0}, {0, 60}, {480, 130}, Palette::kPrimary);

  // The privacy options and the reset reach the consent module through a consent component that
  // runs no flow of its own here (the loading scene has run it).
  auto* gdpr = host->AddComponent<GDPR>();
  gdpr->DisplayConsent = false;
  // The settings screen holds this same button, so a change to its behaviour concerns both
  // components.
  gdpr->UpdateConsentButton = screen->privacyButton;
  screen->consent = gdpr;
  // Only a run in progress is paused by the window losing focus; the menus wait by themselves.
  screen->pauseOnFocusLoss = [&w] {
    // The run is looked up on each call because it may not exist when the screen is built; without
    // one the answer is false. The world is captured by reference and must outlive this callback.
    const RunningManager* run = w.FindObjectOfType<RunningManager>();
    return run && run->GameState() == RunningGameState::Running;
  };
  return screen;
}

}  // namespace game::content
