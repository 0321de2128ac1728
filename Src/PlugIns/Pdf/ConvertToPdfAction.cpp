/*
 * Lays out a rich-text file as PDF, from bytes to bytes, with the file access kept in the action.
 * `DoPDFOperation` checks both paths and the source's extension before it reads anything, and
 * writes the output once the whole PDF is in memory.
 */
#include "PlugIns/Pdf/ConvertToPdfAction.h"

#include "Platform/Files/PathText.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Text.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

void TJQPDFConvertToPDFAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.pdf.convert.to")
        .ActionName("Convert to PDF")
        .Keywords("PDF RTF convert")
        .Help(7970, "Plugins/ConvertToPDF.html");
    type.Property("SourceFile", &Self::SourceFile).Caption("Source File").Help("The rich-text (.rtf) file to convert");
    type.Property("OutputPDFFile", &Self::OutputPDFFile).Caption("PDF File").Help("The PDF file to create");
}

QString TJQPDFConvertToPDFAction::GetFormattedDescription() const
{
    return GetActionName() + " [ Convert " + SourceFile + " to " + OutputPDFFile + " ]";
}

bool TJQPDFConvertToPDFAction::DoPDFOperation()
{
    const TPath output = ExpandRequired("PDF File", OutputPDFFile).Value;
    const TPath source = ExistingFile("Source File", SourceFile, "Source File not found: ");
    // The name alone decides, whatever its case: "Letter.rtf" passes, and a file without an
    // extension is refused.
    if (!SameText(ExtractFileExt(source.Name()), ".RTF"))
        return Fail("Source type unknown: " + ShownEscaped(source.Name()));
    try {
        const QByteArray pdf = PdfKit().RichTextToPdf(ReadAllBytes(source), Work());
        // A stop may come too late for the layout to notice. Raised here, before the write, it
        // leaves the output file untouched and is reported by `FailWork` as "Stopped."
        Work().ThrowIfStopped();
        WriteAllBytes(output, pdf);
        LogSuccess("Converted RTF file to PDF");
    } catch (const std::exception& error) {
        return FailWork("Error converting to PDF: ", error);
    }
    // The action ends with its work: a stop that comes now is the engine's to honour, before the next action.
    return true;
}

} // namespace Quillax
