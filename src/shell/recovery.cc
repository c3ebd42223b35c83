/*
 * Repairs the data directory in a fixed order: file swaps, then scratch files and a cut-off
 * register posting, then the journal. The middle two wait for a start at which no swap has failed,
 * while the journal is looked at either way. The swap and journal steps hand back a
 * RecoveryReport, and the posting adds its line to that of the swaps. RecoverAfterCrash joins
 * these lines into a single message box, so the steps themselves show nothing.
 */
#include "shell/recovery.h"

#include "data/files.h"
#include "platform/table/env.h"
#include "platform/table/file_names.h"
#include "platform/table/file_swap.h"
#include "platform/table/journal.h"
#include "platform/widgets/error_box.h"
#include "platform/workarea/index_tool.h"
#include "stock/posting/register_posting.h"
#include "ui/message.h"
#include "ui/tables.h"

namespace vantor::shell {
namespace {

constexpr int kLineWidth = 60;

table::Env* EnvOf() { return table::Env::Default(); }

std::string Join(const std::string& dir, std::string_view name) {
  return dir + "/" + std::string(name);
}

void AddWrapped(RecoveryReport* r, std::string_view text) {
  for (std::string& line : widgets::WrapWords(text, kLineWidth, 4))
    r->lines.push_back(std::move(line));
}

// Directories are dropped for the message: "/shop/SL1INV.DBF" and "/shop/SL2INV.DBF" give
// "SL1INV.DBF, SL2INV.DBF".
std::string ListOfNames(const std::vector<std::string>& paths) {
  std::string out;
  for (const std::string& p : paths) {
    const std::string name = table::BaseName(p);
    if (out.find(name) != std::string::npos) continue;
    out += (out.empty() ? "" : ", ") + name;
  }
  return out;
}

// Rebuilds the existing kept index files of table `path`; false when one
// could not be rebuilt.
bool RebuildKeptIndexes(const std::string& path, std::string* failure) {
  bool ok = true;
  for (const data::IndexSpec& ix : data::IndexesKeptOn(table::BaseName(path))) {
    const std::string index =
        table::ResolveFileName(EnvOf(), Join(table::DirName(path), ix.file));
    if (!EnvOf()->Exists(index)) continue;  // built when the table is next used
    Status s = workarea::BuildIndexFile(path, index, ix.key, ix.unique);
    if (!s.ok()) {
      // One bad index does not stop the others from being rebuilt; when several fail, `failure`
      // keeps the message of the last.
      ok = false;
      *failure = s.message();
    }
  }
  return ok;
}

}  // namespace

RecoveryReport FinishInterruptedSwaps(const std::string& dir) {
  RecoveryReport report;
  auto names = EnvOf()->ListDir(dir);
  if (!names.ok()) return report;
  for (const std::string& name : *names) {
    if (!table::IsSwapMarker(name)) continue;
    bool finished = false;
    Status s = table::FinishSwap(EnvOf(), Join(dir, name), &finished);
    // The marker is the file's name plus ".swap", five characters, so "SL2INV.DBF.swap" is
    // reported as "SL2INV.DBF".
    const std::string file = name.substr(0, name.size() - 5);
    if (!s.ok()) {
      report.clean = false;
      AddWrapped(&report, file + ": an interrupted rewrite could not be finished (" +
                              s.message() + ")");
    } else if (finished) {
      AddWrapped(&report, file + ": an interrupted rewrite was completed.");
    }
  }
  return report;
}

RecoveryReport RemoveScratchFiles(const std::string& dir) {
  RecoveryReport report;
  auto names = EnvOf()->ListDir(dir);
  if (!names.ok()) return report;
  for (const std::string& name : *names) {
    if (!table::IsScratchFile(name)) continue;
    // A file that cannot be removed is passed over without a line for the user, and the loop goes
    // on with the rest.
    if (!EnvOf()->Remove(Join(dir, name)).ok()) report.clean = false;
  }
  return report;
}

RecoveryReport RecoverJournal(App& app) {
  RecoveryReport report;
  const data::DataDir where = ui::WhereOf(app);
  Result<table::Recovery> r =
      table::Journal::Recover(app.data_dir().string(), where.open_options());
  if (!r.ok()) {
    report.clean = false;
    AddWrapped(&report,
               "An interrupted change could not be looked at: " + r.status().message());
    return report;
  }
  // The journal's messages come without a full stop, so one is added here and to the blocked
  // message below.
  if (!r->message.empty()) AddWrapped(&report, r->message + ".");
  // Shared by all the tables: a failure in one of them replaces the "were rebuilt" line for the
  // whole list.
  std::string failure;
  for (const std::string& t : r->tables) {
    if (!RebuildKeptIndexes(t, &failure)) report.clean = false;
  }
  if (!failure.empty()) {
    AddWrapped(&report, "An index of " + ListOfNames(r->tables) +
                            " could not be rebuilt: " + failure);
  } else if (!r->tables.empty()) {
    AddWrapped(&report, "The indexes of " + ListOfNames(r->tables) + " were rebuilt.");
  }
  // A blocked change can come along with a completed one, so this is tested after the index lines
  // and not instead of them.
  if (!r->blocked_message.empty()) {
    report.clean = false;
    AddWrapped(&report, r->blocked_message + ".");
    AddWrapped(&report, "Changes made together to " + ListOfNames(r->blocked_tables) +
                            " wait until VANTOR can finish it at a later start.");
  }
  return report;
}

void RecoverAfterCrash(App& app) {
  const std::string dir = app.data_dir().string();
  RecoveryReport swaps = FinishInterruptedSwaps(dir);
  // A swap left unfinished still needs its new files: keep every scratch
  // file until it is done.
  if (swaps.clean) {
    (void)RemoveScratchFiles(dir);
    // A register file posted by a run that was stopped before its stamp.
    std::string posted;
    if (Status s = stock::FinishInterruptedPosting(dir, &posted); !s.ok()) {
      swaps.clean = false;
      AddWrapped(&swaps,
                 "A register file's posting could not be finished (" + s.message() + ")");
    } else if (!posted.empty()) {
      AddWrapped(&swaps, posted);
    }
  }
  RecoveryReport journal = RecoverJournal(app);
  std::vector<std::string> lines = swaps.lines;
  // The blank line parts the two groups, and is added just when both have something to say.
  if (!lines.empty() && !journal.lines.empty()) lines.push_back(" ");
  lines.insert(lines.end(), journal.lines.begin(), journal.lines.end());
  // The box takes at most nine lines and the end is cut: four swap lines, the blank and six
  // journal lines make eleven, so the last two journal lines are dropped.
  if (lines.size() > 9) lines.resize(9);
  if (!lines.empty()) ui::MSG(app, lines);
}

}  // namespace vantor::shell
