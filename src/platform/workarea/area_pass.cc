// Expressions over an area, its filter, locate / continue, passes over its
// records and transfers to and from other files in its order.
#include "platform/workarea/area.h"

namespace vantor::workarea {

// ---------------------------------------------------------------- Expressions

expr::EvalOptions Area::eval_options() const {
  // The settings are read at each call, so an expression compiled earlier follows an exact switch
  // that is flipped afterwards.
  return expr::EvalOptions{options_.settings->exact, options_.open.today};
}

Result<expr::Expression> Area::Compile(std::string_view text) const {
  return expr::Compile(text, *resolver_);
}

// The predicate owns the compiled expression but holds a bare pointer to this area, so it must not
// outlive it. It reads whatever record is current when it is called, not the one current when it
// was made.
Result<table::Predicate> Area::Condition(std::string_view text) const {
  auto e = expr::CompileCondition(text, *resolver_);
  if (!e.ok()) return e.status();
  return table::Predicate([this, e = std::move(*e)]() -> Result<bool> {
    return e.EvalBool(*row_, eval_options());
  });
}

value::Value Area::Eval(const expr::Expression& e) const {
  return e.Eval(*row_, eval_options());
}

// ---------------------------------------------------------------- Filter, locate

Status Area::SetFilter(std::string_view condition) {
  // Text that is empty or only spaces clears the filter instead of being compiled.
  if (condition.find_first_not_of(' ') == std::string_view::npos) {
    SetFilter(table::Predicate());
    return Status::Ok();
  }
  // Compiling comes first, so a condition that is refused leaves the earlier filter in force.
  auto filter = Condition(condition);
  if (!filter.ok()) return filter.status();
  SetFilter(std::move(*filter));
  return Status::Ok();
}

void Area::SetFilter(table::Predicate filter) {
  filter_ = std::move(filter);
  table_->set_filter(filter_);
}

Result<bool> Area::Locate(table::Predicate condition) {
  // The condition is kept even when the search finds nothing, because Continue uses it again.
  locate_ = std::move(condition);
  return LocateFrom(true);
}

Result<bool> Area::Locate(std::string_view condition) {
  // A condition that does not compile returns before locate_ is touched, so Continue still works
  // with the previous one.
  auto cond = Condition(condition);
  if (!cond.ok()) return cond.status();
  return Locate(std::move(*cond));
}

Result<bool> Area::Continue() {
  // At end of file there is no next record to try, and without a stored condition there is nothing
  // to test. Both count as not found, not as errors.
  if (!locate_ || Eof()) {
    found_ = false;
    return false;
  }
  return LocateFrom(false);
}

Result<bool> Area::LocateFrom(bool from_top) {
  // GoTop and Skip both clear found_ and pick up the deleted setting, so running off the end below
  // returns false with found_ already false. Continue starts one record further on, otherwise it
  // would find the same match again.
  VANTOR_RETURN_IF_ERROR(from_top ? GoTop() : Skip(1));
  for (; !Eof();) {
    auto hit = locate_();
    if (!hit.ok()) return hit.status();
    if (*hit) {
      found_ = true;
      return true;
    }
    VANTOR_RETURN_IF_ERROR(Skip(1));
  }
  return false;
}

// ---------------------------------------------------------------- Passes

// Moves on from the record just visited (`recno`, whose controlling entry
// was `key` when the visit began) to the next one to visit. In index
// order the walk goes on from that entry's place, so a record the action
// moved is neither followed to its new place nor met twice.
Status Area::PassStep(std::string* key, uint32_t recno, std::vector<bool>* visited) {
  index::Index* ix = Controlling();
  if (ix == nullptr) {
    // The action may have moved to another record. Record order has no key to go by, so the walk
    // returns to the visited record before stepping on.
    if (RecNo() != recno) VANTOR_RETURN_IF_ERROR(table_->GoTo(recno));
    return table_->Skip(1);
  }
  // The action's pending change has to reach the indexes before the old entry is looked up.
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  // Records added by the action can have numbers beyond the size chosen when the pass began.
  if (recno >= visited->size()) visited->resize(recno + 1, false);
  (*visited)[recno] = true;
  // If the entry is still there, step over it. If the action changed the key, Find stops where the
  // entry used to be, which is already the next entry, and a further Next would miss a record.
  if (ix->Find(*key, recno)) ix->Next();
  auto landed = LandForward(ix, visited);
  if (!landed.ok()) return landed.status();
  if (!*landed) return GoPhantom(false);
  bof_ = false;
  return Status::Ok();
}

Status Area::ForEach(const Scope& scope, const std::function<Status()>& action) {
  found_ = false;
  Sync();
  if (scope.range == Scope::Range::kAll) {
    VANTOR_RETURN_IF_ERROR(GoTop());
  } else if (!Eof()) {
    // A pass that does not cover the whole area starts at the current record, or at the next shown
    // one if the filter or the deleted setting hides it.
    auto shown = table_->Visible();
    if (!shown.ok()) return shown.status();
    if (!*shown) VANTOR_RETURN_IF_ERROR(Skip(1));
  }
  index::Index* ix = Controlling();
  std::vector<bool> visited;
  // Slots are indexed by record number, which starts at 1, hence the extra one.
  if (ix != nullptr) visited.assign(static_cast<size_t>(RecCount()) + 1, false);
  std::string key;
  for (int64_t done = 0; !Eof(); ++done) {
    // The count limits records looked at, not records acted on: with a count of 3, three records
    // that fail for_cond still end the pass. The area is left on the record after the last one
    // visited.
    if (scope.range == Scope::Range::kNext && done >= scope.count) break;
    if (scope.while_cond) {
      auto go_on = scope.while_cond();
      if (!go_on.ok()) return go_on.status();
      if (!*go_on) break;
    }
    const auto recno = static_cast<uint32_t>(RecNo());
    // The key is taken before the action runs, since PassStep needs the place the record had when
    // its visit began.
    if (ix != nullptr)
      KeyOf(indexes_[static_cast<size_t>(order_ - 1)], table_->Current(), &key);
    bool act = true;
    if (scope.for_cond) {
      auto meets = scope.for_cond();
      if (!meets.ok()) return meets.status();
      act = *meets;
    }
    if (act) VANTOR_RETURN_IF_ERROR(action());
    VANTOR_RETURN_IF_ERROR(PassStep(&key, recno, &visited));
  }
  return Status::Ok();
}

Result<int64_t> Area::Count(const Scope& scope) {
  int64_t n = 0;
  VANTOR_RETURN_IF_ERROR(ForEach(scope, [&n] {
    ++n;
    return Status::Ok();
  }));
  return n;
}

Result<value::Decimal> Area::Sum(std::string_view expression, const Scope& scope) {
  auto e = Compile(expression);
  if (!e.ok()) return e.status();
  // Checked before the pass, so a refused expression does not move the area.
  if (e->type() != value::Type::kNumeric) {
    return Status::InvalidArgument("only numbers can be summed: " +
                                   std::string(expression));
  }
  const expr::EvalOptions options = eval_options();
  value::Decimal total;
  // A lone numeric field, the usual case, is added up from its digits in
  // one exact integer; only cells of another shape go through Decimal.
  const int field = table_->FieldIndex(e->Serialize());
  // The serialized expression is looked up as a field name; a compound expression such as "onhand
  // * 2" gives no index and takes the general path below.
  if (field >= 0 && table_->field(field).type == value::Type::kNumeric) {
    const int decimals = table_->field(field).decimals;
    // Cells are added as whole units of the last decimal place: with two decimals, 5.00 and 3.00
    // add up as 500 + 300 = 800, which becomes 8.00 at the end.
    __int128 scaled = 0;
    VANTOR_RETURN_IF_ERROR(ForEach(scope, [&] {
      if (auto m = ScaledNumber(row_->Cell(field), decimals)) {
        scaled += *m;
      } else {
        total += e->EvalNumber(*row_, options);
      }
      return Status::Ok();
    }));
    // Cells that ScaledNumber could not read were added to total, so both parts make up the
    // result.
    return total + value::Decimal::FromScaled(scaled, decimals);
  }
  VANTOR_RETURN_IF_ERROR(ForEach(scope, [&] {
    total += e->EvalNumber(*row_, options);
    return Status::Ok();
  }));
  return total;
}

Status Area::DeleteAll(const Scope& scope) {
  return ForEach(scope, [this] { return Delete(); });
}

// ---------------------------------------------------------------- Transfers

table::RecordCursor Area::Cursor() {
  // Stepping goes through GoTop and Skip, so a copy follows the controlling order, the filter and
  // the deleted setting, and moves this area's current record as it runs. The closure must not
  // outlive the area.
  return [this](bool first) -> Result<bool> {
    VANTOR_RETURN_IF_ERROR(first ? GoTop() : Skip(1));
    return !Eof();
  };
}

Result<int64_t> Area::AppendFrom(const std::string& path, std::string_view condition) {
  table::OpenOptions open = options_.open;
  open.read_only = true;
  auto source = table::Table::Open(path, open);
  if (!source.ok()) return source.status();
  table::Predicate keep;
  // Names in the condition are resolved against the source table, not this area. The predicate
  // refers to the locals row and cond, so it is valid only during this call.
  TableResolver resolver(**source);
  RecordRow row(**source);
  row.set_image(&(*source)->Current());
  std::optional<expr::Expression> cond;
  if (condition.find_first_not_of(' ') != std::string_view::npos) {
    auto compiled = expr::CompileCondition(condition, resolver);
    if (!compiled.ok()) return compiled.status();
    cond = std::move(*compiled);
    keep = [&]() -> Result<bool> { return cond->EvalBool(row, eval_options()); };
  }
  // A pending change to the current record is written before new records are added to the same
  // table.
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  auto appended = table::AppendFromTable(*table_, **source, keep);
  if (!appended.ok()) return appended;
  VANTOR_RETURN_IF_ERROR(Commit());
  return appended;
}

Result<int64_t> Area::AppendFromSdf(const std::string& path) {
  // Same order as AppendFrom: flush, append, then commit only if the append succeeded.
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  auto appended = table::AppendFromSdf(*table_, path);
  if (!appended.ok()) return appended;
  VANTOR_RETURN_IF_ERROR(Commit());
  return appended;
}

Result<int64_t> Area::AppendFromDelimited(const std::string& path) {
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  auto appended = table::AppendFromDelimited(*table_, path);
  if (!appended.ok()) return appended;
  VANTOR_RETURN_IF_ERROR(Commit());
  return appended;
}

table::CopySpec Area::CopyFor(const CopyOptions& options) {
  table::CopySpec def;
  def.fields = options.fields;
  // A condition made by Condition reads the row of the area that made it, so it has to come from
  // the area being copied, whose records the cursor walks.
  def.condition = options.condition;
  def.order = Cursor();
  def.double_quotes = options.double_quotes;
  def.first_line = options.first_line;
  return def;
}

Status Area::CopyToTable(const std::string& path, const CopyOptions& options) {
  return table::CopyToTable(*table_, path, CopyFor(options));
}

Status Area::CopyToSdf(const std::string& path, const CopyOptions& options) {
  return table::CopyToSdf(*table_, path, CopyFor(options));
}

Status Area::CopyToDelimited(const std::string& path, const CopyOptions& options) {
  return table::CopyToDelimited(*table_, path, CopyFor(options));
}

}  // namespace vantor::workarea
