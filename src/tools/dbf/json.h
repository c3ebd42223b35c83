// A small JSON document model, reader and writer for vantor-dbf. Numbers
// keep their exact text ("12.50" stays "12.50"), objects keep their key
// order, strings are UTF-8.
#ifndef VANTOR_TOOLS_DBF_JSON_H_
#define VANTOR_TOOLS_DBF_JSON_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/status.h"

namespace vantor::table {

class Json {
 public:
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

  Json() = default;  // null
  static Json Bool(bool b);
  // REQUIRES: `text` is a JSON number ("-12.50").
  static Json Number(std::string text);
  static Json String(std::string s);
  static Json Array();
  static Json Object();

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::kNull; }
  bool boolean() const { return bool_; }
  // The number's text or the string's content.
  const std::string& text() const { return text_; }
  const std::vector<Json>& items() const { return items_; }
  const std::vector<std::pair<std::string, Json>>& members() const { return members_; }
  // The member named `key` of an object, or null when there is none.
  const Json* Find(std::string_view key) const;

  void Push(Json v) { items_.push_back(std::move(v)); }
  void Set(std::string key, Json v) {
    members_.emplace_back(std::move(key), std::move(v));
  }

  // The text of the document: containers down to `open_depth` levels get
  // one member per line, deeper ones are written on one line.
  std::string Write(int open_depth = 2) const;
  // InvalidArgument "line L, column C: what" for text that is not JSON.
  static Result<Json> Parse(std::string_view text);

 private:
  void WriteTo(std::string* out, int depth, int open_depth) const;

  Kind kind_ = Kind::kNull;
  bool bool_ = false;
  std::string text_;
  std::vector<Json> items_;
  std::vector<std::pair<std::string, Json>> members_;
};

}  // namespace vantor::table

#endif  // VANTOR_TOOLS_DBF_JSON_H_
