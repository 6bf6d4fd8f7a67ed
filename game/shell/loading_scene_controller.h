#pragma once
// The loading overlay: made on first use from the resource "LoadingUI_Prefab", it survives scene
// loads, covers the screen while a scene named by LoadScene loads in the background (its fill
// image showing the progress, then 0.9 to 1 over 1 s, then a wait of at most 5 s for an app-open
// ad to be ready), and fades itself out once that scene has arrived. Scenes of other names that
// happen to load meanwhile are ignored. All timing is real time.
//
// Game code changes scenes through SceneLoader::Load, which uses this overlay when the game has
// one and loads directly otherwise.
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {
class CanvasGroup;
class Image;
class World;
}  // namespace engine

namespace game {

class LoadingSceneController : public engine::Behaviour {
 public:
  static constexpr const char* kPrefabName = "LoadingUI_Prefab";

  /// The live overlay: the stored one; else one found among the scene's objects; else a new one
  /// cloned from "LoadingUI_Prefab". Null only when the world has no such resource.
  static LoadingSceneController* Instance(engine::World& world);

  // --- design values --------------------------------------------------------------------------
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// Its fill amount shows the progress.
  engine::Ref<engine::Image> progressBar;

  void Start() override;

  /// Shows the overlay and loads `sceneName` behind it. A second call while a load is under way
  /// is ignored (with a warning): a double tap never starts two loads.
  void LoadScene(std::string sceneName);
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);

  const std::string& loadingSceneName() const { return loadSceneName; }
  /// A load is under way or the overlay is still fading out.
  bool IsBusy() const { return busy_; }

 private:
  engine::Routine LoadRoutine();
  engine::Routine FadeOutRoutine();

  static inline engine::Ref<LoadingSceneController> instance;
  std::string loadSceneName;
  std::shared_ptr<engine::AsyncOperation> op_;
  bool busy_ = false;
};

}  // namespace game
