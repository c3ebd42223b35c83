// Inventory tables side by side with SQLite: the same generated inventory
// (the 133 fields of an item record, product notes on some items) stored
// by our DBF tables with their three inventory indexes, and by SQLite in
// one table with the same three orders as indexes.
//
//   table_bench [--items N] [--dir DIR]
//
// Each engine runs in a child process of its own, so that its peak memory
// (ru_maxrss) is its own. SQLite runs with its defaults (rollback journal,
// synchronous FULL) and a 64 MB page cache, so its indexes stay in memory
// as ours do; numbers are REAL columns, the numeric code order a REAL
// column PLUVAL holding VAL(PLU). Every change phase ends with one commit
// (one transaction in SQLite); SQLite's seeks run in one read transaction.
// Not run by the tests.
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "inventory_gen.h"
#include "platform/table/table.h"
#include "platform/value/decimal.h"
#include "platform/workarea/area.h"

namespace {

using vantor::Status;
using vantor::table::Field;
using vantor::value::Date;
using vantor::value::Decimal;
using vantor::value::Type;
using vantor::value::Value;
namespace wa = vantor::workarea;
using vantor::bench::Code;
using vantor::bench::InventoryFields;
using vantor::bench::ItemValues;

// main's row labels spell both counts out as text, so a new value here needs the same change
// there.
constexpr int kSeeks = 100000;
constexpr int kReplaces = 10000;

// ---------------------------------------------------------------- Timing

struct Figures {
  // The times are wall-clock seconds as returned by Seconds.
  double append = 0, build = 0, seeks = 0, scan = 0, replaces = 0, file_read = 0;
  // Millions of bytes, not units of 1024 * 1024.
  double file_mb = 0;
  long seek_hits = 0;
  // A fixed array rather than a std::string, because InChild sends the whole struct through a pipe
  // as raw bytes; a pointer made in the child would mean nothing in the parent.
  char scan_total[48] = {};
  // Filled in by the parent from wait4, over the zero the child sent.
  long max_rss_kb = 0;
  // Set as the last step of a run, so a struct that was never completed reads as failed.
  int ok = 0;
};

// The clock is monotonic, so a change of the system time during a run does not distort the figure.
// Time spent waiting for the disk counts too.
double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Leaves with _exit because it also runs in forked children: exit would flush the child's copy of
// main's buffered stdout and print the heading twice. Status 1 is what InChild takes for a failed
// run.
[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "table_bench: %s\n", what.c_str());
  _exit(1);
}

void Check(const Status& s, const char* what) {
  if (!s.ok()) Die(std::string(what) + ": " + s.ToString());
}

// The same seed gives the same list, which is how both engines get identical work: seed 1 for the
// seeks, seed 2 for the replaces. An item may come up more than once. `items` is the divisor, so
// it must be above zero.
std::vector<int> RandomItems(int items, int n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<int> out(static_cast<size_t>(n));
  for (int& i : out) i = static_cast<int>(rng() % static_cast<uint32_t>(items));
  return out;
}

// Reads the whole file in 1 MB pieces, as cat would.
double ReadFileSeconds(const std::string& path, double* mb) {
  std::vector<char> buf(1 << 20);
  size_t total = 0;
  // The buffer is allocated before the clock starts; opening and closing the file are inside it.
  const double s = Seconds([&] {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) Die("cannot open " + path);
    ssize_t n;
    while ((n = read(fd, buf.data(), buf.size())) > 0) total += static_cast<size_t>(n);
    close(fd);
  });
  *mb = static_cast<double>(total) / 1e6;
  return s;
}

// ---------------------------------------------------------------- Ours

