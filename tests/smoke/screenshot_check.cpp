// Checks a screenshot: the right size, far from blank, a bright sky at the top, and the character.
//   screenshot_check FILE WIDTH HEIGHT [preview|run|shooter|ad|trade]
// preview (default): the renderer's preview scene, with the pink character in the middle of the road.
// run: the running scene mid-run, with the lavender road below and the gold-framed card of the
// character somewhere across the middle of the picture (it sways with the drag).
// shooter: the same for the shooter scene, whose money counter covers the top middle: the sky is
// looked for at the left, under the route badge.
// ad: the test ad over the preview: the yellow test tag at the top left and the ad's white card.
// trade: the trading table, its green felt across the middle and the green Deal button at the
// bottom right.
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

struct Rgb {
  float r, g, b;
};

Rgb Average(const unsigned char* px, int w, int x0, int y0, int x1, int y1) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* p = px + (y * w + x) * 3;
      r += p[0];
      g += p[1];
      b += p[2];
      ++n;
    }
  return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255), static_cast<float>(b / n / 255)};
}

int Fail(const char* why) {
  std::fprintf(stderr, "screenshot_check: %s\n", why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return Fail("usage: screenshot_check FILE WIDTH HEIGHT [preview|run|shooter|ad|trade]");
  const std::string mode = argc == 5 ? argv[4] : "preview";
  const bool shooter = mode == "shooter";
  const bool run = mode == "run" || shooter;
  const bool ad = mode == "ad";
  int w = 0, h = 0, channels = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &channels, 3);
  if (!px) return Fail("cannot read the picture");
  const int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
  int result = 0;
  if (w != wantW || h != wantH) {
    std::fprintf(stderr, "screenshot_check: size %dx%d, expected %dx%d\n", w, h, wantW, wantH);
    result = 1;
  } else {
    std::set<int> colours;
    for (int i = 0; i < w * h; i += 7) colours.insert((px[i * 3] >> 4) << 8 | (px[i * 3 + 1] >> 4) << 4 | (px[i * 3 + 2] >> 4));
    if (mode == "trade") {
      const Rgb felt = Average(px, w, w * 30 / 100, h * 34 / 100, w * 70 / 100, h * 40 / 100);
      const Rgb deal = Average(px, w, w * 72 / 100, h * 86 / 100, w * 92 / 100, h * 89 / 100);
      std::printf("colours %zu, felt %.2f %.2f %.2f, deal button %.2f %.2f %.2f\n", colours.size(), felt.r, felt.g,
                  felt.b, deal.r, deal.g, deal.b);
      if (colours.size() < 40) result = Fail("the picture is nearly blank");
      else if (!(felt.g > felt.r + 0.1f && felt.g > felt.b)) result = Fail("no green table across the middle");
      else if (!(deal.g > deal.r + 0.2f && deal.g > deal.b + 0.2f)) result = Fail("no green Deal button at the bottom right");
      stbi_image_free(px);
      return result;
    }
    if (run) {
      const Rgb sky = shooter ? Average(px, w, w * 2 / 100, h * 14 / 100, w * 12 / 100, h * 24 / 100)
                              : Average(px, w, w * 35 / 100, h * 2 / 100, w * 65 / 100, h * 10 / 100);
      const Rgb road = Average(px, w, w * 10 / 100, h * 70 / 100, w * 90 / 100, h * 85 / 100);
      int gold = 0;
      for (int y = h * 30 / 100; y < h * 70 / 100; ++y)
        for (int x = 0; x < w; ++x) {
          const unsigned char* p = px + (y * w + x) * 3;
          if (p[0] > 200 && p[1] > 150 && p[2] < 130) ++gold;
        }
      std::printf("colours %zu, sky %.2f %.2f %.2f, road %.2f %.2f %.2f, gold pixels %d\n", colours.size(), sky.r,
                  sky.g, sky.b, road.r, road.g, road.b, gold);
      if (colours.size() < 40) result = Fail("the picture is nearly blank");
      else if ((sky.r + sky.g + sky.b) / 3 < 0.5f) result = Fail("no bright sky at the top");
      else if (!(road.b > road.r && road.b > road.g && road.b > 0.6f)) result = Fail("no road below the character");
      else if (gold < 500) result = Fail("no gold-framed card (the character) across the middle");
      stbi_image_free(px);
      return result;
    }
    // The tag holds its dark "Test Ad": the average is a darker yellow.
    const Rgb tag = Average(px, w, w * 8 / 100, h * 45 / 1000, w * 20 / 100, h * 75 / 1000);
    const Rgb card = Average(px, w, w * 12 / 100, h * 60 / 100, w * 20 / 100, h * 70 / 100);
    const Rgb sky = Average(px, w, w / 4, h * 15 / 100, w * 3 / 4, h * 22 / 100);     // rows from the top
    const Rgb hero = Average(px, w, w * 46 / 100, h * 52 / 100, w * 54 / 100, h * 58 / 100);
    const float skyLight = (sky.r + sky.g + sky.b) / 3;
    std::printf("colours %zu, sky %.2f %.2f %.2f, character %.2f %.2f %.2f\n", colours.size(), sky.r, sky.g, sky.b,
                hero.r, hero.g, hero.b);
    if (ad) std::printf("test tag %.2f %.2f %.2f, ad card %.2f %.2f %.2f\n", tag.r, tag.g, tag.b, card.r, card.g, card.b);
    if (colours.size() < 40) result = Fail("the picture is nearly blank");
    else if (ad && !(tag.r > 0.75f && tag.g > 0.6f && tag.b < 0.35f)) result = Fail("no yellow test tag at the top left");
    else if (ad && !(card.r > 0.9f && card.g > 0.9f && card.b > 0.9f)) result = Fail("no white ad card in the middle");
    else if (ad) result = 0;
    else if (skyLight < 0.5f) result = Fail("no bright sky at the top");
    else if (!(hero.r > hero.g + 0.15f && hero.r > hero.b + 0.05f)) result = Fail("no pink character in the middle");
  }
  stbi_image_free(px);
  return result;
}
