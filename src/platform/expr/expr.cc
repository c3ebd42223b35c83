/*
 * Joins parsing, compiling and evaluation behind the public interface. Compile parses the text,
 * has CompileTree turn the syntax into a typed tree, and wraps the root with its own copy of the
 * source; the first step to fail ends it with that step's status. The evaluation methods then pass
 * the root, a row and the options to the internal evaluators. A null root means the empty
 * expression, so code that uses root_ must test it or go through type() first.
 */
#include "platform/expr/expr.h"

#include <utility>

#include "platform/expr/node.h"
#include "platform/expr/syntax.h"

namespace vantor::expr {

Resolver::~Resolver() = default;
Row::~Row() = default;

void Row::AppendText(int index, std::string* out) const {
  const value::Value v = Field(index);
  // A value that isn't text adds nothing, so a mismatch reads as empty text.
  if (v.IsText()) out->append(v.text());
}

namespace {

// Stands in for the root of the empty expression.
const internal::Node& EmptyNode() {
  // Built once on first use, which the language makes thread-safe, and then shared as a constant.
  static const internal::Node node = [] {
    internal::Node n;
    n.constant = value::Value::Char("");
    n.fixed = true;
    return n;
  }();
  return node;
}

}  // namespace

Expression::Expression() = default;

Expression::Expression(std::string text, std::shared_ptr<const internal::Node> root)
    : text_(std::move(text)), root_(std::move(root)) {}

value::Type Expression::type() const { return root_ ? root_->type : value::Type::kChar; }
int Expression::width() const { return root_ ? root_->width : 0; }
bool Expression::fixed_width() const { return root_ ? root_->fixed : true; }
int Expression::decimals() const { return root_ ? root_->decimals : 0; }

value::Value Expression::Eval(const Row& row, const EvalOptions& options) const {
  return internal::EvalValue(root_ ? *root_ : EmptyNode(), {row, options});
}

bool Expression::EvalBool(const Row& row, const EvalOptions& options) const {
  // The empty expression reports type C, so this test also keeps a null root from being
  // dereferenced below.
  if (type() != value::Type::kLogical) return false;
  return internal::EvalBool(*root_, {row, options});
}

value::Decimal Expression::EvalNumber(const Row& row, const EvalOptions& options) const {
  if (type() != value::Type::kNumeric) return value::Decimal();
  return internal::EvalNum(*root_, {row, options});
}

value::Date Expression::EvalDate(const Row& row, const EvalOptions& options) const {
  if (type() != value::Type::kDate) return value::Date();
  return internal::EvalDate(*root_, {row, options});
}

void Expression::EvalText(const Row& row, std::string* out,
                          const EvalOptions& options) const {
  // Cleared before the type test, so a mismatch leaves empty text and not the previous row's
  // result.
  out->clear();
  if (root_ && (root_->type == value::Type::kChar || root_->type == value::Type::kMemo)) {
    internal::EvalText(*root_, {row, options}, out);
  }
}

std::string Expression::Serialize() const {
  return internal::SerializeNode(root_ ? *root_ : EmptyNode());
}

Result<Expression> Compile(std::string_view text, const Resolver& resolver) {
  Result<Syntax> tree = Parse(text);
  if (!tree.ok()) return tree.status();
  auto root = internal::CompileTree(*tree, resolver, text);
  if (!root.ok()) return root.status();
  return Expression(std::string(text), std::move(*root));
}

Result<Expression> CompileCondition(std::string_view text, const Resolver& resolver) {
  Result<Expression> e = Compile(text, resolver);
  if (e.ok() && e->type() != value::Type::kLogical) {
    // The type belongs to the expression as a whole, so the error points at its start, offset 0.
    return SyntaxError(
        text, 0,
        std::string("condition must be logical, not ") + static_cast<char>(e->type()));
  }
  return e;
}

}  // namespace vantor::expr
