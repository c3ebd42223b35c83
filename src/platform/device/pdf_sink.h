// Print jobs as PDF files: the `pdf FOLDER [a4|letter]` kind of devices.cfg
// and the vantor-pdf tool. A job's bytes are gathered while it runs; when it
// finishes they are laid out (print_pages.h), drawn (pdf_render.h) and
// written under a temporary name, synced and renamed, so a file under its
// final name is always whole.
#ifndef VANTOR_PLATFORM_DEVICE_PDF_SINK_H_
#define VANTOR_PLATFORM_DEVICE_PDF_SINK_H_

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/device/print_pages.h"
#include "platform/device/print_sink.h"

namespace vantor::device {

// The machine's clock, local time.
JobTime MachineTime();

// "<port>-<yyyymmdd-hhmmss>.pdf".
std::string PdfJobName(std::string_view port, const JobTime& started);
// "YYYY-MM-DDThh:mm:ss", the form of a PDF creation date.
std::string IsoTime(const JobTime& time);

// Lays out and draws `bytes` and writes the PDF to `out` (replacing it),
// `created` its creation date. What may not come out right on paper (a bar
// code too near the edge) is returned; the file is written all the same.
Result<std::vector<std::string>> WritePdf(std::string_view bytes, const PageSetup& setup,
                                          const JobTime& created,
                                          const std::filesystem::path& out);

// A job of a `pdf` port. Its file is named by PdfJobName (after
// destination.name) in the folder of `destination` (with "-2", "-3" ... before ".pdf"
// when that name is taken, so no earlier job is lost). Finish says where the file went
// when WritePdf had something to report. Fails as TestDestination does when the folder
// cannot take the file.
Result<std::unique_ptr<Sink>> OpenPdfSink(const Destination& destination,
                                          const JobContext& context);

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_PDF_SINK_H_