Figures RunOurs(const std::string& dir, int items) {
  Figures fig;
  const std::vector<Field> fields = InventoryFields();
  const std::string path = dir + "/SL1INV.DBF";
  Check(vantor::table::Table::Create(path, fields), "create");
  wa::Settings settings;
  wa::Area area(wa::AreaOptions{.settings = &settings});
  Check(area.Use(path), "use");
  const int onhand = area.table().FieldIndex("ONHAND");
  // Making the values is inside the clock here and in RunSqlite alike, so both append figures
  // carry the same generation cost.
  fig.append = Seconds([&] {
    for (int i = 0; i < items; ++i) {
      Check(area.AppendBlank(), "append");
      const std::vector<Value> values = ItemValues(fields, i);
      for (size_t k = 0; k < values.size(); ++k) {
        // Empty text is skipped, which leaves the field as AppendBlank made it.
        if (values[k].IsText() && values[k].text().empty()) continue;
        Check(area.Put(static_cast<int>(k), values[k]), "put");
      }
    }
    Check(area.Commit(), "commit");
  });

  // The plu index has to stay first: the seeks below follow SetIndexes directly, with no SetOrder
  // between, and look up item codes.
  const std::vector<wa::IndexFile> indexes = {{dir + "/SL1ALPHA", "plu"},
                                              {dir + "/SL1NAME", "prod"},
                                              {dir + "/SL1CODE", "VAL(plu)"}};
  fig.build = Seconds([&] {
    for (const wa::IndexFile& ix : indexes)
      Check(area.CreateIndex(ix.path, ix.key), "index");
    Check(area.SetIndexes(indexes), "set indexes");
  });

  const std::vector<int> probes = RandomItems(items, kSeeks, 1);
  fig.seeks = Seconds([&] {
    for (int i : probes) {
      std::string code = Code(i);
      // Brings the key to exactly 12 characters, so a code of 5 gains 7 blanks. RunSqlite binds
      // the code as it is.
      code.resize(12, ' ');
      auto found = area.Seek(Value::Char(code));
      if (!found.ok()) Die(found.status().ToString());
      // A miss is not an error in this phase. It only lowers seek_hits, which main prints beside
      // SQLite's count.
      if (!*found) continue;
      ++fig.seek_hits;
      // Reading two fields makes each hit fetch from the record and not just from the index,
      // matching the two columns SQLite selects.
      auto prod = area.Get(0);
      auto qty = area.Get(onhand);
      if (!prod.ok() || !qty.ok()) Die("read");
    }
  });

  // Order 0 is the xBase way to work without a controlling index, so the sum runs in record order.
  // Order 1 must be set again before the replaces, which seek by code.
  Check(area.SetOrder(0), "order");
  Decimal total;
  fig.scan = Seconds([&] {
    auto sum = area.Sum("onhand");
    if (!sum.ok()) Die(sum.status().ToString());
    total = *sum;
  });
  std::snprintf(fig.scan_total, sizeof fig.scan_total, "%s", total.ToString().c_str());

  Check(area.SetOrder(1), "order");
  // An item drawn twice is raised by 1 twice. scan_total was taken earlier, so these changes do
  // not show in the printed total.
  const std::vector<int> changes = RandomItems(items, kReplaces, 2);
  fig.replaces = Seconds([&] {
    for (int i : changes) {
      std::string code = Code(i);
      code.resize(12, ' ');
      auto found = area.Seek(Value::Char(code));
      // Unlike in the seek phase a miss ends the run, since there would be no record to change.
      if (!found.ok() || !*found) Die("replace: code not found");
      auto qty = area.Get(onhand);
      if (!qty.ok()) Die("read");
      // ONHAND is in none of the three index keys, so the indexes are open during the change but
      // no key moves.
      Check(area.Put(onhand, Value::Number(qty->number() + 1)), "replace");
    }
    Check(area.Commit(), "commit");
  });
  Check(area.Close(), "close");
  // Read after Close, so that the file is complete. The size covers the .DBF alone, while SQLite's
  // single file also holds its indexes and notes.
  fig.file_read = ReadFileSeconds(path, &fig.file_mb);
  fig.ok = 1;
  return fig;
}

// ---------------------------------------------------------------- SQLite

class Db {
 public:
  explicit Db(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) Die("sqlite open");
    // A negative cache_size counts KiB: 65536 KiB is 64 MB.
    Exec("PRAGMA cache_size=-65536");
  }
  // sqlite3_close refuses while a statement is still open, so whatever Prepare returned must be
  // finalized before this runs.
  ~Db() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      // The message in err is not freed, because Die ends the process.
      Die("sqlite: " + std::string(err ? err : "?") + " in " + sql.substr(0, 60));
    }
  }
  // The caller owns the statement and must finalize it.
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      Die("sqlite prepare: " + std::string(sqlite3_errmsg(db_)));
    }
    return st;
  }

 private:
  sqlite3* db_ = nullptr;
};

// `want` is the one result accepted: SQLITE_DONE for an insert or update, SQLITE_ROW for a query
// that must yield a row.
void Step(sqlite3_stmt* st, int want) {
  if (sqlite3_step(st) != want) Die("sqlite step");
}

