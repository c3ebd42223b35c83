// Reads arbitrary bytes as an index file: Open must refuse or accept them
// without crashing, and an accepted index must stay usable. The first byte
// picks the mode: even = the bytes are the file as they are; odd = they
// are header fields and entries that get a well-formed frame (right
// checksums and count), so the checks behind the checksums get exercised.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/index/format.h"
#include "platform/index/index.h"

namespace vantor::index {
namespace {

const std::string& FuzzPath() {
  static const std::string path = [] {
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/index_fuzz_" + std::to_string(getpid()) + ".ntx";
  }();
  return path;
}

// Header fields from the first bytes, entries from the rest.
std::string FramedFile(std::string_view in) {
  if (in.size() < 4) return std::string(in);
  IndexHeader h;
  const char types[] = {'C', 'N', 'D'};
  h.key_type = static_cast<KeyType>(types[static_cast<uint8_t>(in[0]) % 3]);
  h.key_length =
      static_cast<uint16_t>(KeyLength(h.key_type, static_cast<uint8_t>(in[1]) % 16 + 1));
  h.unique = (in[2] & 1) != 0;
  const size_t expr_length = static_cast<uint8_t>(in[3]) % 8;
  in.remove_prefix(4);
  h.expr_text = std::string(in.substr(0, expr_length));
  in.remove_prefix(std::min(expr_length, in.size()));
  in.remove_suffix(in.size() % h.entry_size());
  return EncodeIndexFile(h, in);
}

void Exercise(Index& index, std::string_view data) {
  size_t n = 0;
  for (bool on = index.First(); on; on = index.Next()) ++n;
  if (n != index.size()) std::abort();
  for (bool on = index.Last(); on; on = index.Prev()) {
    if (--n == 0) break;
  }
  const size_t key_length = static_cast<size_t>(index.definition().length);
  for (size_t off = 0; off + 2 <= data.size() && off < 64; off += 7) {
    const std::string_view probe = data.substr(off, data[off] & 0x1F);
    index.Seek(probe);
    index.SeekLast(probe);
    std::string key(probe.substr(0, key_length));
    key.resize(key_length, ' ');
    const uint32_t recno = static_cast<uint8_t>(data[off + 1]) + 1;
    if (data[off] & 0x20) {
      (void)index.Insert(key, recno);
    } else {
      (void)index.Erase(key, recno);
    }
    index.Find(key, recno);
  }
}

}  // namespace
}  // namespace vantor::index

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor::index;
  if (size == 0) return 0;
  const std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string file = (data[0] & 1) ? FramedFile(in) : std::string(in);
  const std::string& path = FuzzPath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
  auto index = Index::Open(path);
  if (index.ok()) {
    Exercise(**index, in);
    if (!(*index)->Close().ok()) std::abort();
    // What Close wrote must open again.
    auto again = Index::Open(path);
    if (!again.ok()) std::abort();
  }
  return 0;
}
