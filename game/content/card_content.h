#pragma once
// A scene's cards: the design records and their pictures, ready to hand to the scene's
// CardManager. Preparing names every picture (each is painted on first use) and touches no engine
// object, so it can run on the worker thread that prepares a scene; applying happens on the main
// thread while the scene is built.
#include <functional>
#include <memory>

#include "game/cards/card_data.h"
#include "game/content/art/card_art.h"
#include "game/content/card_design_data.h"

namespace game {

class CardManager;

struct CardContent {
  CardDesignData design;
  art::CardArtSet art;
  std::shared_ptr<const CardData> basicData;
  std::shared_ptr<const CardData> angelData;
  std::shared_ptr<const CardData> devilData;

  /// Sets up the art and builds the basic, angel and devil families from it.
  static CardContent Prepare(CardDesignData design, const std::function<void(float)>& progress = {});

  /// Sets the manager's design values: the starting records of every list, the pictures of the
  /// basic and special lines, the frames and the three families. Call it inside the build scope
  /// that adds the manager, so its start-up sees them.
  void ApplyTo(CardManager& manager) const;
};

}  // namespace game
