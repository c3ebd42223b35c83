/*
 * Collects a print job in memory and turns it into one PDF file when the job ends. OpenPdfSink
 * checks the destination and hands out a PdfSink; its Write only appends, and its Finish picks a
 * free name and calls WritePdf, which lays out, draws and stores the document. File names and
 * creation dates share one formatter, TimeText, with different separators.
 */
#include "platform/device/pdf_sink.h"

#include <time.h>

#include <ctime>

#include "platform/device/file_services.h"
#include "platform/device/pdf_render.h"

namespace vantor::device {
namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& notes) {
  std::string out;
  for (const std::string& n : notes) out += (out.empty() ? "" : "; ") + n;
  return out;
}

class PdfSink final : public Sink {
 public:
  PdfSink(fs::path folder, std::string port, JobTime started, PageSetup setup)
      : folder_(std::move(folder)),
        port_(std::move(port)),
        started_(started),
        setup_(std::move(setup)) {}
  // A sink dropped without Finish still writes its file, but the outcome is lost, so callers that
  // need it must call Finish themselves.
  ~PdfSink() override { (void)Finish(); }

  Status Write(std::string_view bytes) override {
    bytes_.append(bytes);
    return Status::Ok();
  }

  Status Finish() override {
    if (finished_) return Status::Ok();
    // Set before the work, so a Finish that failed is not tried again by the destructor.
    finished_ = true;
    const fs::path out = FreeName();
    Result<std::vector<std::string>> notes = WritePdf(bytes_, setup_, started_, out);
    if (!notes.ok()) return notes.status();
    if (notes->empty()) return Status::Ok();
    // The file exists at this point; the failing status is how the layout notes reach the caller.
    return Status::InvalidArgument(out.string() + " written, but " + Joined(*notes));
  }

 private:
  // Tries the plain name, then "-2", "-3" and so on until one is not in use. The check and the
  // later write are separate steps.
  fs::path FreeName() const {
    const std::string name = PdfJobName(port_, started_);
    fs::path path = folder_ / name;
    // Drops the four characters of ".pdf", which PdfJobName puts at the end, so that the number
    // goes before the extension.
    const std::string stem = name.substr(0, name.size() - 4);
    for (int n = 2; FileExists(path); ++n) {
      path = folder_ / (stem + "-" + std::to_string(n) + ".pdf");
    }
    return path;
  }

  fs::path folder_;
  std::string port_;
  JobTime started_;
  PageSetup setup_;
  std::string bytes_;
  bool finished_ = false;
};

void TwoDigits(std::string& out, int n) {
  // 7 gives "07"; the second remainder keeps this a single digit, so 123 would give "23".
  out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

// "yyyy" `date_sep` "mm" `date_sep` "dd" `between` "hh" `time_sep` "mm" ...
std::string TimeText(const JobTime& t, std::string_view date_sep, char between,
                     std::string_view time_sep) {
  std::string out = std::to_string(t.date.Year());
  while (out.size() < 4) out.insert(out.begin(), '0');
  out += date_sep;
  TwoDigits(out, t.date.Month());
  out += date_sep;
  TwoDigits(out, t.date.Day());
  out += between;
  // For 36907 seconds the hour is 10, the minute 615 % 60 = 15 and the second 7.
  TwoDigits(out, t.seconds_of_day / 3600);
  out += time_sep;
  TwoDigits(out, t.seconds_of_day / 60 % 60);
  out += time_sep;
  TwoDigits(out, t.seconds_of_day % 60);
  return out;
}

}  // namespace

JobTime MachineTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  JobTime t;
  // tm_year counts from 1900 and tm_mon from 0.
  t.date = value::Date::FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)
               .value_or(value::Date());
  t.seconds_of_day = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return t;
}

std::string PdfJobName(std::string_view port, const JobTime& started) {
  return std::string(port) + "-" + TimeText(started, "", '-', "") + ".pdf";
}

std::string IsoTime(const JobTime& time) { return TimeText(time, "-", 'T', ":"); }

Result<std::vector<std::string>> WritePdf(std::string_view bytes, const PageSetup& setup,
                                          const JobTime& created, const fs::path& out) {
  PrintedPages pages = LayOutPages(bytes, setup);
  Result<std::string> pdf = RenderPdf(pages, IsoTime(created));
  // Returning before the write leaves an existing `out` untouched when drawing fails.
  if (!pdf.ok()) return pdf.status();
  VANTOR_RETURN_IF_ERROR(WriteFileAtomically(out, *pdf));
  // A member of a local is not moved by a plain return, hence the explicit move.
  return std::move(pages.notes);
}

Result<std::unique_ptr<Sink>> OpenPdfSink(const Destination& destination,
                                          const JobContext& context) {
  // Reports an unusable folder when the job opens, before its bytes are gathered.
  VANTOR_RETURN_IF_ERROR(TestDestination(destination));
  PageSetup setup;
  setup.paper = destination.paper;
  setup.compressed = context.compressed;
  setup.reset = context.reset;
  return std::unique_ptr<Sink>(new PdfSink(destination.path, destination.name,
                                           context.started.value_or(MachineTime()),
                                           std::move(setup)));
}

}  // namespace vantor::device
