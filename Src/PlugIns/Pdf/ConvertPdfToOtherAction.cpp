/*
 * Turns a PDF file into pictures or a document. `DoPDFOperation` settles both paths, opens the
 * source through the PDF back end and hands it to `Convert`, which feeds the pages in one by one
 * and writes the files that come back. A format with a file a page returns it from `AddPage`, one
 * with a single file from `Finish`, so the loop needs no case for the format. Exceptions from
 * either step end in `FailWork`.
 */
#include "PlugIns/Pdf/ConvertPdfToOtherAction.h"

#include "Platform/Files/PathText.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

QString OutputTypeText(TPDFOutputType type)
{
    // Indexed by the enum's value, so the order must follow `TPDFOutputType`; a value outside the
    // list gives an empty string.
    static const QStringList texts{"Unknown", "HTML", "BMP", "EMF", "Excel", "JPEG", "RTF", "Text", "TIFF", "XHTML"};
    return texts.value(int(type));
}

TPath PageFileName(const TPath& output, int page)
{
    if (page == 1)
        return output;
    // For "scan.bmp" and page 2 the extension is ".bmp" and the stem "scan", which gives
    // "scan_2.bmp".
    const QString extension = ExtractFileExt(output.Text());
    const QString stem = output.Text().left(output.Text().size() - extension.size());
    return TPath::Literal(stem + '_' + IntToStr(page) + extension);
}

void TJQPDFConvertPDFToOtherAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.pdf.convert.from")
        .ActionName("Convert PDF")
        .Keywords("PDF convert HTML XHTML BMP EMF Excel JPEG RTF Text TIFF")
        .Help(7990, "Plugins/ConvertPDF.html");
    type.Property("SourcePDFFile", &Self::SourcePDFFile).Caption("Source PDF File").Help("The PDF file to convert");
    type.Property("OutputFile", &Self::OutputFile)
        .Caption("Output File")
        .Help("The file to create. BMP, JPEG and EMF put the second page into name_2.ext, and so on");
    type.Property("OutputType", &Self::OutputType).Caption("Output Type").Help("The format to convert to");
}

QString TJQPDFConvertPDFToOtherAction::GetFormattedDescription() const
{
    return GetActionName() + " [ Converting " + SourcePDFFile + " to " + OutputTypeText(OutputType) + " => " +
           OutputFile + " ]";
}

bool TJQPDFConvertPDFToOtherAction::DoPDFOperation()
{
    const TPath source = ExistingFile("Source PDF File", SourcePDFFile, "Source File not found: ");
    const TPath output = ExpandRequired("Output File", OutputFile).Value;
    try {
        const auto document = PdfKit().Open(ReadAllBytes(source), Work());
        // Refused here because `IPdfDocument::Convert` does not take this type.
        if (OutputType == TPDFOutputType::otUnknown)
            return Fail("Unknown output type");
        LogInfo("Converting to " + OutputTypeText(OutputType));
        return Convert(*document, output);
    } catch (const std::exception& error) {
        return FailWork("Error converting: ", error);
    }
}

bool TJQPDFConvertPDFToOtherAction::Convert(IPdfDocument& document, const TPath& output)
{
    const auto conversion = document.Convert(OutputType);
    LogInfo("Output to " + output.Shown());
    const int pages = document.PageCount();
    for (int page = 1; page <= pages; ++page) {
        // A stop between pages leaves the files of the earlier pages in place.
        if (IsInterrupted())
            return Fail("Stopped.");
        if (const std::optional<QByteArray> file = conversion->AddPage(page))
            WriteAllBytes(PageFileName(output, page), *file);
    }
    // Reached only after the last page, so a stopped conversion never writes a file from `Finish`.
    if (const std::optional<QByteArray> file = conversion->Finish())
        WriteAllBytes(output, *file);
    return Succeed("Processed " + IntToStr(pages) + " pages");
}

} // namespace Quillax
