/*
 * Reads JSON text into a tree of Json values and writes such a tree back as text. Parsing is
 * recursive descent: Value looks at the next character and hands over to the reader for that kind,
 * and arrays and objects call Value again one level deeper. The readers share one position, pos_,
 * which moves forward as text is consumed and also tells Error where to point, so it must stand at
 * the offending character when an error is made. Writing walks the tree the same way, with WriteTo
 * calling itself for nested values.
 */
#include "tools/dbf/json.h"

#include <cstdint>
#include <cstdio>

#include "platform/base/cp437.h"

namespace vantor::table {
namespace {

void WriteString(std::string_view s, std::string* out) {
  out->push_back('"');
  for (char ch : s) {
    switch (ch) {
      case '"':
        out->append("\\\"");
        break;
      case '\\':
        out->append("\\\\");
        break;
      case '\n':
        out->append("\\n");
        break;
      case '\r':
        out->append("\\r");
        break;
      case '\t':
        out->append("\\t");
        break;
      default:
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
        // there, count as below 0x20 and be escaped. With it, bytes from 0x80 up pass through
        // unchanged.
        if (static_cast<uint8_t>(ch) < 0x20 || ch == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x",
                        static_cast<unsigned>(static_cast<uint8_t>(ch)));
          out->append(buf);
        } else {
          out->push_back(ch);
        }
    }
  }
  out->push_back('"');
}

// Good for one document, as pos_ is never reset. It keeps only a view, so the text must outlive
// the parser.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  Result<Json> Document() {
    Json v;
    VANTOR_RETURN_IF_ERROR(Value(&v, 0));
    SkipBlanks();
    if (pos_ != s_.size()) return Error("text after the end of the document");
    return v;
  }

 private:
  // Limits the recursion, and so the stack that hostile or broken input can use. The outermost
  // value has depth 0, and a plain value inside an array counts as one level deeper than the
  // array.
  static constexpr int kMaxDepth = 64;

  // Finds line and column by rescanning from the start, a cost paid only on failure. Columns count
  // bytes, so an é before the error moves it by two.
  Status Error(std::string_view what) const {
    int line = 1, column = 1;
    for (size_t i = 0; i < pos_ && i < s_.size(); ++i) {
      if (s_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return Status::InvalidArgument("line " + std::to_string(line) + ", column " +
                                   std::to_string(column) + ": " + std::string(what));
  }

  void SkipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' ||
                                s_[pos_] == '\r')) {
      ++pos_;
    }
  }

  // Moves pos_ only on a match. Near the end substr returns a shorter piece, which compares
  // unequal, so no length check is needed.
  bool Take(std::string_view word) {
    if (s_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  Status Value(Json* out, int depth) {
    if (depth > kMaxDepth) return Error("nested too deeply");
    SkipBlanks();
    if (pos_ >= s_.size()) return Error("a value is missing");
    const char c = s_[pos_];
    if (c == '{') return ObjectValue(out, depth);
    if (c == '[') return ArrayValue(out, depth);
    if (c == '"') {
      std::string s;
      VANTOR_RETURN_IF_ERROR(StringValue(&s));
      *out = Json::String(std::move(s));
      return Status::Ok();
    }
    // What follows the word is not looked at here: in "truex" the x is left for the caller, which
    // rejects it.
    if (Take("true")) {
      *out = Json::Bool(true);
      return Status::Ok();
    }
    if (Take("false")) {
      *out = Json::Bool(false);
      return Status::Ok();
    }
    if (Take("null")) {
      *out = Json();
      return Status::Ok();
    }
    // Anything not recognised above ends up here too, and stray characters get the message "a
    // value is expected".
    return NumberValue(out);
  }

  // Checks the form of the number but never converts it; the matched slice is stored as it stands,
  // so "-0.50" keeps its zero and long numbers lose no digits.
  Status NumberValue(Json* out) {
    const size_t start = pos_;
    auto digits = [&] {
      const size_t from = pos_;
      while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    // A leading 0 must stand alone. For "01" the number ends after the 0, and the caller fails on
    // the 1.
    if (pos_ < s_.size() && s_[pos_] == '0') {
      ++pos_;
    } else if (!digits()) {
      // Goes back over a minus sign so that the error points to where the value began.
      pos_ = start;
      return Error("a value is expected");
    }
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      if (!digits()) return Error("digits are expected after the point");
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (!digits()) return Error("digits are expected in the exponent");
    }
    *out = Json::Number(std::string(s_.substr(start, pos_ - start)));
    return Status::Ok();
  }

  // Reads exactly four digits in either case, most significant first: "00e9" gives 14 * 16 + 9 =
  // 0xE9.
  Status Hex4(uint32_t* v) {
    if (pos_ + 4 > s_.size()) return Error("four hex digits are expected");
    *v = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = s_[pos_++];
      const int d = (h >= '0' && h <= '9')   ? h - '0'
                    : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                    : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                             : -1;
      if (d < 0) return Error("four hex digits are expected");
      *v = *v * 16 + static_cast<uint32_t>(d);
    }
    return Status::Ok();
  }

  // Called with pos_ just past the backslash; appends the decoded character to *out.
  Status Escape(std::string* out) {
    if (pos_ >= s_.size()) return Error("the string does not end");
    const char e = s_[pos_++];
    switch (e) {
      case '"':
      case '\\':
      case '/':
        out->push_back(e);
        return Status::Ok();
      case 'b':
        out->push_back('\b');
        return Status::Ok();
      case 'f':
        out->push_back('\f');
        return Status::Ok();
      case 'n':
        out->push_back('\n');
        return Status::Ok();
      case 'r':
        out->push_back('\r');
        return Status::Ok();
      case 't':
        out->push_back('\t');
        return Status::Ok();
      case 'u': {
        uint32_t cp = 0;
        VANTOR_RETURN_IF_ERROR(Hex4(&cp));
        // Characters above U+FFFF are written as two escapes, a high half followed at once by a
        // low half. Either half alone is an error because it stands for no character.
        if (cp >= 0xD800 && cp < 0xDC00) {
          uint32_t low = 0;
          if (!Take("\\u")) return Error("a surrogate pair is incomplete");
          VANTOR_RETURN_IF_ERROR(Hex4(&low));
          if (low < 0xDC00 || low > 0xDFFF)
            return Error("a surrogate pair is incomplete");
          // Each half carries 10 bits. For d83d and de00 this is 0x10000 + (0x3D << 10) + 0x200 =
          // 0x1F600.
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp < 0xE000) {
          return Error("a surrogate pair is incomplete");
        }
        out->append(EncodeUtf8(cp));
        return Status::Ok();
      }
      default:
        // Steps back so that the column is that of the unknown letter, not of the character after
        // it.
        --pos_;
        return Error("unknown escape");
    }
  }

  // Expects pos_ at the opening quote and leaves it past the closing one. It appends to *out, so
  // callers pass an empty string.
  Status StringValue(std::string* out) {
    ++pos_;  // the opening quote
    while (true) {
      if (pos_ >= s_.size()) return Error("the string does not end");
      const char c = s_[pos_++];
      if (c == '"') return Status::Ok();
      if (c == '\\') {
        VANTOR_RETURN_IF_ERROR(Escape(out));
      } else if (static_cast<uint8_t>(c) < 0x20) {
        --pos_;
        return Error("a control character must be escaped");
      } else {
        out->push_back(c);
      }
    }
  }

  Status ArrayValue(Json* out, int depth) {
    ++pos_;
    *out = Json::Array();
    SkipBlanks();
    // The empty array is settled before the loop, since inside it a value must follow. That is
    // also why "[1,]" is refused.
    if (Take("]")) return Status::Ok();
    while (true) {
      Json item;
      VANTOR_RETURN_IF_ERROR(Value(&item, depth + 1));
      out->Push(std::move(item));
      SkipBlanks();
      if (Take("]")) return Status::Ok();
      if (!Take(",")) return Error("',' or ']' is expected");
    }
  }

  Status ObjectValue(Json* out, int depth) {
    ++pos_;
    *out = Json::Object();
    SkipBlanks();
    if (Take("}")) return Status::Ok();
    while (true) {
      SkipBlanks();
      if (pos_ >= s_.size() || s_[pos_] != '"') return Error("a member name is expected");
      std::string key;
      VANTOR_RETURN_IF_ERROR(StringValue(&key));
      SkipBlanks();
      if (!Take(":")) return Error("':' is expected");
      Json v;
      VANTOR_RETURN_IF_ERROR(Value(&v, depth + 1));
      // Set appends without looking for the key, so a repeated name is stored twice and Find
      // returns the first.
      out->Set(std::move(key), std::move(v));
      SkipBlanks();
      if (Take("}")) return Status::Ok();
      if (!Take(",")) return Error("',' or '}' is expected");
    }
  }

  std::string_view s_;
  // Never passes s_.size(), which the substr call in Take relies on, as it throws beyond the end.
  size_t pos_ = 0;
};

}  // namespace