// `at` counts from 1, as SQLite's parameters do, while field positions count from 0.
void BindValue(sqlite3_stmt* st, int at, const Value& v) {
  switch (v.type()) {
    case Type::kChar:
    case Type::kMemo:
      sqlite3_bind_text(st, at, v.text().data(), static_cast<int>(v.text().size()),
                        SQLITE_TRANSIENT);
      break;
    case Type::kNumeric:
      sqlite3_bind_double(st, at, v.number().ToDouble());
      break;
    case Type::kDate:
      // DTOS gives the 8 characters of YYYYMMDD in a temporary string that is gone after this
      // statement, so SQLite must take its own copy (SQLITE_TRANSIENT).
      sqlite3_bind_text(st, at, v.date().DTOS().c_str(), 8, SQLITE_TRANSIENT);
      break;
    case Type::kLogical:
      sqlite3_bind_int(st, at, v.logical() ? 1 : 0);
      break;
  }
}

Figures RunSqlite(const std::string& dir, int items) {
  Figures fig;
  const std::vector<Field> fields = InventoryFields();
  const std::string path = dir + "/inventory.sqlite";
  // A database left in a directory given with --dir would make CREATE TABLE fail. Removing a file
  // that is not there is no error.
  std::filesystem::remove(path);
  Db db(path);
  std::string create = "CREATE TABLE inv (";
  std::string insert = "INSERT INTO inv VALUES (";
  // Adds one column and one placeholder for each field. The trailing comma is continued by PLUVAL
  // after the loop, so 133 fields give 134 parameters.
  for (const Field& f : fields) {
    const char* type = f.type == Type::kNumeric   ? "REAL"
                       : f.type == Type::kLogical ? "INTEGER"
                                                  : "TEXT";
    create += f.name + " " + type + ", ";
    insert += "?, ";
  }
  create += "PLUVAL REAL)";
  insert += "?)";
  db.Exec(create);
  fig.append = Seconds([&] {
    db.Exec("BEGIN");
    sqlite3_stmt* st = db.Prepare(insert);
    for (int i = 0; i < items; ++i) {
      const std::vector<Value> values = ItemValues(fields, i);
      for (size_t k = 0; k < values.size(); ++k)
        BindValue(st, static_cast<int>(k) + 1, values[k]);
      // PLUVAL takes the parameter after the last field, number 134 for 133 fields. Index 1 must
      // be PLU, so this depends on the order of InventoryFields.
      sqlite3_bind_double(st, static_cast<int>(values.size()) + 1,
                          vantor::value::VAL(values[1].text()).ToDouble());
      Step(st, SQLITE_DONE);
      // A stepped statement must be reset before it can run again. The old bindings survive the
      // reset, but the next item binds every parameter anew.
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    db.Exec("COMMIT");
  });
  // There is no BEGIN here, so each CREATE INDEX commits by itself.
  fig.build = Seconds([&] {
    db.Exec("CREATE INDEX inv_plu ON inv(PLU)");
    db.Exec("CREATE INDEX inv_prod ON inv(PROD)");
    db.Exec("CREATE INDEX inv_pluval ON inv(PLUVAL)");
  });

  const std::vector<int> probes = RandomItems(items, kSeeks, 1);
  fig.seeks = Seconds([&] {
    db.Exec("BEGIN");  // one read transaction: no lock taken per statement
    sqlite3_stmt* st = db.Prepare("SELECT PROD, ONHAND FROM inv WHERE PLU = ?");
    for (int i : probes) {
      const std::string code = Code(i);
      sqlite3_bind_text(st, 1, code.data(), static_cast<int>(code.size()),
                        SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) {
        ++fig.seek_hits;
        if (sqlite3_column_text(st, 0) == nullptr) Die("read");
        (void)sqlite3_column_double(st, 1);
      }
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    db.Exec("COMMIT");
  });

  fig.scan = Seconds([&] {
    sqlite3_stmt* st = db.Prepare("SELECT SUM(ONHAND) FROM inv");
    Step(st, SQLITE_ROW);
    // The value belongs to the current row and has to be read before the statement is finalized.
    std::snprintf(fig.scan_total, sizeof fig.scan_total, "%.2f",
                  sqlite3_column_double(st, 0));
    sqlite3_finalize(st);
  });

  const std::vector<int> changes = RandomItems(items, kReplaces, 2);
  fig.replaces = Seconds([&] {
    db.Exec("BEGIN");
    sqlite3_stmt* st = db.Prepare("UPDATE inv SET ONHAND = ONHAND + 1 WHERE PLU = ?");
    for (int i : changes) {
      const std::string code = Code(i);
      sqlite3_bind_text(st, 1, code.data(), static_cast<int>(code.size()),
                        SQLITE_TRANSIENT);
      // An UPDATE that matches no row also ends in SQLITE_DONE, so this does not tell whether the
      // code was found.
      Step(st, SQLITE_DONE);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    db.Exec("COMMIT");
  });
  // The connection is still open, but the COMMIT above has already put the changes into the
  // database file.
  fig.file_read = ReadFileSeconds(path, &fig.file_mb);
  fig.ok = 1;
  return fig;
}

// ---------------------------------------------------------------- Driver

Figures InChild(const std::function<Figures()>& run) {
  int fds[2];
  // The pipe carries one Figures from child to parent. The struct is well below the 512 bytes
  // POSIX promises to write to a pipe in one piece, so a single write and a single read are
  // enough.
  if (pipe(fds) != 0) Die("pipe");
  const pid_t pid = fork();
  if (pid < 0) Die("fork");
  if (pid == 0) {
    close(fds[0]);
    const Figures fig = run();
    if (write(fds[1], &fig, sizeof fig) != static_cast<ssize_t>(sizeof fig)) _exit(1);
    // _exit keeps the child from flushing stdout text it inherited from the parent. The run's own
    // objects were already destroyed when run() returned.
    _exit(0);
  }
  // The parent must drop its write end before reading. Otherwise a child that died without writing
  // would leave the read waiting for an end of file that never comes.
  close(fds[1]);
  Figures fig;
  if (read(fds[0], &fig, sizeof fig) != static_cast<ssize_t>(sizeof fig)) fig.ok = 0;
  close(fds[0]);
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child, so the second engine's peak is not mixed with the
  // first one's. Linux gives ru_maxrss in kilobytes.
  wait4(pid, &status, 0, &usage);
  fig.max_rss_kb = usage.ru_maxrss;
  // Complete figures do not count if the child was killed by a signal or left with an error.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fig.ok = 0;
  return fig;
}

// The ratio is ours over theirs, so 2 s against 4 s prints 0.50 and less than 1 means ours took
// less. A zero on their side prints 0.00 instead of dividing.
void Row(const char* what, double ours, double theirs, const char* unit) {
  std::printf("%-34s %10.3f %10.3f %8.2f  %s\n", what, ours, theirs,
              theirs > 0 ? ours / theirs : 0.0, unit);
}

}  // namespace

int main(int argc, char** argv) {
  int items = 100000;
  std::string dir;
  // Arguments are taken in pairs of option and value. An unknown pair is passed over, and so is a
  // last option without a value.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--items") == 0) items = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--dir") == 0) dir = argv[i + 1];
  }
  bool own_dir = dir.empty();
  if (own_dir) {
    std::string tmpl = "/tmp/vantor-table-bench-XXXXXX";
    // mkdtemp replaces the X's inside tmpl itself, so tmpl holds the real name afterwards.
    if (mkdtemp(tmpl.data()) == nullptr) Die("mkdtemp");
    dir = tmpl;
  }
  std::printf("inventory of %d items (133 fields, notes on one in ten) in %s\n\n", items,
              dir.c_str());
  // InChild waits for its child, so the engines run one after the other and do not compete for the
  // disk or the processor.
  const Figures ours = InChild([&] { return RunOurs(dir, items); });
  const Figures lite = InChild([&] { return RunSqlite(dir, items); });
  if (!ours.ok || !lite.ok) {
    std::fprintf(stderr, "table_bench: a run failed\n");
    return 1;
  }
  std::printf("%-34s %10s %10s %8s\n", "figure", "VANTOR", "SQLite", "ratio");
  Row("append all records", ours.append, lite.append, "s");
  Row("build 3 indexes", ours.build, lite.build, "s");
  Row("100000 exact seeks + record read", ours.seeks, lite.seeks, "s");
  Row("full scan summing ONHAND", ours.scan, lite.scan, "s");
  Row("10000 replaces of ONHAND, 3 indexes", ours.replaces, lite.replaces, "s");
  Row("peak memory", static_cast<double>(ours.max_rss_kb) / 1024.0,
      static_cast<double>(lite.max_rss_kb) / 1024.0, "MB");
  Row("file size", ours.file_mb, lite.file_mb, "MB");
  Row("reading the file's bytes", ours.file_read, lite.file_read, "s");
  std::printf("\nfull scan / reading the .DBF bytes: %.2f (goal: within 3)\n",
              ours.scan / ours.file_read);
  std::printf("seeks found: %ld / %ld;  ONHAND total: %s / %s\n", ours.seek_hits,
              lite.seek_hits, ours.scan_total, lite.scan_total);
  // Only a directory made here is deleted; one given with --dir keeps its files.
  if (own_dir) std::filesystem::remove_all(dir);
  return 0;
}
