/*
 * Encodes a list of named values as one text file and decodes it again. The bytes are a magic
 * line, one "tag name value" record per variable, and an end line with the record count and a
 * CRC-32 of everything before it. Decoding moves a single Reader forward through those bytes, so
 * each helper must leave it just past what it consumed. Saving encodes completely before the disk
 * is touched; restoring finds the file, reads it whole and then decodes it.
 */
#include "platform/device/var_file.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>

#include "platform/base/crc32.h"
#include "platform/device/file_services.h"

namespace vantor::device {
namespace {

using value::Date;
using value::Decimal;
using value::Type;
using value::Value;

constexpr std::string_view kMagic = "VANTOR-VARIABLES 1";
constexpr std::string_view kEnd = "END";
// Any 38-digit number fits in a signed __int128 (its maximum is about 1.7e38), so the sum in
// ParseNumber cannot overflow.
constexpr size_t kMaxNumberDigits = 38;

std::string Hex8(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

bool IsValidName(std::string_view name) {
  if (name.empty() || name.size() > kVariableNameLength || !IsNameStart(name[0]))
    return false;
  for (char c : name) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

std::string NumberText(const Decimal& d) {
  // The cast to unsigned comes before the minus sign, because negating the lowest __int128 as a
  // signed value would be undefined.
  unsigned __int128 m = d.mantissa() < 0 ? -static_cast<unsigned __int128>(d.mantissa())
                                         : static_cast<unsigned __int128>(d.mantissa());
  std::string digits;
  // The body runs at least once, so a zero mantissa gives "0" and not an empty string.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  } while (m != 0);
  size_t scale = static_cast<size_t>(d.scale());
  // Pads so that a digit stands before the point. Mantissa -5 with scale 3 has the digits "5",
  // which become "0005", then "0.005", and "-0.005" with the sign.
  if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
  if (scale > 0) digits.insert(digits.size() - scale, ".");
  return (d.mantissa() < 0 ? "-" : "") + digits;
}

// The exact inverse of NumberText: "-12.50" is mantissa -1250, scale 2.
std::optional<Decimal> ParseNumber(std::string_view text) {
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? "" : text.substr(point + 1);
  // A digit is needed on both sides of a point, so "", "-", ".5" and "5." are refused.
  if (whole.empty() || (point != std::string_view::npos && fraction.empty()))
    return std::nullopt;
  if (whole.size() + fraction.size() > kMaxNumberDigits) return std::nullopt;
  if (fraction.size() > static_cast<size_t>(Decimal::kMaxScale)) return std::nullopt;
  __int128 m = 0;
  for (std::string_view part : {whole, fraction}) {
    for (char c : part) {
      if (!IsDigit(c)) return std::nullopt;
      m = m * 10 + (c - '0');
    }
  }
  // The number of fraction digits becomes the scale, which keeps trailing zeros: "12.50" comes
  // back with scale 2, not 1.
  return Decimal::FromScaled(negative ? -m : m, static_cast<int>(fraction.size()));
}

std::optional<Date> ParseDate(std::string_view text) {
  if (text == "blank") return Date();
  if (text.size() != 8) return std::nullopt;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
  }
  auto num = [&](size_t at, size_t n) {
    int v = 0;
    for (char c : text.substr(at, n)) v = v * 10 + (c - '0');
    return v;
  };
  return Date::FromYmd(num(0, 4), num(4, 2), num(6, 2));
}

// Text is written as its length, a blank and the raw bytes ("ABC" is "3 ABC"), so it may hold line
// ends or zero bytes without escaping. The other types never contain a line end and are read up to
// it.
void EncodeValue(const Value& v, std::string* out) {
  switch (v.type()) {
    case Type::kChar:
    case Type::kMemo:
      *out += std::to_string(v.text().size()) + " " + v.text();
      break;
    case Type::kNumeric:
      *out += NumberText(v.number());
      break;
    case Type::kDate:
      *out += v.date().IsBlank() ? "blank" : v.date().DTOS();
      break;
    case Type::kLogical:
      *out += v.logical() ? "T" : "F";
      break;
  }
  *out += "\n";
}

// Reads the bytes of a variable file front to back.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  size_t pos() const { return pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

  // The bytes up to the next `stop`, which is passed over; nullopt when
  // there is no `stop` left.
  std::optional<std::string_view> Until(char stop) {
    size_t at = bytes_.find(stop, pos_);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view part = bytes_.substr(pos_, at - pos_);
    pos_ = at + 1;
    return part;
  }
  // Takes exactly n bytes or none. Since pos_ never passes the end, the subtraction cannot wrap,
  // whereas pos_ + n could for a huge n.
  std::optional<std::string_view> Take(size_t n) {
    if (bytes_.size() - pos_ < n) return std::nullopt;
    std::string_view part = bytes_.substr(pos_, n);
    pos_ += n;
    return part;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

Status Damaged(std::string_view what) {
  return Status::Corruption("damaged variable file: " + std::string(what));
}

// At most nine digits are accepted, so the result stays below 1,000,000,000 and fits even a 32-bit
// size_t.
std::optional<size_t> ParseCount(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  size_t n = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    n = n * 10 + static_cast<size_t>(c - '0');
  }
  return n;
}

// Expects `in` just past the blank after the name, and on success leaves it at the start of the
// next record.
Result<Value> DecodeValue(char tag, const std::string& name, Reader& in) {
  if (tag == 'C' || tag == 'M') {
    // Each step runs only if the one before gave a value, so the single test of `eol` covers a
    // missing length, a bad length, text cut short and a missing line end.
    std::optional<std::string_view> len_text = in.Until(' ');
    std::optional<size_t> len = len_text ? ParseCount(*len_text) : std::nullopt;
    std::optional<std::string_view> text = len ? in.Take(*len) : std::nullopt;
    std::optional<std::string_view> eol = text ? in.Take(1) : std::nullopt;
    if (!eol || *eol != "\n") return Damaged("bad text for " + name);
    return tag == 'C' ? Value::Char(std::string(*text)) : Value::Memo(std::string(*text));
  }
  std::optional<std::string_view> rest = in.Until('\n');
  if (!rest) return Damaged("bad value for " + name);
  if (tag == 'N') {
    if (std::optional<Decimal> d = ParseNumber(*rest)) return Value::Number(*d);
    return Damaged("bad number for " + name);
  }
  if (tag == 'D') {
    if (std::optional<Date> d = ParseDate(*rest)) return Value::FromDate(*d);
    return Damaged("bad date for " + name);
  }
  if (tag == 'L' && (*rest == "T" || *rest == "F")) return Value::Logical(*rest == "T");
  return Damaged("bad logical for " + name);
}

// Called with "END " already read; `end_start` is the offset of its "E". The checksum covers the
// bytes before that offset, so the end line is checked field by field instead.
Status CheckEnd(std::string_view bytes, size_t end_start, size_t count, Reader& in) {
  std::optional<std::string_view> count_text = in.Until(' ');
  std::optional<std::string_view> crc_text = in.Until('\n');
  if (!count_text || !crc_text || !in.AtEnd()) return Damaged("bad end line");
  // An unreadable count is nullopt, which compares unequal to every number and so is refused here
  // too.
  if (ParseCount(*count_text) != count) return Damaged("variable count does not match");
  if (*crc_text != Hex8(Crc32(bytes.substr(0, end_start))))
    return Damaged("checksum mismatch");
  return Status::Ok();
}

}  // namespace

std::string VariableName(std::string_view name) {
  std::string out(name.substr(0, kVariableNameLength));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

Result<std::string> EncodeVariables(const std::vector<Variable>& vars) {
  std::string out = std::string(kMagic) + "\n";
  std::set<std::string> seen;
  for (const Variable& var : vars) {
    std::string name = VariableName(var.name);
    if (!IsValidName(name))
      return Status::InvalidArgument("not a variable name: " + var.name);
    // Duplicates are looked for after shortening, so two long names that share their first ten
    // characters collide.
    if (!seen.insert(name).second) {
      return Status::InvalidArgument("variable " + name + " given twice");
    }
    // The enumerator's own value is the tag byte in the file. DecodeVariables accepts C, M, N, D
    // and L, so changing these values would make existing files unreadable.
    out += static_cast<char>(var.value.type());
    out += " " + name + " ";
    EncodeValue(var.value, &out);
  }
  // The right side is built in full before `out` grows, so the checksum covers the magic line and
  // the records but not the end line.
  out += std::string(kEnd) + " " + std::to_string(vars.size()) + " " + Hex8(Crc32(out)) +
         "\n";
  return out;
}

Result<std::vector<Variable>> DecodeVariables(std::string_view bytes) {
  Reader in(bytes);
  std::optional<std::string_view> magic = in.Until('\n');
  if (!magic || *magic != kMagic) return Damaged("not a variable file of this program");
  std::vector<Variable> vars;
  std::set<std::string> seen;
  for (;;) {
    // Noted before the tag is read, because the checksum must stop where the end line starts.
    size_t record_start = in.pos();
    std::optional<std::string_view> tag = in.Until(' ');
    if (!tag) return Damaged("torn (no end line)");
    if (*tag == kEnd) {
      VANTOR_RETURN_IF_ERROR(CheckEnd(bytes, record_start, vars.size(), in));
      return vars;
    }
    std::optional<std::string_view> name = in.Until(' ');
    if (tag->size() != 1 ||
        std::string_view("CMNDL").find((*tag)[0]) == std::string_view::npos) {
      return Damaged("unknown type");
    }
    // Names are not converted here: one in lower case or longer than ten characters is refused, as
    // EncodeVariables never writes it.
    if (!name || !IsValidName(*name)) return Damaged("bad variable name");
    std::string key(*name);
    if (!seen.insert(key).second) return Damaged("variable " + key + " given twice");
    Result<Value> v = DecodeValue((*tag)[0], key, in);
    if (!v.ok()) return v.status();
    vars.push_back(Variable{std::move(key), std::move(*v)});
  }
}

Status SaveVariables(const std::filesystem::path& file,
                     const std::vector<Variable>& vars) {
  Result<std::string> bytes = EncodeVariables(vars);
  if (!bytes.ok()) return bytes.status();
  return WriteFileAtomically(file, *bytes);
}

Result<std::vector<Variable>> RestoreVariables(const std::filesystem::path& file) {
  // Resolved here so that the error message can name the file actually read, whose case may differ
  // from the one asked for.
  std::filesystem::path resolved = ResolvePath(file);
  Result<std::string> bytes = ReadTextFile(resolved);
  if (!bytes.ok()) return bytes.status();
  Result<std::vector<Variable>> vars = DecodeVariables(*bytes);
  if (!vars.ok())
    return Status::Corruption(resolved.string() + ": " + vars.status().message());
  return vars;
}

}  // namespace vantor::device
