// The save store against the save helper most engines ship: every key kept in memory and the
// whole JSON file rewritten to a temporary file and renamed over the old one on every save.
// rewrite-json keeps a JSON document and dumps it; rewrite-all keeps typed values and writes
// them with this store's own record writer, so only the rewriting itself is left.
//
//   SaveRecordList/<store>/<durability>/N  one save of an N-record card list, rotating over the
//                                          four list keys; the other five keys are in the store
//   SaveGameMix/<store>/<durability>/N     one save of the next of the nine keys, lists of N
//   StartupLoad/<store>/<durability>       open the save and load the nine keys (10 girls x 5)
//
// crash-safe: ours in WAL with synchronous=NORMAL, the reference without fsync.
// power-loss-safe: ours with synchronous=FULL, the reference with fsync of the file and folder.
// Files go to $HH_BENCH_DIR, or the system temp folder. Counters median_us/p99_us are per save.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/debug.h"
#include "platform/save/record_codec.h"
#include "platform/save/save_store.h"

namespace {

// The two lists are parallel: entry n of the power list belongs with entry n of the amount list.
// Cards below fills both to the same length.
struct CardDB {
  int currentCardLevel = 1;
  std::vector<int> currentCardPower;
  std::vector<int> currentCardAmount;
};

struct OpponentCardDB {
  std::vector<int> currentCardPower;
  std::vector<int> currentCardAmount;
};

}  // namespace

// The specialization sits outside the unnamed namespace because a template of platform cannot be
// specialized inside it. It must be seen before the first code that encodes or decodes a CardDB.
// The strings are the names the fields are stored under, so they have to stay the same between a
// save and a later load.
template <>
struct platform::RecordFields<CardDB> {
  static constexpr auto fields = std::make_tuple(Field("currentCardLevel", &CardDB::currentCardLevel),
                                                 Field("currentCardPower", &CardDB::currentCardPower),
                                                 Field("currentCardAmount", &CardDB::currentCardAmount));
};

template <>
struct platform::RecordFields<OpponentCardDB> {
  static constexpr auto fields = std::make_tuple(Field("currentCardPower", &OpponentCardDB::currentCardPower),
                                                 Field("currentCardAmount", &OpponentCardDB::currentCardAmount));
};

namespace {

using platform::Durability;
using Json = platform::record_codec::Json;

const char* DurabilityName(Durability durability) {
  return durability == Durability::CrashSafe ? "crash-safe" : "power-loss-safe";
}

// Five entries per card, like a girl's card in the game.
std::vector<CardDB> Cards(int count, int seed) {
  // The data depends on count and seed alone, so every store is measured on the same records.
  std::vector<CardDB> cards(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto& card = cards[static_cast<std::size_t>(i)];
    // Levels stay in 1..5: with seed 1, card 0 gets 1 + 1 % 5 = 2 and card 4 gets 1 + 5 % 5 = 1.
    card.currentCardLevel = 1 + (i + seed) % 5;
    for (int entry = 0; entry < 5; ++entry) {
      // For card 2, entry 3 and seed 1, the power is 100 + 74 + 33 + 1 = 208 and the amount is (6
      // + 1) % 4 = 3. Amounts stay in 0..3.
      card.currentCardPower.push_back(100 + 37 * i + 11 * entry + seed);
      card.currentCardAmount.push_back((i * entry + seed) % 4);
    }
  }
  return cards;
}

// Built from the same generator as the girls' cards with the level dropped, so each opponent also
// has five powers and five amounts.
std::vector<OpponentCardDB> Opponents(int count, int seed) {
  std::vector<OpponentCardDB> opponents;
  for (const CardDB& card : Cards(count, seed)) opponents.push_back({card.currentCardPower, card.currentCardAmount});
  return opponents;
}

// The game's nine keys, with card lists of `records` entries.
struct GameState {
  int stageNum = 12;
  int tmpStageNum = 11;
  int isTradeUI = 0;
  float percentage = 0.625f;
  bool isCardPackOpened = true;
  std::vector<CardDB> cards;
  std::vector<CardDB> angels;
  std::vector<CardDB> devils;
  std::vector<OpponentCardDB> opponents;

