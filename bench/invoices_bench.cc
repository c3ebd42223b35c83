// Customer-accounts speed on generated tables: 10,000 clients in
// CLIENT.DBF and 50,000 invoices in INVOICE.DBF (4 each for most clients,
// 100 each for the 100 clients with the most), driven headless through the
// program's App with the real screens. Each figure is the time from a key
// being handed to the program to its next wait for a key.
//
//   open browse      a client's invoices selected and the browse drawn
//                    (the sale-entry screen's Show Receivables)
//   Down / PgDn      moving in that browse
//   invoice found    the payment's date taken: the invoice looked up by
//                    its number and the payment box shown
//   post payment     the key confirming a payment: the invoice written and
//                    the payment noted in its client's history
//
// Usage: invoices_bench [rounds] [directory]
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_util.h"
#include "core/app.h"
#include "data/files.h"
#include "data/layouts.h"
#include "key_timing.h"
#include "platform/table/table.h"
#include "platform/term/clock.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "pos/invoices/invoices.h"
#include "ui/tables.h"

namespace vantor::bench {
namespace {

namespace key = term::key;
using Clock = std::chrono::steady_clock;
using value::Decimal;
using value::Value;

constexpr int kClients = 10000;
constexpr int kInvoices = 50000;
constexpr int kBigClients = 100;
constexpr int kBigInvoices = 100;

enum Label { kOpen, kDown, kPgDn, kFind, kPost, kLabelCount };
const char* const kLabels[] = {"open browse (client)", "Down", "PgDn",
                               "payment: invoice found", "post payment"};

// Keys the driver below reads at its own waits between the screens.
constexpr term::Key kBrowse = 'B';
constexpr term::Key kPay = 'P';

std::string CustNo(int client) {
  const std::string n = std::to_string(client);
  return std::string(5 - n.size(), '0') + n;
}

Status Generate(const std::string& dir) {
  using table::Table;
  const data::DataDir where{.dir = dir};
  VANTOR_RETURN_IF_ERROR(Table::Create(dir + "/CLIENT.DBF",
                                       data::LayoutFields(data::Layout::kClient),
                                       where.create_options("CLIENT.DBF")));
  auto clients = Table::Open(dir + "/CLIENT.DBF");
  if (!clients.ok()) return clients.status();
  for (int c = 1; c <= kClients; ++c) {
    VANTOR_RETURN_IF_ERROR((*clients)->AppendBlank());
    VANTOR_RETURN_IF_ERROR(
        (*clients)->Put("FNAME", Value::Char("F" + std::to_string(c))));
    VANTOR_RETURN_IF_ERROR((*clients)->Put("LNAME", Value::Char("CLIENT " + CustNo(c))));
    VANTOR_RETURN_IF_ERROR((*clients)->Put("UDF", Value::Char(CustNo(c))));
    VANTOR_RETURN_IF_ERROR((*clients)->Put("NOTES", Value::Memo("opened\r\n")));
  }
  VANTOR_RETURN_IF_ERROR((*clients)->Close());
  VANTOR_RETURN_IF_ERROR(Table::Create(dir + "/INVOICE.DBF",
                                       data::LayoutFields(data::Layout::kXInvoice),
                                       where.create_options("INVOICE.DBF")));
  auto invoices = Table::Open(dir + "/INVOICE.DBF");
  if (!invoices.ok()) return invoices.status();
  std::mt19937 rng(20260302);
  const value::Date day = *value::Date::FromYmd(2026, 3, 2);
  for (int i = 0; i < kInvoices; ++i) {
    const int big = kBigClients * kBigInvoices;
    const int client = i < big ? 1 + i % kBigClients
                               : kBigClients + 1 + (i - big) % (kClients - kBigClients);
    const Decimal total =
        Decimal::FromScaled(1000 + static_cast<int64_t>(rng() % 90000), 2);
    VANTOR_RETURN_IF_ERROR((*invoices)->AppendBlank());
    const auto put = [&](std::string_view f, const Value& v) {
      return (*invoices)->Put(f, v);
    };
    VANTOR_RETURN_IF_ERROR(put("INV_NO", Value::Number(Decimal(1001 + i))));
    VANTOR_RETURN_IF_ERROR(
        put("INV_DATE", Value::FromDate(day - static_cast<int64_t>(rng() % 400))));
    VANTOR_RETURN_IF_ERROR(put("TOTAL", Value::Number(total)));
    VANTOR_RETURN_IF_ERROR(put("BALANCE", Value::Number(total)));
    VANTOR_RETURN_IF_ERROR(put("QUOTE_ONLY", Value::Logical(i % 10 == 9)));
    VANTOR_RETURN_IF_ERROR(put("CNAME", Value::Char("F" + std::to_string(client) +
                                                    " CLIENT " + CustNo(client))));
    VANTOR_RETURN_IF_ERROR(put("CUST_NO", Value::Char(CustNo(client))));
    VANTOR_RETURN_IF_ERROR(put("NOTES", Value::Memo("  777          MILK\r\n")));
  }
  return (*invoices)->Close();
}

void Type(std::vector<Scripted>& s, const std::string& text) {
  for (char ch : text) s.push_back({static_cast<unsigned char>(ch), -1});
}

// Each round: a big client's browse opened, 40 Downs and 3 PgDns in it,
// left; then a payment of 1.00 on one of the invoices of the next round's
// client.
std::vector<Scripted> Script(int rounds) {
  std::vector<Scripted> s;
  for (int r = 0; r < rounds; ++r) {
    s.push_back({kBrowse, kOpen});
    for (int i = 0; i < 40; ++i) s.push_back({key::kDown, kDown});
    for (int i = 0; i < 3; ++i) s.push_back({key::kPgDn, kPgDn});
    s.push_back({key::kEscape, -1});
    s.push_back({kPay, -1});
    const int invoice = 1001 + (r * 37) % (kBigClients * kBigInvoices);
    Type(s, std::to_string(invoice));
    s.push_back({key::kEnter, -1});
    Type(s, "1");
    s.push_back({key::kEnter, -1});
    s.push_back({key::kEnter, kFind});  // today; the invoice looked up
    s.push_back({key::kEnter, kPost});
  }
  return s;
}

int Main(int rounds, std::string dir) {
  const bool own_dir = dir.empty();
  if (own_dir) {
    dir = MakeScratchDir("vantor-invoices-bench");
    if (dir.empty()) return 1;
  }
  Clock::time_point start = Clock::now();
  Status s = Generate(dir);
  const double generate_ms = MsSince(start);
  const std::vector<Scripted> script = Script(rounds);
  auto backend = std::make_unique<TimingBackend>(script, kLabelCount);
  TimingBackend* timing = backend.get();
  core::App app(
      std::move(backend),
      std::make_unique<term::FakeClock>(*value::Date::FromYmd(2026, 3, 2), 9 * 3600),
      dir);
  app.XPRV = 3;
  start = Clock::now();
  if (s.ok()) s = pos::invoices::CheckInvoiceTable(app);
  const double index_ms = MsSince(start);
  workarea::WorkAreas& areas = app.areas();
  if (s.ok()) s = pos::invoices::OpenClients(app, areas.area(pos::kClientArea));
  if (s.ok())
    s = pos::invoices::OpenInvoices(app, areas.area(pos::invoices::kInvoiceArea));
  if (!s.ok()) {
    std::fprintf(stderr, "invoices_bench: %s\n", s.ToString().c_str());
    return 1;
  }
  std::printf(
      "invoices_bench: %d clients and %d invoices written in %.0f ms, indexed in %.0f "
      "ms\n",
      kClients, kInvoices, generate_ms, index_ms);
  pos::Pos pos;
  pos.PLDATE = app.clock().Today();
  pos.XCDATA = true;
  start = Clock::now();
  for (int r = 0; !app.quitting(); ++r) {
    const term::Key k = app.keyboard().Inkey(0);
    if (k == key::kEof) break;
    if (k == kBrowse) {
      (void)pos::INVOICE(app, pos, "GETACCOUNT", CustNo(1 + r % kBigClients));
    } else if (k == kPay) {
      pos::invoices::INVPAYMENT(app, pos, "");
    }
  }
  std::printf("%zu keys in %.0f ms\n\n", timing->used(), MsSince(start));
  FinishTimedRun(app, *timing, script.size(), "the customer accounts", kLabels, 26,
                 own_dir, dir);
  return 0;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
  return vantor::bench::Main(rounds > 0 ? rounds : 50, argc > 2 ? argv[2] : "");
}
