/*
 * Pairs design records with their pictures by index and hands the result to a CardManager. Prepare
 * builds the three families once, and ApplyTo only reads the content, so one prepared set can
 * serve several managers. The loops count over the design lists, so the art lists must be at least
 * as long and in the same order.
 */
#include "game/content/card_content.h"

#include "game/cards/card_manager.h"

namespace game {

CardContent CardContent::Prepare(CardDesignData design, const std::function<void(float)>& progress) {
  CardContent content;
  content.art = art::GenerateCardArt(design);
  auto basic = std::make_shared<CardData>();
  auto angel = std::make_shared<CardData>();
  auto devil = std::make_shared<CardData>();
  for (std::size_t i = 0; i < design.girls.size(); ++i) {
    const GirlDesign& girl = design.girls[i];
    const art::GirlCardArt& pictures = content.art.girls[i];
    basic->cardDBs.push_back(girl.basic);
    angel->cardDBs.push_back(girl.angel);
    devil->cardDBs.push_back(girl.devil);
    basic->textures.push_back({{pictures.basic}});
    angel->textures.push_back({{pictures.angel.begin(), pictures.angel.end()}});
    devil->textures.push_back({{pictures.devil.begin(), pictures.devil.end()}});
  }
  content.basicData = std::move(basic);
  content.angelData = std::move(angel);
  content.devilData = std::move(devil);
  // Moved last, because the art step and the loop's references read from it.
  content.design = std::move(design);
  // The default progress is an empty function, and calling that would throw.
  if (progress) progress(1.0f);
  return content;
}

void CardContent::ApplyTo(CardManager& manager) const {
  manager.cardDBs.clear();
  manager.cardDBs_Angel.clear();
  manager.cardDBs_Devil.clear();
  manager.girlTextures.clear();
  for (std::size_t i = 0; i < design.girls.size(); ++i) {
    const GirlDesign& girl = design.girls[i];
    const art::GirlCardArt& pictures = art.girls[i];
    manager.cardDBs.push_back(girl.basic);
    manager.cardDBs_Angel.push_back(girl.angel);
    manager.cardDBs_Devil.push_back(girl.devil);
    GirlTextures line;
    line.levelCardTexs.push_back(pictures.basic);
    // The basic picture holds index 0, so pictures.line[0] lands at index 1.
    line.levelCardTexs.insert(line.levelCardTexs.end(), pictures.line.begin(), pictures.line.end());
    manager.girlTextures.push_back(std::move(line));
  }
  manager.opponentCardDBs.clear();
  manager.specialGirlTextures.clear();
  for (std::size_t i = 0; i < design.specialLines.size(); ++i) {
    manager.opponentCardDBs.push_back(design.specialLines[i].record);
    const auto& pictures = art.specialLines[i];
    manager.specialGirlTextures.push_back({{pictures.begin(), pictures.end()}});
  }
  // Stays empty here, unlike the other lists, which are cleared and then refilled so that a second
  // call adds no duplicates.
  manager.epicGirlTextures.clear();
  manager.frameTexture = art.frames;
  manager.basicData = basicData;
  manager.angelData = angelData;
  manager.devilData = devilData;
}

}  // namespace game
