// Expressions given as text (index keys, pick-list lines, report orders,
// filters), compiled once and evaluated per record. The engine never sees a
// table: names are resolved at compile time through a Resolver, and values
// are read at evaluation time through a Row. The grammar, the types and the
// comparison rules are described in docs/formats/expressions.md.
#ifndef VANTOR_PLATFORM_EXPR_EXPR_H_
#define VANTOR_PLATFORM_EXPR_EXPR_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "platform/value/value.h"

namespace vantor::expr {

// What a Resolver knows about a name: the index the Row is asked for, the
// type, and for C and N the width and decimals (width 0 when unknown).
struct FieldInfo {
  int index = 0;
  value::Type type = value::Type::kChar;
  int width = 0;
  int decimals = 0;
};

// Resolves the names used in an expression: table fields, and memory
// variables if the owner likes (the index is whatever it chooses).
class Resolver {
 public:
  virtual ~Resolver();
  // The field called `upper_name` (upper case, at most 10 characters), or
  // nullopt when there is none.
  virtual std::optional<FieldInfo> Field(std::string_view upper_name) const = 0;
};

// The record an expression is evaluated on.
class Row {
 public:
  virtual ~Row();
  // The value for a FieldInfo::index given by the Resolver. A value of
  // another type than the one resolved is read as that type's blank value.
  virtual value::Value Field(int index) const = 0;
  // Appends the text of a C or M field to *out. The default goes through
  // Field(); a record buffer can override it to copy without allocating.
  virtual void AppendText(int index, std::string* out) const;
  // For DELETED() and RECNO().
  virtual bool Deleted() const { return false; }
  virtual int64_t RecNo() const { return 0; }
};

// Settings that change results at evaluation time.
struct EvalOptions {
  // SET EXACT: off, text `=` compares over the right operand's length only
  // ("ABCD" = "AB" is true); on, texts must match except trailing blanks.
  bool exact = false;
  // The day CTOD() reads two-digit years against; blank means the present day.
  value::Date today{};
};

namespace internal {
struct Node;
}

// A compiled expression: cheap to copy (the tree is shared and immutable)
// and safe to evaluate from several threads at once.
class Expression {
 public:
  // The empty expression: type C, width 0, evaluates to "".
  Expression();

  // The result type: C, N, D, L, or M for a lone memo field.
  value::Type type() const;
  // C: the length of every result when fixed_width(), else the longest a
  // result can be (0: no bound known). N: the display width when known
  // (a field's width), else 0. D: 8. L: 1.
  int width() const;
  // True when every C result has exactly width() characters (given rows
  // that return C fields at their width).
  bool fixed_width() const;
  // N: the decimals a result is shown with (a field's decimals).
  int decimals() const;
  // The source text as compiled.
  const std::string& text() const { return text_; }

  // The value for `row`.
  value::Value Eval(const Row& row, const EvalOptions& options = {}) const;
  // Typed forms that skip building a Value. Each REQUIRES its type
  // (EvalText: C or M) and returns the blank value otherwise.
  bool EvalBool(const Row& row, const EvalOptions& options = {}) const;
  value::Decimal EvalNumber(const Row& row, const EvalOptions& options = {}) const;
  value::Date EvalDate(const Row& row, const EvalOptions& options = {}) const;
  // Replaces *out with the text result, reusing its storage.
  void EvalText(const Row& row, std::string* out, const EvalOptions& options = {}) const;

  // The compiled tree in canonical form: names in upper case, every operator
  // in parentheses, e.g. `((PROD + " ") + SIZE)`.
  std::string Serialize() const;

 private:
  friend Result<Expression> Compile(std::string_view text, const Resolver& resolver);
  Expression(std::string text, std::shared_ptr<const internal::Node> root);

  std::string text_;
  std::shared_ptr<const internal::Node> root_;
};

// Parses `text` and resolves its names and types. Failures are
// InvalidArgument with a message like
//   expr:1:5: unknown field XYZ
//   plu+xyz
//       ^ near here
Result<Expression> Compile(std::string_view text, const Resolver& resolver);

// As Compile, and the result must be logical (for filters and conditions).
Result<Expression> CompileCondition(std::string_view text, const Resolver& resolver);

}  // namespace vantor::expr

#endif  // VANTOR_PLATFORM_EXPR_EXPR_H_
