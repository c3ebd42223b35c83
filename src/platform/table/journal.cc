#include "platform/table/journal.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "platform/base/coding.h"
#include "platform/base/crc32.h"

namespace vantor::table {
namespace {

constexpr char kMagic[] = "VJNL";
constexpr uint32_t kFormatVersion = 1;
constexpr char kDoneMark[] = "DONE";
constexpr size_t kPreamble = 16;  // magic, version, payload length, CRC

void PutBytes(std::string* dst, std::string_view s) {
  PutFixed32(dst, static_cast<uint32_t>(s.size()));
  dst->append(s);
}

bool GetBytes(std::span<const std::byte>* src, std::string* out) {
  if (src->size() < 4) return false;
  const uint32_t n = DecodeFixed32(src->data());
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

// VANTOR.JNL, or VANTOR.J01 … VANTOR.J99: the names intent files take.
bool IsIntentName(std::string_view name) {
  if (name == kJournalFileName) return true;
  return name.size() == 10 && name.starts_with("VANTOR.J") && name != "VANTOR.J00" &&
         std::isdigit(static_cast<unsigned char>(name[8])) &&
         std::isdigit(static_cast<unsigned char>(name[9]));
}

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

std::string Encode(std::string_view description, const std::vector<JournalStep>& steps) {
  std::string payload;
  PutBytes(&payload, description);
  PutFixed32(&payload, static_cast<uint32_t>(steps.size()));
  for (const JournalStep& s : steps) s.EncodeTo(&payload);
  std::string out(kMagic, 4);
  PutFixed32(&out, kFormatVersion);
  PutFixed32(&out, static_cast<uint32_t>(payload.size()));
  PutFixed32(&out, Crc32(payload));
  return out + payload;
}

// False when the bytes are not a whole intent (never completely written).
bool Decode(std::string_view bytes, std::string* description,
            std::vector<JournalStep>* steps) {
  if (bytes.size() < kPreamble || bytes.substr(0, 4) != std::string_view(kMagic, 4))
    return false;
  auto head = AsBytes(bytes);
  const uint32_t length = DecodeFixed32(head.data() + 8);
  if (DecodeFixed32(head.data() + 4) != kFormatVersion ||
      bytes.size() - kPreamble < length) {
    return false;
  }
  const std::string_view payload = bytes.substr(kPreamble, length);
  if (Crc32(payload) != DecodeFixed32(head.data() + 12)) return false;
  auto src = AsBytes(payload);
  if (!GetBytes(&src, description) || src.size() < 4) return false;
  const uint32_t n = DecodeFixed32(src.data());
  src = src.subspan(4);
  for (uint32_t i = 0; i < n; ++i) {
    JournalStep s;
    if (!s.DecodeFrom(&src).ok()) return false;
    steps->push_back(std::move(s));
  }
  return true;
}

// Whether every step can be written forward into its table as it is now.
bool CanRollForward(const std::vector<JournalStep>& steps,
                    const std::vector<std::unique_ptr<Table>>& tables) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Table* t = tables[i].get();
    if (t == nullptr ||
        static_cast<size_t>(t->record_length()) != steps[i].after.size() ||
        steps[i].recno > t->RecCount() + 1 || steps[i].recno < 1) {
      return false;
    }
  }
  return true;
}

}  // namespace

void JournalStep::EncodeTo(std::string* dst) const {
  PutBytes(dst, table_path);
  PutFixed64(dst, static_cast<uint64_t>(recno));
  PutFixed64(dst, static_cast<uint64_t>(old_count));
  PutBytes(dst, before);
  PutBytes(dst, after);
}

Status JournalStep::DecodeFrom(std::span<const std::byte>* src) {
  uint64_t r = 0, c = 0;
  if (!GetBytes(src, &table_path) || !GetFixed64(src, &r) || !GetFixed64(src, &c) ||
      !GetBytes(src, &before) || !GetBytes(src, &after)) {
    return Status::Corruption("journal step is cut short");
  }
  recno = static_cast<int64_t>(r);
  old_count = static_cast<int64_t>(c);
  return Status::Ok();
}