  // Each list gets its own seed, so the four differ in content but not in length. The count must
  // be at least 1, because SaveGameKey takes the round modulo the list size.
  explicit GameState(int records)
      : cards(Cards(records, 1)), angels(Cards(records, 2)), devils(Cards(records, 3)), opponents(Opponents(records, 4)) {}
};


// Saves key number `which` (0..8) of the game's nine; the lists are changed a little each time.
template <class Store>
bool SaveGameKey(Store& store, GameState& game, int which, int round) {
  // Scalars are computed from the round and leave the game state alone, so StageNum cycles through
  // 12..18. The list cases change one card in place, and these changes add up from round to round.
  switch (which) {
    case 0: return store.Save("StageNum", game.stageNum + round % 7);
    case 1: return store.Save("TmpStageNum", game.tmpStageNum + round % 5);
    case 2: return store.Save("IsTradeUI", round % 2);
    case 3: return store.Save("Percentage", static_cast<float>(round % 100) / 100.0f);
    case 4: return store.Save("isCardPackOpened", round % 2 == 0);
    // Round 13 on a list of 10 raises the level of card 3. One number changes, yet the whole list
    // is handed to the store, since a list is a single key.
    case 5: game.cards[static_cast<std::size_t>(round) % game.cards.size()].currentCardLevel++; return store.Save("CardDB", game.cards);
    case 6: game.angels[static_cast<std::size_t>(round) % game.angels.size()].currentCardLevel++; return store.Save("cardDBs_Angel", game.angels);
    case 7: game.devils[static_cast<std::size_t>(round) % game.devils.size()].currentCardLevel++; return store.Save("cardDBs_Devil", game.devils);
    // Takes key 8 and anything above it. Opponents have no level, so the first power is raised
    // instead, which relies on each card having at least one entry.
    default:
      game.opponents[static_cast<std::size_t>(round) % game.opponents.size()].currentCardPower[0]++;
      return store.Save("OpponentCardDB", game.opponents);
  }
}

template <class Store>
bool SaveAll(Store& store, GameState& game) {
  // Stops at the first failed save. Round 0 still raises the first card of each list, so the
  // stored lists differ by one from freshly made ones.
  for (int which = 0; which < 9; ++which) {
    if (!SaveGameKey(store, game, which, 0)) return false;
  }
  return true;
}

template <class Store>
bool LoadAll(Store& store) {
  // Each test asks whether a value came back, not what it is: SaveAll stores IsTradeUI as 0, and
  // that counts as loaded.
  bool ok = store.template Load<int>("StageNum") && store.template Load<int>("TmpStageNum") &&
            store.template Load<int>("IsTradeUI") && store.template Load<float>("Percentage") &&
            store.template Load<bool>("isCardPackOpened");
  // The lists are loaded even when an earlier key failed; ok only carries the result. An empty
  // list counts as a failure, since SaveAll never stores one here.
  for (const char* key : {"CardDB", "cardDBs_Angel", "cardDBs_Devil"}) {
    auto cards = store.template Load<std::vector<CardDB>>(key);
    ok = ok && cards && !cards->empty();
    benchmark::DoNotOptimize(cards);
  }
  // DoNotOptimize keeps the compiler from dropping the decoding of a list of which only the
  // emptiness is looked at.
  auto opponents = store.template Load<std::vector<OpponentCardDB>>("OpponentCardDB");
  benchmark::DoNotOptimize(opponents);
  return ok && opponents && !opponents->empty();
}

// ---------------------------------------------------------------------------------------------

class OurStore {
 public:
  static constexpr const char* kName = "ours";

  bool Open(const std::filesystem::path& file, Durability durability) {
    platform::SaveStoreOptions options;
    options.durability = durability;
    auto opened = platform::SaveStore::Open(file, options);
    if (!opened) return false;
    store_.emplace(std::move(*opened.store));
    return true;
  }
  // Destroys the SaveStore itself. Save and Load dereference the optional, so neither may be
  // called before a successful Open or after this.
  void Close() { store_.reset(); }

  template <class T>
  bool Save(const char* key, const T& value) {
    return store_->Save(key, value);
  }
  template <class T>
  std::optional<T> Load(const char* key) {
    // Any unsuccessful load becomes an empty optional, the same answer the two rewriting stores
    // give, so LoadAll can treat all three alike.
    auto loaded = store_->Load<T>(key);
    if (!loaded) return std::nullopt;
    return std::move(loaded).value();
  }

