// Pages laid out from a print job (print_pages.h) drawn as a PDF document:
// one PDF page per page of the paper chosen, the text set in DejaVu Sans
// Mono at the pitch it was printed in, rectangles filled. Built on cairo;
// a build without cairo has the same functions, which say so.
#ifndef VANTOR_PLATFORM_DEVICE_PDF_RENDER_H_
#define VANTOR_PLATFORM_DEVICE_PDF_RENDER_H_

#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/device/print_pages.h"

namespace vantor::device {

// Whether this program was built with PDF output.
bool PdfBuiltIn();

// The PDF file's bytes. `created` is its creation date,
// "YYYY-MM-DDThh:mm:ss". NotSupported in a build without PDF output,
// IOError when drawing fails.
Result<std::string> RenderPdf(const PrintedPages& pages, const std::string& created);

// The message of a build without PDF output.
inline constexpr std::string_view kNoPdfOutput =
    "this program was built without PDF output (cairo was not found); "
    "give the port another kind in devices.cfg";

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_PDF_RENDER_H_