Status Journal::Apply(const std::string& dir, std::string_view description,
                      const std::vector<Table*>& all_tables, const StepHook& after_step) {
  Env* env = all_tables.empty() ? Env::Default() : all_tables.front()->env();
  auto held = IntentFiles(env, dir);
  if (!held.ok()) return held.status();
  VANTOR_RETURN_IF_ERROR(CheckNotHeld(env, dir, *held, all_tables));
  std::string path;
  for (int n = 0; n < 100 && path.empty(); ++n) {
    if (std::find(held->begin(), held->end(), IntentName(n)) == held->end())
      path = JournalPath(dir, IntentName(n));
  }
  if (path.empty()) {
    return Status::InvalidArgument("too many interrupted changes in " + dir +
                                   " wait to be finished");
  }
  std::vector<Table*> tables;
  std::vector<JournalStep> steps;
  for (Table* t : all_tables) {
    if (!t->Changed()) continue;
    VANTOR_RETURN_IF_ERROR(t->CheckWritable());
    VANTOR_RETURN_IF_ERROR(t->FlushAppends());
    VANTOR_RETURN_IF_ERROR(t->WritePendingMemos());
    if (t->memo_) VANTOR_RETURN_IF_ERROR(t->memo_->Sync());
    JournalStep s;
    s.table_path = std::filesystem::absolute(t->path()).string();
    s.recno = t->RecNo();
    s.old_count = t->header_.header.record_count;
    if (t->has_loaded_) s.before = std::string(t->loaded_.bytes());
    s.after = std::string(t->current_.bytes());
    steps.push_back(std::move(s));
    tables.push_back(t);
  }
  if (steps.empty()) return Status::Ok();
  VANTOR_RETURN_IF_ERROR(WriteFileAtomically(env, path, Encode(description, steps)));
  auto journal = env->Open(path, OpenMode::kReadWrite);
  if (!journal.ok()) return journal.status();
  uint64_t end = Encode(description, steps).size();
  for (size_t i = 0; i < steps.size(); ++i) {
    Status s = tables[i]->FlushRecord();
    if (s.ok() && after_step) {
      s = after_step(static_cast<int>(i + 1));
      if (!s.ok()) return s;  // as a crash would: the intent stays
    }
    if (s.ok()) {
      std::string mark(kDoneMark, 4);
      PutFixed32(&mark, static_cast<uint32_t>(i));
      s = (*journal)->WriteAt(end, mark);
      end += mark.size();
      if (s.ok()) s = (*journal)->Sync();
    }
    if (!s.ok()) {
      if (Undo(steps, tables, i).ok()) {
        journal->reset();
        (void)env->Remove(path);
        (void)env->SyncDir(dir);
      }
      for (Table* t : all_tables) t->DiscardChanges();
      return s;
    }
  }
  for (Table* t : tables) VANTOR_RETURN_IF_ERROR(t->Commit());
  journal->reset();
  VANTOR_RETURN_IF_ERROR(env->Remove(path));
  return env->SyncDir(dir);
}

// Puts back steps 0..applied (the last one perhaps half written) from
// their before images and reloads every table's current record.
Status Journal::Undo(const std::vector<JournalStep>& steps,
                     const std::vector<Table*>& tables, size_t applied) {
  Status result;
  for (size_t i = applied + 1; i-- > 0;) {
    Table* t = tables[i];
    const JournalStep& s = steps[i];
    Status st = s.before.empty() ? t->TruncateRecords(s.old_count)
                                 : t->WriteRecordBytes(s.recno, s.before);
    if (st.ok()) st = t->file_->Sync();
    if (!st.ok() && result.ok()) result = st;
  }
  for (Table* t : tables) {
    Status st = t->Reload();
    if (!st.ok() && result.ok()) result = st;
  }
  return result;
}

Status Journal::CheckNotHeld(Env* env, const std::string& dir,
                             const std::vector<std::string>& held,
                             const std::vector<Table*>& tables) {
  for (const std::string& name : held) {
    auto bytes = ReadWholeFile(env, JournalPath(dir, name));
    std::string description;
    std::vector<JournalStep> steps;
    if (!bytes.ok() || !Decode(*bytes, &description, &steps)) continue;
    for (const Table* t : tables) {
      if (!t->Changed()) continue;
      const std::string mine = std::filesystem::absolute(t->path()).string();
      for (const JournalStep& s : steps) {
        if (s.table_path == mine) {
          return Status::InvalidArgument(
              BaseName(t->path()) + " waits for an interrupted change to be finished (" +
              description + "); start VANTOR again to finish it");
        }
      }
    }
  }
  return Status::Ok();
}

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
    for (const JournalStep& s : steps) names->push_back(s.table_path);
    std::vector<std::unique_ptr<Table>> tables;
    for (const JournalStep& s : steps) {
      auto t = Table::Open(s.table_path, options);
      if (!t.ok() && !t.status().IsNotFound() && !t.status().IsCorruption())
        return t.status();
      tables.push_back(t.ok() ? std::move(*t) : nullptr);
    }
    const bool forward = CanRollForward(steps, tables);
    for (size_t i = 0; i < steps.size(); ++i) {
      Table* t = tables[i].get();
      if (t == nullptr) continue;
      const JournalStep& s = steps[i];
      if (forward) {
        VANTOR_RETURN_IF_ERROR(t->WriteRecordBytes(s.recno, s.after));
      } else if (s.before.empty()) {
        if (t->RecCount() > s.old_count)
          VANTOR_RETURN_IF_ERROR(t->TruncateRecords(s.old_count));
      } else if (s.recno <= t->RecCount() &&
                 static_cast<size_t>(t->record_length()) == s.before.size()) {
        VANTOR_RETURN_IF_ERROR(t->WriteRecordBytes(s.recno, s.before));
      }
      VANTOR_RETURN_IF_ERROR(t->Commit());
    }
    names->clear();
    for (size_t i = 0; i < steps.size(); ++i) {
      if (tables[i]) names->push_back(steps[i].table_path);
    }
    for (auto& t : tables) {
      if (t) VANTOR_RETURN_IF_ERROR(t->Close());
    }
    message = std::string("An interrupted change was ") +
              (forward ? "completed" : "undone") + ": " + *description;
  }
  VANTOR_RETURN_IF_ERROR(env->Remove(path));
  VANTOR_RETURN_IF_ERROR(env->SyncDir(DirName(path)));
  return message;
}

}  // namespace vantor::table