Json Json::Bool(bool b) {
  Json j;
  j.kind_ = Kind::kBool;
  j.bool_ = b;
  return j;
}

// The text is not checked here, and WriteTo puts it out unquoted, so a malformed number would
// spoil the written document.
Json Json::Number(std::string text) {
  Json j;
  j.kind_ = Kind::kNumber;
  j.text_ = std::move(text);
  return j;
}

Json Json::String(std::string s) {
  Json j;
  j.kind_ = Kind::kString;
  j.text_ = std::move(s);
  return j;
}

Json Json::Array() {
  Json j;
  j.kind_ = Kind::kArray;
  return j;
}

Json Json::Object() {
  Json j;
  j.kind_ = Kind::kObject;
  return j;
}

// Searches in order and gives null for values without members. The pointer leads into members_, so
// a later Set on the same object can invalidate it.
const Json* Json::Find(std::string_view key) const {
  for (const auto& [k, v] : members_) {
    if (k == key) return &v;
  }
  return nullptr;
}

void Json::WriteTo(std::string* out, int depth, int open_depth) const {
  switch (kind_) {
    case Kind::kNull:
      out->append("null");
      return;
    case Kind::kBool:
      out->append(bool_ ? "true" : "false");
      return;
    case Kind::kNumber:
      out->append(text_);
      return;
    case Kind::kString:
      WriteString(text_, out);
      return;
    case Kind::kArray:
    case Kind::kObject:
      break;
  }
  const bool is_array = kind_ == Kind::kArray;
  const size_t n = is_array ? items_.size() : members_.size();
  // Empty containers stay "[]" or "{}" at any depth. With an open_depth of 2, a dump's outer
  // object and its "records" list are spread out, while each record at depth 2 takes one line.
  const bool open = depth < open_depth && n > 0;
  const std::string indent = open ? "\n" + std::string(2 * (depth + 1), ' ') : "";
  out->push_back(is_array ? '[' : '{');
  for (size_t i = 0; i < n; ++i) {
    // When open, the indent brings its own line break, so the comma is written without a blank
    // after it.
    if (i > 0) out->append(open ? "," : ", ");
    out->append(indent);
    if (is_array) {
      items_[i].WriteTo(out, depth + 1, open_depth);
    } else {
      WriteString(members_[i].first, out);
      out->append(": ");
      members_[i].second.WriteTo(out, depth + 1, open_depth);
    }
  }
  if (open) out->append("\n" + std::string(2 * depth, ' '));
  out->push_back(is_array ? ']' : '}');
}

std::string Json::Write(int open_depth) const {
  std::string out;
  WriteTo(&out, 0, open_depth);
  return out;
}

// The tree holds its own copies of the strings, so `text` is not needed after the call.
Result<Json> Json::Parse(std::string_view text) { return Parser(text).Document(); }

}  // namespace vantor::table
