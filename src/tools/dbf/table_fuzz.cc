// libFuzzer target: arbitrary bytes as a table file and its memo file. The
// engine must report problems as Status values and never crash, whatever
// the bytes. Input: 2 bytes (little-endian) giving the length of the table
// part, the table bytes, then the memo bytes.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/coding.h"
#include "platform/table/table.h"
#include "tools/dbf/dbf_tool.h"

namespace {

using vantor::table::OpenOptions;
using vantor::table::Table;

const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string tmpl = (std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") +
                       std::string("/vantor-fuzz-XXXXXX");
    return std::string(mkdtemp(tmpl.data()));
  }();
  return dir;
}

void Write(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ReadEverything(Table& t) {
  std::vector<std::string> problems;
  (void)vantor::table::DumpTable(t, &problems);
  (void)vantor::table::CheckTable(t);
  if (!t.GoBottom().ok()) return;
  for (int i = 0; i < 5 && !t.Bof(); ++i) {
    if (!t.Skip(-1).ok()) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t dbf_size = vantor::DecodeFixed16(data);
  data += 2;
  size -= 2;
  if (dbf_size > size) dbf_size = size;
  const std::string dbf = ScratchDir() + "/F.DBF";
  Write(dbf, data, dbf_size);
  Write(ScratchDir() + "/F.DBT", data + dbf_size, size - dbf_size);

  OpenOptions read_only;
  read_only.read_only = true;
  if (auto t = Table::Open(dbf, read_only); t.ok()) ReadEverything(**t);
  // Opened for writing the engine repairs what it can; then pack it.
  if (auto t = Table::Open(dbf); t.ok()) {
    ReadEverything(**t);
    if ((*t)->RecCount() > 0 && (*t)->GoTo(1).ok()) (void)(*t)->Delete();
    (void)(*t)->Pack();
    ReadEverything(**t);
  }
  return 0;
}
