/*
 * Applies changes to several tables and files as one unit, by writing an intent file before the
 * steps it describes. Apply collects held records and file changes into steps that carry what
 * redoing and undoing them takes, makes the intent durable, writes the steps, syncs the results
 * and then empties the intent. If a step fails, Undo goes back through the steps in reverse. After
 * a crash Recover visits the intent files, and RecoverOne completes or takes back each unit as a
 * whole. The intent must be durable before the first step is written and must outlast the sync of
 * the last.
 */
#include "platform/table/journal.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <thread>

#include "platform/base/coding.h"
#include "platform/base/crc32.h"

namespace vantor::table {
namespace {

constexpr char kMagic[] = "VJNL";
// Encode writes this version; Decode also takes version 1, whose steps have no kind byte and are
// all record steps.
constexpr uint32_t kFormatVersion = 2;
constexpr size_t kPreamble = 16;  // magic, version, payload length, CRC

// A four-byte length goes before the bytes, so "abc" takes seven bytes and an empty string four.
void PutBytes(std::string* dst, std::string_view s) {
  PutFixed32(dst, static_cast<uint32_t>(s.size()));
  dst->append(s);
}

bool GetBytes(std::span<const std::byte>* src, std::string* out) {
  if (src->size() < 4) return false;
  const uint32_t n = DecodeFixed32(src->data());
  // Comparing n with what is left after the length field avoids adding to n, which could wrap for
  // a damaged length. On failure *src stays where it was.
  if (src->size() - 4 < n) return false;
  out->assign(reinterpret_cast<const char*>(src->data() + 4), n);
  *src = src->subspan(4 + n);
  return true;
}

bool GetFixed64(std::span<const std::byte>* src, uint64_t* v) {
  if (src->size() < 8) return false;
  *v = DecodeFixed64(src->data());
  *src = src->subspan(8);
  return true;
}

std::string JournalPath(const std::string& dir,
                        std::string_view name = kJournalFileName) {
  return dir + "/" + std::string(name);
}

// Names for n from 0 to 99: 0 gives the plain journal name, 7 gives "VANTOR.J07". IsIntentName
// must accept whatever this returns, or recovery would pass the file by.
std::string IntentName(int n) {
  if (n == 0) return kJournalFileName;
  return std::string("VANTOR.J") + static_cast<char>('0' + n / 10) +
         static_cast<char>('0' + n % 10);
}

// The intent files in `dir`, in name order.
Result<std::vector<std::string>> IntentFiles(Env* env, const std::string& dir) {
  auto names = env->ListDir(dir);
  if (!names.ok()) return names.status();
  std::vector<std::string> found;
  for (const std::string& n : *names) {
    if (IsIntentName(n)) found.push_back(n);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The CRC covers the payload only: the description, the number of steps and the steps. The payload
// is built first because the preamble states its length and checksum.
std::string Encode(std::string_view description, const std::vector<JournalStep>& steps) {
  std::string payload;
  PutBytes(&payload, description);
  PutFixed32(&payload, static_cast<uint32_t>(steps.size()));
  for (const JournalStep& s : steps) s.EncodeTo(&payload, kFormatVersion);
  std::string out(kMagic, 4);
  PutFixed32(&out, kFormatVersion);
  PutFixed32(&out, static_cast<uint32_t>(payload.size()));
  PutFixed32(&out, Crc32(payload));
  return out + payload;
}

// False when the bytes are not a whole intent (never completely written,
// or emptied once its unit was done).
bool Decode(std::string_view bytes, std::string* description,
            std::vector<JournalStep>* steps) {
  // An emptied intent file ends here, being shorter than the preamble.
  if (bytes.size() < kPreamble || bytes.substr(0, 4) != std::string_view(kMagic, 4))
    return false;
  auto head = AsBytes(bytes);
  const uint32_t version = DecodeFixed32(head.data() + 4);
  const uint32_t length = DecodeFixed32(head.data() + 8);
  // Bytes beyond the stated length are ignored; fewer mean the write was cut short.
  if (version < 1 || version > kFormatVersion || bytes.size() - kPreamble < length) {
    return false;
  }
  const std::string_view payload = bytes.substr(kPreamble, length);
  // The checksum catches an intent written in place whose length arrived on disk but whose payload
  // did not.
  if (Crc32(payload) != DecodeFixed32(head.data() + 12)) return false;
  auto src = AsBytes(payload);
  if (!GetBytes(&src, description) || src.size() < 4) return false;
  const uint32_t n = DecodeFixed32(src.data());
  src = src.subspan(4);
  for (uint32_t i = 0; i < n; ++i) {
    JournalStep s;
    if (!s.DecodeFrom(&src, version).ok()) return false;
    steps->push_back(std::move(s));
  }
  return true;
}

// Whether every record step can be written forward into its table as it
// is now (tables[i] is the table of step i, null for a file step or a
// table that could not be opened).
bool CanRollForward(const std::vector<JournalStep>& steps,
                    const std::vector<Table*>& tables) {
  // One step that does not fit makes the answer false for the whole unit, so a unit is not
  // completed in part. File steps do not count here, since RedoFile needs no matching layout.
  for (size_t i = 0; i < steps.size(); ++i) {
    const JournalStep& s = steps[i];
    if (s.is_file()) continue;
    const Table* t = tables[i];
    if (t == nullptr || static_cast<size_t>(t->record_length()) != s.after.size() ||
        s.recno < 1) {
      return false;
    }
    // A record that was there must still be; an appended one follows the
    // records the table had (some of the appended ones may be there).
    if (s.before.empty() ? (t->RecCount() < s.old_count || s.recno <= s.old_count)
                         : s.recno > t->RecCount()) {
      return false;
    }
  }
  return true;
}

Result<uint64_t> FileSize(Env* env, const std::string& path) {
  auto f = env->Open(path, OpenMode::kRead);
  if (!f.ok()) return f.status();
  return (*f)->Size();
}

// Writes a file step forward: an append from the size the file had
// before (cutting off what an interrupted write left), a replacement
// whole. The file is synced, or handed to *unsynced for the caller to sync.
Status RedoFile(Env* env, const JournalStep& s,
                std::unique_ptr<File>* unsynced = nullptr) {
  // Either syncs at once, as recovery wants, or keeps the file open so that Apply can sync it
  // along with the tables.
  auto done = [unsynced](std::unique_ptr<File> f) {
    if (unsynced == nullptr) return f->Sync();
    *unsynced = std::move(f);
    return Status::Ok();
  };
  if (s.kind == JournalStep::Kind::kReplace) {
    auto f = env->Open(s.table_path, OpenMode::kCreate);
    if (!f.ok()) return f.status();
    VANTOR_RETURN_IF_ERROR((*f)->WriteAt(0, s.after));
    return done(std::move(*f));
  }
  const bool exists = env->Exists(s.table_path);
  auto f = env->Open(s.table_path, exists ? OpenMode::kReadWrite : OpenMode::kCreate);
  if (!f.ok()) return f.status();
  auto size = (*f)->Size();
  if (!size.ok()) return size.status();
  // A file shorter than it was (emptied by hand) takes the text at its end.
  uint64_t at = *size;
  // With old_count 100, 20 new bytes and a file left at 113, the file is cut to 100 and ends at
  // 120. Doing it again gives the same 120 bytes, so an append is not doubled when recovery
  // repeats it.
  if (*size >= static_cast<uint64_t>(s.old_count)) {
    at = static_cast<uint64_t>(s.old_count);
    if (*size > at) VANTOR_RETURN_IF_ERROR((*f)->Truncate(at));
  }
  VANTOR_RETURN_IF_ERROR((*f)->WriteAt(at, s.after));
  return done(std::move(*f));
}

// Syncs the files at once, each on a thread of its own: a journalling file
// system commits syncs that arrive together in one go, so the unit waits
// about as long as for one sync. The first error, if any.
Status SyncTogether(const std::vector<File*>& files) {
  if (files.size() == 1) return files.front()->Sync();
  std::vector<Status> results(files.size());
  std::vector<std::thread> threads;
  threads.reserve(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    // Each thread writes only its own slot of results, and the slots are read after all threads
    // have been joined, so no lock is needed.
    threads.emplace_back([&results, &files, i] { results[i] = files[i]->Sync(); });
  }
  for (std::thread& t : threads) t.join();
  for (const Status& s : results) {
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

// Puts a file step back as it was before.
Status UndoFile(Env* env, const JournalStep& s) {
  if (!env->Exists(s.table_path)) return Status::Ok();
  // For a replacement, recno is a flag: 0 means there was no file before, so undoing removes it. A
  // file that existed but was empty has recno 1 and is kept, emptied.
  if (s.kind == JournalStep::Kind::kReplace && s.recno == 0)
    return env->Remove(s.table_path);
  auto f = env->Open(s.table_path, OpenMode::kReadWrite);
  if (!f.ok()) return f.status();
  if (s.kind == JournalStep::Kind::kReplace) {
    // Cut to nothing first, since the old contents may be shorter than what is there now.
    VANTOR_RETURN_IF_ERROR((*f)->Truncate(0));
    VANTOR_RETURN_IF_ERROR((*f)->WriteAt(0, s.before));
  } else {
    auto size = (*f)->Size();
    if (!size.ok()) return size.status();
    // Nothing to cut when the append never reached the file.
    if (*size > static_cast<uint64_t>(s.old_count))
      VANTOR_RETURN_IF_ERROR((*f)->Truncate(static_cast<uint64_t>(s.old_count)));
  }
  return (*f)->Sync();
}

// Whether the intent file at `path` is empty: a done unit's, free for the
// next one.
bool IsEmptied(Env* env, const std::string& path) {
  // A file whose size cannot be read counts as not emptied, so Apply leaves its name alone.
  auto size = FileSize(env, path);
  return size.ok() && *size == 0;
}

}  // namespace

bool IsIntentName(std::string_view name) {
  if (name == kJournalFileName) return true;
  // "VANTOR.J00" is refused because number 0 goes by the plain journal name. The length test comes
  // first and makes the reads of name[8] and name[9] valid.
  return name.size() == 10 && name.starts_with("VANTOR.J") && name != "VANTOR.J00" &&
         std::isdigit(static_cast<unsigned char>(name[8])) &&
         std::isdigit(static_cast<unsigned char>(name[9]));
}

// DecodeFrom reads the fields in this same order; a change to either needs the other changed and a
// new format version.
void JournalStep::EncodeTo(std::string* dst, uint32_t version) const {
  if (version >= 2) dst->push_back(static_cast<char>(kind));
  PutBytes(dst, table_path);
  PutFixed64(dst, static_cast<uint64_t>(recno));
  PutFixed64(dst, static_cast<uint64_t>(old_count));
  PutBytes(dst, before);
  PutBytes(dst, after);
}

Status JournalStep::DecodeFrom(std::span<const std::byte>* src, uint32_t version) {
  kind = Kind::kRecord;
  if (version >= 2) {
    if (src->empty()) return Status::Corruption("journal step is cut short");
    const auto k = static_cast<uint8_t>(src->front());
    // Kinds are checked against the highest known one before the cast, so an unknown value makes
    // the whole intent undecodable.
    if (k > static_cast<uint8_t>(Kind::kReplace))
      return Status::Corruption("journal step of an unknown kind");
    kind = static_cast<Kind>(k);
    *src = src->subspan(1);
  }
  uint64_t r = 0, c = 0;
  if (!GetBytes(src, &table_path) || !GetFixed64(src, &r) || !GetFixed64(src, &c) ||
      !GetBytes(src, &before) || !GetBytes(src, &after)) {
    return Status::Corruption("journal step is cut short");
  }
  recno = static_cast<int64_t>(r);
  old_count = static_cast<int64_t>(c);
  return Status::Ok();
}

// Order matters throughout: pending intents are checked, steps gathered, the intent synced, the
// steps written, the files synced and the intent emptied.
Status Journal::Apply(const std::string& dir, std::string_view description,
                      const std::vector<Table*>& all_tables,
                      const std::vector<FileChange>& files, const StepHook& after_step) {
  Env* env = all_tables.empty() ? Env::Default() : all_tables.front()->env();
  auto drop_all = [&all_tables] {
    for (Table* t : all_tables) {
      t->DiscardChanges();
      t->DropHeld();
    }
  };
  auto names = IntentFiles(env, dir);
  if (!names.ok()) return names.status();
  // Intent files emptied by finished units are free to take.
  std::vector<std::string> held;
  // What is not empty may still be needed by recovery and must not be overwritten.
  for (const std::string& n : *names) {
    if (!IsEmptied(env, JournalPath(dir, n))) held.push_back(n);
  }
  VANTOR_RETURN_IF_ERROR(CheckNotHeld(env, dir, held, all_tables));
  std::string path;
  // Takes the first name not held: with only the plain journal name held, the unit goes to
  // "VANTOR.J01".
  for (int n = 0; n < 100 && path.empty(); ++n) {
    if (std::find(held.begin(), held.end(), IntentName(n)) == held.end())
      path = JournalPath(dir, IntentName(n));
  }
  if (path.empty()) {
    return Status::InvalidArgument("too many interrupted changes in " + dir +
                                   " wait to be finished");
  }
  std::vector<Table*> tables;  // of each step; null for a file
  std::vector<Table*> written;
  std::vector<JournalStep> steps;
  for (Table* t : all_tables) {
    if (!t->Changed() && t->held_.empty()) continue;
    VANTOR_RETURN_IF_ERROR(t->CheckWritable());
    // Appends from before the unit go to the file first, so that they count among the old records.
    // The flush below then leaves the current record in held_, where the loop over the images
    // finds it.
    if (!t->holding_) {
      VANTOR_RETURN_IF_ERROR(t->FlushAppends());
      t->holding_ = true;
    }
    if (Status s = t->FlushRecord(); !s.ok()) {
      drop_all();
      return s;
    }
    // Memo text is no step of the intent, so it has to be on disk before an intent that could
    // bring back records pointing to it.
    if (t->memo_ && t->memo_unsynced_) {
      VANTOR_RETURN_IF_ERROR(t->memo_->Sync());
      t->memo_unsynced_ = false;
    }
    // Recovery may run from another working directory, and CheckNotHeld compares these paths as
    // text.
    const std::string table_path = std::filesystem::absolute(t->path()).string();
    for (const auto& [recno, record] : t->held_) {
      JournalStep s;
      s.table_path = table_path;
      s.recno = recno;
      // The same count goes into each of the table's steps; taking back an append cuts the table
      // to it.
      s.old_count = t->header_.header.record_count;
      s.before = record.before;
      s.after = record.after;
      steps.push_back(std::move(s));
      tables.push_back(t);
    }
    written.push_back(t);
  }
  for (const FileChange& f : files) {
    JournalStep s;
    // The cast relies on both Kind enums giving the same value to the same kind of change.
    s.kind = static_cast<JournalStep::Kind>(f.kind);
    s.table_path = std::filesystem::absolute(f.path).string();
    s.after = f.bytes;
    if (env->Exists(s.table_path)) {
      // An append needs only the old size to be undone, while a replacement needs the whole old
      // contents.
      if (f.kind == FileChange::Kind::kAppend) {
        auto size = FileSize(env, s.table_path);
        if (!size.ok()) return size.status();
        s.old_count = static_cast<int64_t>(*size);
      } else {
        auto before = ReadWholeFile(env, s.table_path);
        if (!before.ok()) return before.status();
        s.before = *std::move(before);
        // Marks that the file existed, which empty contents alone could not tell; UndoFile reads
        // it.
        s.recno = 1;
      }
    }
    steps.push_back(std::move(s));
    tables.push_back(nullptr);
  }
  if (steps.empty()) {
    drop_all();
    return Status::Ok();
  }
  const std::string intent = Encode(description, steps);
  std::unique_ptr<File> journal;
  // No step has been written yet, so a crash during this write loses only the unit: a partial
  // intent fails in Decode and recovery discards it.
  if (env->Exists(path)) {
    // An emptied intent file: written in place, so its name is already
    // durable and the directory needs no sync.
    auto f = env->Open(path, OpenMode::kReadWrite);
    Status s = f.status();
    if (s.ok()) s = (*f)->WriteAt(0, intent);
    if (s.ok()) s = (*f)->Sync();
    if (!s.ok()) {
      // Empties what may have been written, so that a later start does not carry out a unit
      // reported as failed.
      if (f.ok()) (void)(*f)->Truncate(0);
      drop_all();
      return s;
    }
    journal = std::move(*f);
  } else {
    if (Status s = WriteFileAtomically(env, path, intent); !s.ok()) {
      drop_all();
      return s;
    }
    auto f = env->Open(path, OpenMode::kReadWrite);
    if (!f.ok()) return f.status();
    journal = std::move(*f);
  }
  // Step i is included because it may be half written. The intent is emptied only when everything
  // was put back; otherwise it stays for Recover to finish.
  auto fail = [&](size_t i, const Status& s) {
    if (Undo(env, steps, tables, i).ok()) {
      (void)journal->Truncate(0);
      (void)journal->Sync();
    }
    drop_all();
    return s;
  };
  for (Table* t : written) t->holding_ = false;
  std::vector<std::unique_ptr<File>> unsynced(steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    Status s = tables[i] ? tables[i]->WriteRecordBytes(steps[i].recno, steps[i].after)
                         : RedoFile(env, steps[i], &unsynced[i]);
    // The hook gets the number of the step just written, from 1. An error from its second call
    // leaves steps 0 and 1 written and the intent in place.
    if (s.ok() && after_step) {
      s = after_step(static_cast<int>(i + 1));
      if (!s.ok()) {  // as a crash would: the intent stays
        for (Table* t : written) t->appended_.clear();
        for (Table* t : all_tables) (void)t->Reload();
        for (Table* t : written) t->held_.clear();
        return s;
      }
    }
    if (!s.ok()) return fail(i, s);
  }
  // Every table and file synced together, then the unit is done.
  std::vector<File*> to_sync;
  for (Table* t : written) {
    Status s = t->FlushAppends();
    if (s.ok()) s = t->WriteHeaderFigures();
    // By now all steps have been written, so a failure takes back every one of them, up to the
    // last index.
    if (!s.ok()) return fail(steps.size() - 1, s);
    to_sync.push_back(t->file_.get());
  }
  for (const auto& f : unsynced) {
    if (f) to_sync.push_back(f.get());
  }
  if (Status s = SyncTogether(to_sync); !s.ok()) return fail(steps.size() - 1, s);
  for (Table* t : written) {
    t->unsynced_ = false;
    t->held_.clear();
    t->count_ = t->header_.header.record_count;
  }
  // This ends the unit. A crash before it makes recovery write the same after images again; after
  // it the empty file no longer decodes and its name is free.
  VANTOR_RETURN_IF_ERROR(journal->Truncate(0));
  return journal->Sync();
}

// Puts back steps 0..applied (the last one perhaps half written) from
// their before images and reloads every table's current record.
Status Journal::Undo(Env* env, const std::vector<JournalStep>& steps,
                     const std::vector<Table*>& tables, size_t applied) {
  Status result;
  for (Table* t : tables) {
    if (t == nullptr) continue;
    t->appended_.clear();  // appended records not yet in the file
    t->cache_count_ = 0;
  }
  // Counts down from applied to 0, so that a record or file changed twice ends with its oldest
  // contents.
  for (size_t i = applied + 1; i-- > 0;) {
    Table* t = tables[i];
    const JournalStep& s = steps[i];
    Status st;
    if (t == nullptr) {
      st = UndoFile(env, s);
    } else if (s.before.empty()) {
      // With old_count 10 and appends 11 and 12, the step for 12 cuts the table to 10 and the step
      // for 11 finds nothing left to do.
      if (t->header_.header.record_count > s.old_count)
        st = t->TruncateRecords(s.old_count);
    } else {
      st = t->WriteRecordBytes(s.recno, s.before);
    }
    if (st.ok() && t != nullptr) st = t->file_->Sync();
    // An error does not stop the loop: the other steps are still put back, and the first error is
    // returned.
    if (!st.ok() && result.ok()) result = st;
  }
  for (Table* t : tables) {
    if (t == nullptr) continue;
    t->held_.clear();
    t->holding_ = false;
    Status st = t->Reload();
    if (!st.ok() && result.ok()) result = st;
  }
  return result;
}

// Refuses a unit that would change a table named in a pending intent, since recovery would later
// write old images over the new records. Only tables with changes are compared, and intents that
// do not decode hold nothing.
Status Journal::CheckNotHeld(Env* env, const std::string& dir,
                             const std::vector<std::string>& held,
                             const std::vector<Table*>& tables) {
  for (const std::string& name : held) {
    auto bytes = ReadWholeFile(env, JournalPath(dir, name));
    std::string description;
    std::vector<JournalStep> steps;
    if (!bytes.ok() || !Decode(*bytes, &description, &steps)) continue;
    for (const Table* t : tables) {
      if (!t->Changed() && t->held_.empty()) continue;
      const std::string mine = std::filesystem::absolute(t->path()).string();
      for (const JournalStep& s : steps) {
        if (!s.is_file() && s.table_path == mine) {
          return Status::InvalidArgument(
              BaseName(t->path()) + " waits for an interrupted change to be finished (" +
              description + "); start VANTOR again to finish it");
        }
      }
    }
  }
  return Status::Ok();
}

// Each intent is handled by itself: one that cannot be finished is reported as blocked, and the
// loop goes on to the next.
Result<Recovery> Journal::Recover(const std::string& dir, const OpenOptions& options) {
  Env* env = options.env ? options.env : Env::Default();
  Recovery out;
  auto names = IntentFiles(env, dir);
  if (!names.ok()) return names.status();
  for (const std::string& name : *names) {
    const std::string path = JournalPath(dir, name);
    std::string description;
    std::vector<std::string> tables;
    Result<std::string> done = RecoverOne(env, path, options, &description, &tables);
    if (done.ok()) {
      // An empty message means the file held no whole intent; it has been removed and there is
      // nothing to report.
      if (done->empty()) continue;
      if (!out.message.empty()) out.message += "; ";
      out.message += *done;
      out.tables.insert(out.tables.end(), tables.begin(), tables.end());
      continue;
    }
    // The intent stays for a later start; only its tables wait for it.
    if (!out.blocked_message.empty()) out.blocked_message += "; ";
    out.blocked_message += "An interrupted change could not be finished: " +
                           (description.empty() ? name : description) + " (" +
                           done.status().message() + ")";
    out.blocked_tables.insert(out.blocked_tables.end(), tables.begin(), tables.end());
  }
  return out;
}

Result<std::string> Journal::RecoverOne(Env* env, const std::string& path,
                                        const OpenOptions& options,
                                        std::string* description,
                                        std::vector<std::string>* names) {
  auto bytes = ReadWholeFile(env, path);
  if (!bytes.ok()) return bytes.status();
  std::string message;
  std::vector<JournalStep> steps;
  if (Decode(*bytes, description, &steps)) {
    // Each table once, however many of its records the unit holds.
    std::map<std::string, std::unique_ptr<Table>> open;
    std::vector<Table*> tables;
    for (const JournalStep& s : steps) {
      if (s.is_file()) {
        tables.push_back(nullptr);
        continue;
      }
      if (std::find(names->begin(), names->end(), s.table_path) == names->end())
        names->push_back(s.table_path);
      // A table that failed to open keeps its null entry, so later steps on it do not try again.
      auto [it, added] = open.try_emplace(s.table_path);
      if (added) {
        auto t = Table::Open(s.table_path, options);
        // A missing or corrupt table is left null, which turns the unit towards undoing. Other
        // errors may pass, so they end the attempt with the intent kept.
        if (!t.ok() && !t.status().IsNotFound() && !t.status().IsCorruption())
          return t.status();
        if (t.ok()) it->second = std::move(*t);
      }
      tables.push_back(it->second.get());
    }
    // Decided once, before any write, so that all steps go the same way. A unit of file steps
    // alone is always completed.
    const bool forward = CanRollForward(steps, tables);
    for (size_t i = 0; i < steps.size(); ++i) {
      Table* t = tables[i];
      const JournalStep& s = steps[i];
      if (s.is_file()) {
        VANTOR_RETURN_IF_ERROR(forward ? RedoFile(env, s) : UndoFile(env, s));
      } else if (t == nullptr) {
        continue;
      } else if (forward) {
        VANTOR_RETURN_IF_ERROR(t->WriteRecordBytes(s.recno, s.after));
      } else if (s.before.empty()) {
        if (t->RecCount() > s.old_count)
          VANTOR_RETURN_IF_ERROR(t->TruncateRecords(s.old_count));
      } else if (s.recno <= t->RecCount() &&
                 static_cast<size_t>(t->record_length()) == s.before.size()) {
        VANTOR_RETURN_IF_ERROR(t->WriteRecordBytes(s.recno, s.before));
      }
    }
    // From here the list names only the tables that were opened, committed and closed.
    names->clear();
    for (auto& [table_path, t] : open) {
      if (!t) continue;
      VANTOR_RETURN_IF_ERROR(t->Commit());
      VANTOR_RETURN_IF_ERROR(t->Close());
      names->push_back(table_path);
    }
    message = std::string("An interrupted change was ") +
              (forward ? "completed" : "undone") + ": " + *description;
  }
  // Comes after the commits, because the intent is the only record of the unit. Files without a
  // whole intent are removed here too, with an empty message.
  VANTOR_RETURN_IF_ERROR(env->Remove(path));
  VANTOR_RETURN_IF_ERROR(env->SyncDir(DirName(path)));
  return message;
}

}  // namespace vantor::table
