// Random numbers, the main-thread queue, the application and the state hash.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

// Exercises the smaller engine services one by one: seeded random ranges, actions posted to the
// main thread from elsewhere, URL opening and escaping, the world's state hash, and logging to a
// capture and a file. Random numbers and the hash are checked by repeating a run with equal and
// different seeds. The queue and hash cases need a stepped world, while the others call the
// service directly.
TEST(RandomNumbers, SeededSequencesRepeatAndRangesHoldTheirEnds) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.Range(0, 10);
    EXPECT_EQ(x, b.Range(0, 10));
    // Two seeds can agree on single draws from ten values, so one difference in a hundred is
    // enough.
    if (x != c.Range(0, 10)) differs = true;
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 10);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(a.Range(5, 3), 5);
  // Range(int) never returns its maximum; over many draws every value below it appears.
  std::vector<int> seen(3);
  for (int i = 0; i < 3000; ++i) ++seen[static_cast<std::size_t>(a.Range(0, 3))];
  // 3000 draws over three values average 1000 each, so 800 leaves wide room for chance.
  for (int n : seen) EXPECT_GT(n, 800);
  for (int i = 0; i < 1000; ++i) {
    float f = a.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    // The float range may return its upper end, unlike the integer one.
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

TEST(MainThreadQueue, RunsPostedActionsOnTheMainThreadBeforeUpdate) {
  HeadlessWorld w;
  struct Target : Behaviour {
    std::vector<std::string> log;
    void Update() override { log.push_back("update"); }
  };
  auto* t = w->CreateGameObject("t")->AddComponent<Target>();
  w.StepFrame();
  // Drops the entry of the first frame so the indexes below count from the posted action.
  t->log.clear();
  const auto mainId = std::this_thread::get_id();
  bool ranOnMain = false;
  std::thread worker([&] {
    w->mainThread.Enqueue(t, [&] {
      ranOnMain = std::this_thread::get_id() == mainId;
      t->log.push_back("queued");
      // Posting from an action runs next frame, not in this drain.
      w->mainThread.Enqueue([&] { t->log.push_back("posted by an action"); });
    });
  });
  // Joining first guarantees that the action is queued before the frame starts.
  worker.join();
  w.StepFrame();
  EXPECT_TRUE(ranOnMain);
  EXPECT_EQ(t->log, (std::vector<std::string>{"queued", "update"}));
  w.StepFrame();
  EXPECT_EQ(t->log.back(), "update");
  // After two frames the log reads queued, update, posted by an action, update, so the late post
  // sits at index 2.
  EXPECT_EQ(t->log[2], "posted by an action");
  // An action for a destroyed target is skipped.
  bool ran = false;
  w->mainThread.Enqueue(t, [&] { ran = true; });
  // The target dies between posting and draining, and the queue must notice this before it runs
  // the action.
  w->DestroyImmediate(&t->gameObject());
  w.StepFrame();
  EXPECT_FALSE(ran);
}

TEST(ApplicationTest, OpensOnlyKnownSchemesAndEscapesText) {
  Application app;
  std::vector<std::string> handled;
  app.urlHandler = [&](const std::string& u) { handled.push_back(u); };
  EXPECT_TRUE(app.OpenURL("market://details?id=" + Application::EscapeURL("com.halohorns.game")));
  EXPECT_FALSE(app.OpenURL("file:///etc/passwd"));
  // The scheme is https here, yet the line break inside gets the address refused.
  EXPECT_FALSE(app.OpenURL("https://example.com/\nrm -rf"));
  // Refused addresses must not reach the handler at all.
  EXPECT_EQ(handled, (std::vector<std::string>{"market://details?id=com.halohorns.game"}));
  // Escaping works on UTF-8 bytes, so the one letter ü becomes two escapes, %C3%BC.
  EXPECT_EQ(Application::EscapeURL("a b&c/ü"), "a%20b%26c%2F%C3%BC");
  EXPECT_FALSE(Application::version().empty());
}

TEST(StateHash, SameSeedAndInputGiveTheSameHash) {
  struct Wanderer : Behaviour {
    void FixedUpdate() override {
      transform().Translate({world().random.Range(-1.0f, 1.0f), 0, 0.1f});
      // About one draw in fifty flips the object's active flag, so the hashed runs vary in more
      // than positions. All objects draw from one generator, so their update order must repeat as
      // well.
      if (world().random.Range(0, 50) == 0) gameObject().SetActive(!gameObject().activeSelf());
    }
  };
  auto run = [](std::uint64_t seed) {
    // A fresh world for each run keeps state from leaking into the next hash.
    HeadlessWorld w(seed);
    for (int i = 0; i < 20; ++i) w->CreateGameObject("w" + std::to_string(i))->AddComponent<Wanderer>();
    w.StepSeconds(3);
    return w->StateHash();
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(Log, CaptureSeesEveryLevelAndTheFileSinkWrites) {
  LogCapture capture;
  Debug::SetStderrEnabled(false);
  auto path = std::filesystem::temp_directory_path() / "halohorns-log-test.txt";
  // Removes a leftover file, so the text found later comes from this run.
  std::filesystem::remove(path);
  ASSERT_TRUE(Debug::OpenLogFile(path));
  Debug::Log("게임 시작");
  Debug::LogWarning("careful");
  Debug::LogFormat("{0} / {1}", 3, 4);
  // Closed before reading so that buffered text has reached the file.
  Debug::CloseLogFile();
  EXPECT_TRUE(capture.Contains(LogLevel::Log, "게임 시작"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "careful"));
  EXPECT_TRUE(capture.Contains("3 / 4"));
  std::ifstream in(path);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("게임 시작\n"), std::string::npos);
  EXPECT_NE(all.find("Warning: careful\n"), std::string::npos);
  std::filesystem::remove(path);
  // The switch is global and has to be restored for the tests that follow.
  Debug::SetStderrEnabled(true);
}
