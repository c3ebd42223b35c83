// Fuzz target: any text must compile or fail cleanly, and what compiles must
// evaluate without fault, keep its promised width, and read back from its
// own Serialize() form to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/expr/expr.h"
#include "platform/expr/fake_table.h"

namespace {

using vantor::expr::FakeTable;
using vantor::value::Decimal;
using vantor::value::Type;
using vantor::value::Value;

const FakeTable& Table() {
  // Allocated once and not deleted, so the same table serves every input.
  static const FakeTable* table = [] {
    auto* t = new FakeTable;
    t->Add("PROD", Type::kChar, 30, 0, Value::Char("Widget blue"));
    t->Add("PLU", Type::kChar, 12, 0, Value::Char("12AB"));
    t->Add("SIZE", Type::kChar, 8, 0, Value::Char(" XL"));
    t->Add("CLASS", Type::kChar, 10, 0, Value::Char("tools"));
    t->Add("SUPPLIER", Type::kChar, 22, 0, Value::Char("ACME"));
    t->Add("UDF", Type::kChar, 30, 0, Value::Char("00042 x"));
    t->Add("YTDGROSS", Type::kNumeric, 10, 2,
           Value::Number(Decimal::FromScaled(123450, 2)));
    t->Add("JANACT", Type::kNumeric, 6, 0, Value::Number(Decimal(-7)));
    t->Add("UNITPRICE", Type::kNumeric, 8, 2, Value::Number(Decimal::FromScaled(250, 2)));
    t->Add("SALES_DATE", Type::kDate, 8, 0,
           Value::FromDate(*vantor::value::Date::FromYmd(1994, 3, 5)));
    t->Add("NODATE", Type::kDate, 8, 0, Value::FromDate(vantor::value::Date()));
    t->Add("FLAG", Type::kLogical, 1, 0, Value::Logical(true));
    t->Add("NOTES", Type::kMemo, 10, 0, Value::Memo("Blue paint"));
    t->set_recno(3);
    return t;
  }();
  return *table;
}

void Check(bool ok) {
  // abort() works in builds that compile assert() out, and the fuzzer sees it as a crash.
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const FakeTable& t = Table();
  auto e = vantor::expr::Compile(text, t);
  if (!e.ok()) {
    Check(e.status().IsInvalidArgument());
    // rfind with position 0 is a prefix test. The reported line has to be 1 even when the input
    // contains line breaks.
    Check(e.status().message().rfind("expr:1:", 0) == 0);
    return 0;
  }
  // Both comparison modes run on the same compiled tree; type and width must hold in each.
  for (bool exact : {false, true}) {
    const Value v = e->Eval(t, {.exact = exact});
    Check(v.type() == e->type());
    // Relies on rows that return C fields at their full width.
    if (v.IsText() && e->fixed_width())
      Check(v.text().size() == static_cast<size_t>(e->width()));
    // Without a fixed width, width() is only an upper bound, and 0 means no bound is known, so
    // nothing can be checked then.
    if (v.IsText() && !e->fixed_width() && e->width() > 0) {
      Check(v.text().size() <= static_cast<size_t>(e->width()));
    }
  }
  const std::string canonical = e->Serialize();
  auto again = vantor::expr::Compile(canonical, t);
  Check(again.ok());
  // The second form is compared with the first, not with the input, whose case and spacing may
  // differ: `prod+plu` becomes `(PROD + PLU)`, which must then come back unchanged.
  Check(again->Serialize() == canonical);
  Check(again->type() == e->type() && again->width() == e->width() &&
        again->fixed_width() == e->fixed_width());
  return 0;
}
