// Index speed: bulk build, load, seeks and updates at 100,000 entries of
// 12-byte keys (a large inventory's code order), plus the container
// choices measured against each other; then the generated 100,000-item
// inventory: building its numeric code index beside SQLite building the
// same index, and opening the table with its three indexes beside reading
// the three files' bytes.
//
//   index_bench --benchmark_filter=Inventory   the inventory figures only
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#ifdef VANTOR_BENCH_SQLITE
#include <sqlite3.h>
#endif

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench_util.h"
#include "inventory_gen.h"
#include "platform/index/index.h"
#include "platform/index/sorted_entries.h"
#include "platform/workarea/area.h"

namespace vantor::index {
namespace {

namespace fs = std::filesystem;

// Every key has to be exactly this long. The container benchmarks add 4 bytes of record number,
// which makes entries of 16 bytes.
constexpr int kKeyLength = 12;
constexpr uint32_t kEntries = 100000;
const IndexDefinition kSpec{"plu", KeyType::kChar, kKeyLength, false};

// Pads with blanks on the right, so 42 becomes "42" and ten blanks. Codes therefore sort as text,
// 10 before 9. A number of more than 12 digits would be cut; the random codes have at most 8.
std::string Code(uint64_t n) {
  std::string k = std::to_string(n);
  k.resize(kKeyLength, ' ');
  return k;
}

// Entries come unsorted, with record numbers 1 to n. The fixed seed repeats them in every run.
// Keys may occur twice: among 100,000 draws from 100,000,000 codes about 50 pairs are to be
// expected, told apart by record number.
std::vector<Entry> RandomEntries(uint32_t n) {
  std::mt19937_64 rng(42);
  std::vector<Entry> out;
  out.reserve(n);
  for (uint32_t r = 1; r <= n; ++r) out.push_back({Code(rng() % 100000000), r});
  return out;
}

// Removes the directory with all its files on destruction. The benchmarks declare it before the
// index, so the index is destroyed first, while its file is still there.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "index_bench_XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Takes the entries by value: a caller that still needs its list pays for a copy, a temporary is
// moved. A failure aborts, as there would be nothing to measure.
std::unique_ptr<Index> MustCreate(const std::string& path, std::vector<Entry> entries) {
  Result<std::unique_ptr<Index>> index = Index::Create(path, kSpec, std::move(entries));
  if (!index.ok()) std::abort();
  return std::move(*index);
}

// Sort, write, sync and rename 100k entries (the rebuild from a table,
// minus reading the table).
void BM_BulkBuild(benchmark::State& state) {
  TempDir dir;
  const std::vector<Entry> entries = RandomEntries(kEntries);
  for (auto _ : state) {
    // The copy of the entries and the destruction of the index are inside the timed loop, so both
    // are part of the figure. Each round creates the file under the same name again.
    auto index = MustCreate(dir.File("B.NTX"), entries);
    benchmark::DoNotOptimize(index->size());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_BulkBuild)->Unit(benchmark::kMillisecond);

// Open: read, check (checksums, order) and load 100k entries; close
// without changes.
void BM_OpenLoad(benchmark::State& state) {
  TempDir dir;
  (void)MustCreate(dir.File("O.NTX"), RandomEntries(kEntries))->Close();
  for (auto _ : state) {
    // The index goes out of scope at the end of each round, so closing it is timed as well.
    Result<std::unique_ptr<Index>> index = Index::Open(dir.File("O.NTX"));
    if (!index.ok()) std::abort();
    benchmark::DoNotOptimize((*index)->size());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_OpenLoad)->Unit(benchmark::kMillisecond);

// 100k seeks of random codes, half of them present.
void BM_RandomSeeks(benchmark::State& state) {
  TempDir dir;
  const std::vector<Entry> entries = RandomEntries(kEntries);
  auto index = MustCreate(dir.File("S.NTX"), entries);
  // The seed differs from the one in RandomEntries; with the same one the codes meant to be absent
  // would repeat keys of the index.
  std::mt19937_64 rng(7);
  std::vector<std::string> probes;
  for (uint32_t i = 0; i < kEntries; ++i) {
    // Odd probes take a key that exists. Even ones are random codes, which hit an existing key
    // only about once in 1000 (100,000 entries among 100,000,000 codes).
    probes.push_back(i % 2 ? entries[rng() % kEntries].key : Code(rng() % 100000000));
  }
  for (auto _ : state) {
    int found = 0;
    // Adding up the results and handing over the sum keeps the compiler from dropping the seeks.
    for (const std::string& p : probes) found += index->Seek(p);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_RandomSeeks)->Unit(benchmark::kMillisecond);

// 10k key changes (erase the old entry, insert the new one) on an open
// index of 100k; the dirty mark is written once, by the first.
void BM_Updates(benchmark::State& state) {
  TempDir dir;
  // Mirrors what the index holds. Every change is made in both, so that the next Erase names an
  // entry that is really there, also in later rounds.
  std::vector<Entry> entries = RandomEntries(kEntries);
  auto index = MustCreate(dir.File("U.NTX"), entries);
  std::mt19937_64 rng(9);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      Entry& e = entries[rng() % kEntries];
      (void)index->Erase(e.key, e.recno);
      // Changed only after Erase, which needs the old key. The record number stays, so the index
      // keeps its 100,000 entries.
      e.key = Code(rng() % 100000000);
      (void)index->Insert(e.key, e.recno);
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Updates)->Unit(benchmark::kMillisecond);

// Writing the changed index back: temporary file, sync, rename.
void BM_Flush(benchmark::State& state) {
  TempDir dir;
  auto index = MustCreate(dir.File("F.NTX"), RandomEntries(kEntries));
  uint32_t recno = kEntries;
  for (auto _ : state) {
    (void)index->Insert(Code(recno), ++recno);
    // The insert before it gives each Flush a change to write, and so the index grows by one entry
    // a round.
    if (!index->Flush().ok()) std::abort();
  }
}
BENCHMARK(BM_Flush)->Unit(benchmark::kMillisecond);

// Walking the whole index in order.
void BM_Walk(benchmark::State& state) {
  TempDir dir;
  auto index = MustCreate(dir.File("W.NTX"), RandomEntries(kEntries));
  for (auto _ : state) {
    // Needs 64 bits: the record numbers 1 to 100,000 add up to 5,000,050,000.
    uint64_t sum = 0;
    for (bool on = index->First(); on; on = index->Next()) sum += index->recno();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond);

// The container choice: 10k random inserts and 10k erases into 100k
// entries of 16 bytes, for several block sizes, against std::set and a
// plain sorted vector.
std::vector<std::string> EntryBytes(uint32_t n, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<std::string> out;
  for (uint32_t r = 1; r <= n; ++r) {
    std::string e = Code(rng() % 100000000);
    // The record number follows the key with its highest byte first, so that comparing bytes gives
    // number order: 258 becomes 0, 0, 1, 2. Entries with equal keys thus sort by record number,
    // and no two are the same.
    for (int s = 24; s >= 0; s -= 8) e.push_back(static_cast<char>((r >> s) & 0xFF));
    out.push_back(std::move(e));
  }
  return out;
}

void BM_BlocksInsertErase(benchmark::State& state) {
  std::vector<std::string> base = EntryBytes(kEntries, 1);
  // Sorted before joining, because LowerBound can only search a list in order. The joined text is
  // 100,000 x 16 = 1,600,000 bytes, with nothing between the entries.
  std::sort(base.begin(), base.end());
  std::string flat;
  for (const std::string& e : base) flat += e;
  const std::vector<std::string> extra = EntryBytes(10000, 2);
  for (auto _ : state) {
    // Each round starts again from the same 100,000 entries; filling the list is kept out of the
    // time.
    state.PauseTiming();
    SortedEntries list(kKeyLength + 4, static_cast<size_t>(state.range(0)));
    list.Assign(flat);
    state.ResumeTiming();
    for (const std::string& e : extra) list.Insert(list.LowerBound(e), e);
    // Every seventh entry of the sorted base, the last at 9999 x 7 = 69,993 and so within the
    // 100,000. Each one is in the list, so LowerBound lands on the entry itself.
    for (size_t i = 0; i < extra.size(); ++i) list.Erase(list.LowerBound(base[i * 7]));
    benchmark::DoNotOptimize(list.size());
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_BlocksInsertErase)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Arg(512)
    ->Arg(1024)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);

void BM_BlocksSeek(benchmark::State& state) {
  std::vector<std::string> base = EntryBytes(kEntries, 1);
  std::sort(base.begin(), base.end());
  std::string flat;
  for (const std::string& e : base) flat += e;
  SortedEntries list(kKeyLength + 4, static_cast<size_t>(state.range(0)));
  list.Assign(flat);
  const std::vector<std::string> probes = EntryBytes(kEntries, 3);
  for (auto _ : state) {
    size_t hits = 0;
    for (const std::string& p : probes) {
      // Searches with the 12 key bytes alone, which sort before any entry that starts with them. A
      // hit means only that some entry is not below the key, so almost every probe counts, present
      // or not.
      hits += list.LowerBound(std::string_view(p).substr(0, kKeyLength)) != list.end();
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_BlocksSeek)
    ->Arg(64)
    ->Arg(256)
    ->Arg(512)
    ->Arg(1024)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);

// Baselines keep the entry in place, 16 bytes, no heap string.
using Compact = std::array<char, kKeyLength + 4>;
// The same bytes as EntryBytes gives for the same seed, so the baselines work on the same entries
// as the block list. An entry's 16 characters fill the array exactly, without a terminator.
std::vector<Compact> CompactEntries(uint32_t n, uint64_t seed) {
  std::vector<Compact> out;
  for (const std::string& e : EntryBytes(n, seed)) {
    Compact c;
    std::copy(e.begin(), e.end(), c.begin());
    out.push_back(c);
  }
  return out;
}

void BM_StdSetInsertErase(benchmark::State& state) {
  // Not sorted, as the set orders the entries itself. The erases below therefore come in random
  // key order, while the block list and the vector erase in ascending order.
  std::vector<Compact> base = CompactEntries(kEntries, 1);
  const std::vector<Compact> extra = CompactEntries(10000, 2);
  for (auto _ : state) {
    state.PauseTiming();
    std::set<Compact> set(base.begin(), base.end());
    state.ResumeTiming();
    for (const Compact& e : extra) set.insert(e);
    for (size_t i = 0; i < extra.size(); ++i) set.erase(base[i * 7]);
    benchmark::DoNotOptimize(set.size());
    state.PauseTiming();
    // Emptied while the clock stands still; otherwise freeing some 100,000 nodes would count as
    // part of the inserts and erases.
    set.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_StdSetInsertErase)->Unit(benchmark::kMillisecond);

void BM_StdSetLoad(benchmark::State& state) {
  std::vector<Compact> base = CompactEntries(kEntries, 1);
  std::sort(base.begin(), base.end());
  for (auto _ : state) {
    std::set<Compact> set;
    // The hint at the end makes each insert constant time on average, but only because `base` was
    // sorted first.
    for (const Compact& e : base) set.emplace_hint(set.end(), e);
    benchmark::DoNotOptimize(set.size());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_StdSetLoad)->Unit(benchmark::kMillisecond);

void BM_SortedVectorInsertErase(benchmark::State& state) {
  std::vector<Compact> base = CompactEntries(kEntries, 1);
  std::sort(base.begin(), base.end());
  const std::vector<Compact> extra = CompactEntries(10000, 2);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Compact> v = base;
    state.ResumeTiming();
    // Finding the place is quick; the cost lies in moving everything behind it, on average about
    // half of 1.6 million bytes for each insert.
    for (const Compact& e : extra) v.insert(std::lower_bound(v.begin(), v.end(), e), e);
    for (size_t i = 0; i < extra.size(); ++i) {
      // The entry is known to be in `v`, so lower_bound never returns the end, which must not be
      // passed to erase.
      v.erase(std::lower_bound(v.begin(), v.end(), base[i * 7]));
    }
    benchmark::DoNotOptimize(v.size());
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_SortedVectorInsertErase)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- The inventory

constexpr int kItems = 100000;

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "index_bench: %s\n", what.c_str());
  std::exit(1);
}

void MustOk(const Status& s, const char* what) {
  if (!s.ok()) Die(std::string(what) + ": " + s.ToString());
}

// The generated inventory and its three indexes (name, numeric code, code
// as text), made once for every benchmark below and removed at exit.
struct Inventory {
  std::string dir, table;
  std::vector<workarea::IndexFile> indexes;

  Inventory() {
    dir = bench::MakeScratchDir("index-bench");
    if (dir.empty()) Die("no scratch directory");
    table = dir + "/SL1INV.DBF";
    MustOk(bench::GenerateInventory(table, kItems), "generate");
    indexes = {{dir + "/SL1NAME.NTX", "prod"},
               {dir + "/SL1CODE.NTX", "VAL(plu)"},
               {dir + "/SL1ALPHA.NTX", "plu"}};
    workarea::Settings settings;
    workarea::Area area(workarea::AreaOptions{.settings = &settings});
    MustOk(area.Use(table, indexes), "build the indexes");
    MustOk(area.Close(), "close");
  }
  ~Inventory() { fs::remove_all(dir); }
};

const Inventory& TheInventory() {
  static const Inventory inventory;
  return inventory;
}

// Area::CreateIndex on VAL(plu): every record's key evaluated, sorted,
// written, synced and renamed into place.
void BM_InventoryBuildValPlu(benchmark::State& state) {
  const Inventory& inv = TheInventory();
  workarea::Settings settings;
  workarea::Area area(workarea::AreaOptions{.settings = &settings});
  MustOk(area.Use(inv.table), "use");
  for (auto _ : state) {
    MustOk(area.CreateIndex(inv.dir + "/BUILD.NTX", "VAL(plu)"), "create index");
  }
  MustOk(area.Close(), "close");
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_InventoryBuildValPlu)->Unit(benchmark::kMillisecond);

#ifdef VANTOR_BENCH_SQLITE
// The same rows in SQLite (all fields, numbers as REAL, with its defaults:
// rollback journal, synchronous FULL) and the same index built by
// CREATE INDEX on CAST(plu AS INTEGER), dropped again untimed.
class Sqlite {
 public:
  explicit Sqlite(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) Die("sqlite open");
  }
  ~Sqlite() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      Die("sqlite: " + std::string(err != nullptr ? err : "?"));
    }
  }
  sqlite3* db() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

void FillSqlite(Sqlite* db) {
  const std::vector<table::Field> fields = bench::InventoryFields();
  std::string create = "CREATE TABLE t (", insert = "INSERT INTO t VALUES (";
  for (size_t i = 0; i < fields.size(); ++i) {
    const char* type = fields[i].type == value::Type::kNumeric ? "REAL" : "TEXT";
    create += (i ? ", " : "") + fields[i].name + " " + type;
    insert += i ? ", ?" : "?";
  }
  db->Exec(create + ")");
  db->Exec("BEGIN");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db->db(), (insert + ")").c_str(), -1, &st, nullptr) != SQLITE_OK)
    Die("sqlite prepare");
  for (int i = 0; i < kItems; ++i) {
    const std::vector<value::Value> values = bench::ItemValues(fields, i);
    for (size_t k = 0; k < values.size(); ++k) {
      const value::Value& v = values[k];
      const int at = static_cast<int>(k) + 1;
      if (v.type() == value::Type::kNumeric) {
        sqlite3_bind_double(st, at, v.number().ToDouble());
      } else {
        const std::string text = v.IsText()                       ? v.text()
                                 : v.type() == value::Type::kDate ? v.date().DTOS()
                                 : v.logical()                    ? "T"
                                                                  : "F";
        sqlite3_bind_text(st, at, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
      }
    }
    if (sqlite3_step(st) != SQLITE_DONE) Die("sqlite insert");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  db->Exec("COMMIT");
}

void BM_InventoryBuildValPluSqlite(benchmark::State& state) {
  const Inventory& inv = TheInventory();
  const std::string path = inv.dir + "/inventory.sqlite";
  fs::remove(path);
  Sqlite db(path);
  FillSqlite(&db);
  for (auto _ : state) {
    db.Exec("CREATE INDEX t_code ON t(CAST(plu AS INTEGER))");
    state.PauseTiming();
    db.Exec("DROP INDEX t_code");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_InventoryBuildValPluSqlite)->Unit(benchmark::kMillisecond);
#endif  // VANTOR_BENCH_SQLITE

// Opening the table with its three indexes, each checked against the
// table it was written for; closed again untimed (nothing to write). The
// memory freed is handed back to the system before each opening, so that
// it is new memory, as in a program that has just started (and as in the
// floor below).
void BM_InventoryOpenThreeIndexes(benchmark::State& state) {
  const Inventory& inv = TheInventory();
  workarea::Settings settings;
  workarea::Area area(workarea::AreaOptions{.settings = &settings});
  for (auto _ : state) {
    MustOk(area.Use(inv.table, inv.indexes), "use");
    state.PauseTiming();
    MustOk(area.Close(), "close");
    malloc_trim(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InventoryOpenThreeIndexes)->Unit(benchmark::kMillisecond);

// The floor for the one above: the three index files' bytes read whole,
// as cat reads them (one buffer, used again for every piece: arg 0), or
// into memory of their own, as a program that keeps them must (arg 1).
void BM_InventoryReadThreeIndexFiles(benchmark::State& state) {
  const Inventory& inv = TheInventory();
  const bool keep = state.range(0) == 1;
  std::vector<char> piece(1 << 20);
  for (auto _ : state) {
    size_t total = 0;
    std::vector<std::unique_ptr<char[]>> kept;
    for (const workarea::IndexFile& f : inv.indexes) {
      const int fd = open(f.path.c_str(), O_RDONLY);
      if (fd < 0) Die("cannot open " + f.path);
      const auto size = static_cast<size_t>(fs::file_size(f.path));
      char* to = piece.data();
      if (keep) {
        kept.push_back(std::make_unique_for_overwrite<char[]>(size));
        to = kept.back().get();
      }
      ssize_t n;
      while ((n = read(fd, to, keep ? size - (to - kept.back().get()) : piece.size())) >
             0) {
        total += static_cast<size_t>(n);
        if (keep) to += n;
      }
      close(fd);
      if (n < 0) Die("cannot read " + f.path);
    }
    benchmark::DoNotOptimize(total);
    state.PauseTiming();
    kept.clear();
    malloc_trim(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InventoryReadThreeIndexFiles)
    ->ArgName("own_memory")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor::index

// Supplies main, which reads the library's own options, such as --benchmark_filter, and runs the
// benchmarks registered above.
BENCHMARK_MAIN();
