#pragma once
// What the two grid collection screens (the girl pages and the line grid) share: their cells, the
// owned, locked and hidden cell looks, paging, the full-size view and the unlock of a missing card
// through a rewarded ad.
//
// Cell hierarchy the looks rely on (built in game/content/collection_screens.cpp):
//   frames[i]            the cell container; its image is the locked cell's backing
//     0 buttons[i]       opens the full-size view; a button and an image (the hit area)
//         0 Images[i]    the card picture
//         1 level frame  the frame picture drawn over the card
//     1 locked decoration (the padlock)
//     2 reward[i]        the unlock button ("plays an ad")
//     3 owned decoration
//     4 connector        (line grid only) the link down to the cell below; always the last child
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace game {

class CardManager;

class CollectionGrid : public engine::Behaviour {
 public:
  using Objects = std::vector<engine::Ref<engine::GameObject>>;

  // --- design values ---------------------------------------------------------------------------
  Objects buttons;
  Objects frames;
  Objects Images;
  Objects reward;
  engine::SpritePtr locked;
  /// The grid that holds the cells.
  engine::Ref<engine::GameObject> btns;
  /// The three-card detail view (a ShowThree), opened only by the ShowPage operations.
  engine::Ref<engine::GameObject> ShowThree;
  int imageCnt = 0;
  engine::Ref<engine::Text> stageText1;
  engine::Ref<engine::Text> cntText;
  engine::Ref<engine::Text> pageText;
  /// The total the screen counts; 0 until the first enabling computes it, then kept.
  int cardCnt = 0;
  /// The full-size view; its child 1 is the picture holder.
  engine::Ref<engine::GameObject> ShowCurrentCard;
  engine::Ref<engine::RawImage> img;
  engine::Ref<engine::GameObject> frame;
  /// Tells the player why an unlock gave nothing (no ad ready, or the ad closed early); may be empty.
  std::function<void(const std::string&)> tell;

  static constexpr const char* kNoAdText = "No video is ready, so the card stays locked.\nTry again in a moment.";
  static constexpr const char* kClosedEarlyText = "The video was closed early: no card this time.";

  void OnEnable() override;
  void OnDestroy() override;

  virtual void UpdateTexts() = 0;
  /// Draws every cell of the current page.
  virtual void UpdateButtons() = 0;
  /// The owned count, in decimal.
  virtual std::string UpdateCardCnt() const = 0;
  /// The rewarded-ad callback registered by RewardCardButton.
  virtual void GainRewardCard() = 0;

  void NextPage();
  void PrePage();
  /// Opens the full-size view of `texture` with its picture holder back at (0, 0).
  void ShowImage(const engine::TexturePtr& texture, int index);
  /// Remembers the cell and asks for a rewarded ad that unlocks it.
  void RewardCardButton(int stageNum, int level);
  /// The detail view of basic line `index`, or of special line `index - dbCount`.
  void ShowPage(int index);
  void ShowPage(int index, int dbCount);

  int pageIndex() const { return index; }
  int lastPage() const { return maxIndex; }
  /// The cell remembered for the unlock.
  int unlockStage() const { return _stageNum; }
  int unlockLevel() const { return _level; }

 protected:
  /// Sets cardCnt and maxIndex while they are 0 (the enable hook's own computation).
  virtual void ComputeTotals() = 0;
  /// Logs the page index after PrePage (the line grid does).
  virtual bool logsPrePage() const { return false; }

  /// Hides every unlock button and lets each picture fill its holder.
  void PrepareCells();
  void ShowOwned(int i, const engine::TexturePtr& texture);
  void ShowLocked(int i, int stageNum, int level);
  void ShowHidden(int i);
  /// The cell's level frame (child 1 of its picture's parent), or null.
  engine::GameObject* LevelFrameOf(int i) const;
  /// The card manager, or null (logged once for this screen).
  CardManager* Cards();

  int maxIndex = 0;
  int index = 0;
  int _stageNum = 0;
  int _level = 0;

 private:
  void OnAdEndedWithoutReward();
  /// The rewarded ad's completion: the unlock is no longer waited for, then GainRewardCard.
  void RewardArrived();
  void Tell(const char* text) const;
  bool reportedNoCards_ = false;
  bool waitingForAd_ = false;
  bool adWasReady_ = false;
  bool listening_ = false;
};

/// The whole of `texture` as a sprite, pivot in the middle.
engine::SpritePtr WholeSprite(const engine::TexturePtr& texture);
/// Child `i` of `go`, or null.
engine::GameObject* ChildOf(engine::GameObject* go, int i);
/// Shows or hides child `i` of `go` when it exists.
void SetChildShown(engine::GameObject* go, int i, bool shown);
/// Enables or disables the graphic (Image) of `go` when it has one.
void SetImageEnabled(engine::GameObject* go, bool enabled);
/// Entry `i` of a list of objects, or null.
engine::GameObject* ObjectAt(const std::vector<engine::Ref<engine::GameObject>>& list, int i);
/// Enables or disables `go`'s button and its image together.
void SetButtonEnabled(engine::GameObject* go, bool enabled);
/// Replaces the click handlers of `go`'s button by `onClick`, bound to `owner` (a click after the
/// owner is gone does nothing).
void SetClick(engine::GameObject* go, const engine::Object* owner, std::function<void()> onClick);
/// Removes every click handler of `go`'s button.
void ClearClicks(engine::GameObject* go);
/// Shows the detail view `view` (a ShowThree) on basic line `line`, or on special line
/// `line - dbCount` when `dbCount` is given.
void OpenLineDetail(engine::GameObject* view, int line, std::optional<int> dbCount = std::nullopt);

}  // namespace game