 private:
  std::optional<platform::SaveStore> store_;
};

// Every key in memory; each save rewrites the whole file: temp file, (fsync,) rename, (fsync folder).
class RewriteJsonStore {
 public:
  static constexpr const char* kName = "rewrite-json";

  bool Open(const std::filesystem::path& file, Durability durability) {
    file_ = file;
    sync_ = durability == Durability::PowerLossSafe;
    values_ = Json::object();
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened for reading means a new save: start with an empty object and
    // report success.
    if (!in) return true;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so Open returns false instead of throwing.
    values_ = Json::parse(text, nullptr, false);
    return values_.is_object();
  }
  // There is nothing to flush, because each successful Save has already written the whole
  // document.
  void Close() { values_ = Json::object(); }

  template <class T>
  bool Save(const char* key, const T& value) {
    Json encoded;
    platform::record_codec::CodecError error;
    // Encoding goes into a local first, so a value that cannot be encoded leaves the document as
    // it was.
    if (!platform::record_codec::Encode(value, encoded, error)) return false;
    values_[key] = std::move(encoded);
    return WriteWhole(values_.dump());
  }
  template <class T>
  std::optional<T> Load(const char* key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    T value{};
    platform::record_codec::CodecError error;
    if (!platform::record_codec::Decode(*found, value, error)) return std::nullopt;
    return value;
  }

  // Temp file, (fsync,) rename over the save, (fsync the folder).
  bool WriteWhole(const std::string& text) {
    // The temporary file lies next to the save, so the rename stays within one file system and
    // replaces the old file in one step. A reader sees either the old document or the new one.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure, which keeps a truncated file from being renamed over the
    // good one.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The data must reach the disk before the rename; otherwise a power loss could leave the
    // save's name on a file whose contents were never written.
    if (sync_) ok = ok && ::fsync(fd) == 0;
    // The close stands on the left of && so that it runs even after a failed write; the other way
    // round the descriptor would leak.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), file_.c_str()) == 0;
    if (ok && sync_) {
      // The rename is a change to the folder, so it takes an fsync of the folder to make the new
      // name last through a power loss.
      const int folder = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ok = folder >= 0 && ::fsync(folder) == 0;
      if (folder >= 0) ::close(folder);
    }
    return ok;
  }

 private:
  std::filesystem::path file_;
  bool sync_ = false;
  Json values_;
};

// The same, but the values stay typed and every save writes them all out with the store's own
// record writer instead of a JSON library: what is left is the cost of rewriting everything.
class RewriteAllStore {
 public:
  static constexpr const char* kName = "rewrite-all";

  bool Open(const std::filesystem::path& file, Durability durability) {
    // Typed values start empty, while file_ parses the JSON. Load then moves keys from there into
    // values_ as they are asked for.
    values_.clear();
    return file_.Open(file, durability);
  }
  void Close() {
    values_.clear();
    file_.Close();
  }

  template <class T>
  bool Save(const char* key, const T& value) {
    // The value's type picks the variant's alternative, and Load finds it again only under that
    // same type.
    values_[key] = value;
    std::string text = "{";
    platform::record_codec::CodecError error;
    bool ok = true;
    for (const auto& [name, stored] : values_) {
      // The text holds just the opening brace before the first key, so its size is 1 and no comma
      // is added.
      if (text.size() > 1) text += ',';
      platform::record_codec::AppendJsonString(name, text);
      text += ':';
      // After one failure the remaining values are skipped. The half-built text is then thrown
      // away, because the return line does not reach WriteWhole.
      ok = ok && std::visit([&](const auto& v) { return platform::record_codec::Write(v, text, error); }, stored);
    }
    text += '}';
    return ok && file_.WriteWhole(text);
  }
  template <class T>
  std::optional<T> Load(const char* key) {
    // Typed values come first, since Save updates only them; the document parsed by file_ still
    // holds what was there at Open.
    if (const auto found = values_.find(key); found != values_.end()) {
      if (const T* value = std::get_if<T>(&found->second)) return *value;
    }
    auto loaded = file_.template Load<T>(key);
    if (loaded) values_[key] = *loaded;
    return loaded;
  }

