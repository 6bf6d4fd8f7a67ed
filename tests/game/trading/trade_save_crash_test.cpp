// A trade saves nothing until a deal completes: a process killed in the middle of one leaves
// the save exactly as it was before the table opened (but for the mark that it was opened).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/cards/save_keys.h"
#include "tests/game/trading/trade_rig.h"

namespace {

using namespace trade_testing;

std::vector<std::pair<std::string, std::string>> Snapshot(const std::filesystem::path& file) {
  auto opened = platform::SaveStore::Open(file);
  std::vector<std::pair<std::string, std::string>> all;
  if (!opened.store) return all;
  for (const platform::KeyInfo& k : opened.store->Keys()) {
    auto raw = opened.store->LoadRawText(k.key);
    all.emplace_back(k.key, raw ? raw.value() : "?");
  }
  return all;
}

TEST(TradeSave, ASigkillMidTradeLeavesTheSaveAsBeforeTheTrade) {
  save_test::ScratchDir dir;
  const std::filesystem::path file = dir / "save.db";
  TradeOptions o;
  o.savePath = file;
  o.angelAmounts = std::vector<std::vector<int>>(5, {0, 3});
  {
    // The table opened once and left: the save holds the lists and the mark.
    TradeRig first(o);
    first.Step(5);
  }
  const auto before = Snapshot(file);
  ASSERT_FALSE(before.empty());

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    TradeRig rig(o);
    rig.FinishOpeningTurn();
    bool told = false;
    for (int move = 0;;) {
      if (rig.tm().TakesMoves()) {
        const char* name = move++ % 2 == 0 ? "AngelCard0_0" : "Nego";
        if (rig.Find(name)) rig.Press(name);
      }
      if (!told && rig.cards().cardDBs_Angel[0].currentCardAmount[1] < 3) {
        told = true;
        const char byte = 1;  // a copy is off the in-memory count: mid-trade
        if (write(pipeFds[1], &byte, 1) != 1) _exit(3);
      }
      rig.Step();
    }
  }
  close(pipeFds[1]);
  char byte = 0;
  ASSERT_EQ(read(pipeFds[0], &byte, 1), 1);
  usleep(30000);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeFds[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_EQ(Snapshot(file), before);
}

}  // namespace