 private:
  using Value = std::variant<int, float, bool, std::vector<CardDB>, std::vector<OpponentCardDB>>;
  std::map<std::string, Value> values_;
  RewriteJsonStore file_;
};

// ---------------------------------------------------------------------------------------------

class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("HH_BENCH_DIR");
    std::string pattern =
        ((base != nullptr && base[0] != '\0') ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "hh-save-bench-XXXXXX";
    // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real name
    // afterwards. On failure path_ stays empty, which the benchmarks check before they open a
    // store.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, possibly while the other owner still uses
  // it.
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  // Sorts the caller's samples in place. With 200 samples the median is index 100, the upper of
  // the two middle ones, and p99 is index 198, the second largest.
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

// `pick(round)` says which of the nine keys the round saves.
template <class Store, class Pick>
void RunSaves(benchmark::State& state, Durability durability, Pick pick) {
  engine::Debug::SetStderrEnabled(false);
  // Declared before the store, so it is destroyed after it: the folder goes only once the store
  // has let go of its files, on the early return as well.
  BenchFolder folder;
  Store store;
  GameState game(static_cast<int>(state.range(0)));
  // Fills all nine keys before timing starts, so even the first measured save works on a full
  // store.
  if (folder.path().empty() || !store.Open(folder.path() / "save.db", durability) || !SaveAll(store, game)) {
    state.SkipWithError("could not set up the store");
    return;
  }
  std::vector<double> micros;
  // Reserving up front keeps the vector from growing in the middle of the measured loop.
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  int round = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool saved = SaveGameKey(store, game, pick(round), round);
    // The sample is taken before the result is checked. It covers the small change to the list as
    // well as the save, equally for each store.
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (!saved) {
      state.SkipWithError("a save failed");
      // SkipWithError does not leave the loop by itself.
      break;
    }
    ++round;
  }
  store.Close();
  ReportLatencies(state, micros);
}

template <class Store>
void SaveRecordList(benchmark::State& state, Durability durability) {
  // Keys 5 to 8 are the four lists, so rounds 0, 1, 2, 3, 4 save keys 5, 6, 7, 8, 5.
  RunSaves<Store>(state, durability, [](int round) { return 5 + round % 4; });
}

template <class Store>
void SaveGameMix(benchmark::State& state, Durability durability) {
  RunSaves<Store>(state, durability, [](int round) { return round % 9; });
}

template <class Store>
void StartupLoad(benchmark::State& state, Durability durability) {
  engine::Debug::SetStderrEnabled(false);
  BenchFolder folder;
  const auto file = folder.path() / "save.db";
  {
    Store writer;
    GameState game(10);
    if (folder.path().empty() || !writer.Open(file, durability) || !SaveAll(writer, game)) {
      state.SkipWithError("could not set up the store");
      return;
    }
    // The writer is closed before the loop, so each measured open finds a finished save that no
    // other store holds open.
    writer.Close();
  }
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // A new store in each iteration, so no key can be answered from values kept in memory by the
    // one before.
    Store store;
    const bool ok = store.Open(file, durability) && LoadAll(store);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    // The sample is already taken, and pausing keeps the cost of closing out of the benchmark's
    // own time too.
    state.PauseTiming();
    store.Close();
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the start-up load failed");
      break;
    }
  }
  ReportLatencies(state, micros);
}

template <class Store>
void RegisterFor(Durability durability) {
  // Gives names such as SaveRecordList/ours/crash-safe, to which the library adds the list size.
  const std::string suffix = std::string(Store::kName) + "/" + DurabilityName(durability);
  // Wall-clock time is used because a save that waits for the disk spends little CPU time. The
  // durability is passed on to the benchmark function as its second argument.
  benchmark::RegisterBenchmark(("SaveRecordList/" + suffix).c_str(), SaveRecordList<Store>, durability)
      ->Arg(10)
      ->Arg(100)
      ->Arg(1000)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("SaveGameMix/" + suffix).c_str(), SaveGameMix<Store>, durability)
      ->Arg(10)
      ->Arg(100)
      ->Arg(1000)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
  // No size argument here: StartupLoad always builds its lists with 10 cards.
  benchmark::RegisterBenchmark(("StartupLoad/" + suffix).c_str(), StartupLoad<Store>, durability)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmarks are registered at run time and must all be in place before
  // RunSpecifiedBenchmarks. Three stores at two durabilities, with three sizes for each save
  // benchmark and one start-up load, make 6 x 7 = 42 runs.
  for (Durability durability : {Durability::CrashSafe, Durability::PowerLossSafe}) {
    RegisterFor<OurStore>(durability);
    RegisterFor<RewriteJsonStore>(durability);
    RegisterFor<RewriteAllStore>(durability);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
