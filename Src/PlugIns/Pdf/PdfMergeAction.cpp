/*
 * Joins two PDF files into one. `DoPDFOperation` checks both inputs and the output path, lets the
 * back end merge the contents in memory, and writes the result at the end. As both inputs are read
 * whole before that write, the output may be one of them. A failure or a stop before the write
 * leaves the output file as it was.
 */
#include "PlugIns/Pdf/PdfMergeAction.h"

#include "Platform/Files/SafeReplace.h"

namespace Quillax {

void TJQPDFMergeAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.pdf.merge")
        .ActionName("PDF Merge Files")
        .Keywords("PDF merge join combine")
        .Help(7960, "Plugins/PDFMerge.html");
    type.Property("PDFFile1", &Self::PDFFile1).Caption("PDF File 1").Help("The PDF file whose pages come first");
    type.Property("PDFFile2", &Self::PDFFile2).Caption("PDF File 2").Help("The PDF file whose pages follow");
    type.Property("OutputPDFFile", &Self::OutputPDFFile)
        .Caption("Output PDF File")
        .Help("The merged PDF file; it may be one of the two inputs");
    type.Property("IncludeOutlines", &Self::IncludeOutlines)
        .Caption("Include outlines")
        .Help("The bookmarks of both files are kept, pointing at their pages in the merged file");
    type.Property("IncludeFormFields", &Self::IncludeFormFields)
        .Caption("Include form fields")
        .Help("The form fields of both files are kept");
    type.Property("RenameLikeNameFields", &Self::RenameLikeNameFields)
        .Caption("Rename likename fields")
        .Help("A form field of the second file whose name the first already uses is renamed");
}

QString TJQPDFMergeAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + PDFFile1 + " + " + PDFFile2 + " => " + OutputPDFFile + " ]";
}

bool TJQPDFMergeAction::DoPDFOperation()
{
    const TPath first = ExistingFile("PDF File 1", PDFFile1, "PDF File not found: ");
    const TPath second = ExistingFile("PDF File 2", PDFFile2, "PDF File not found: ");
    const TPath output = ExpandRequired("Output PDF File", OutputPDFFile).Value;
    try {
        // The order of the files is the order of their pages. The options are filled by position,
        // so they must follow the members of `TMergeOptions`: outlines, form fields, renaming.
        const QByteArray merged = PdfKit().Merge({ReadAllBytes(first), ReadAllBytes(second)},
                                                 {IncludeOutlines, IncludeFormFields, RenameLikeNameFields}, Work());
        // Catches a stop that came after the merge last asked about one, before the output is
        // replaced.
        if (IsInterrupted())
            return Fail("Stopped.");
        WriteAllBytes(output, merged);
        return Succeed("Merged documents");
    } catch (const std::exception& error) {
        // A stop that the merge noticed itself arrives here as an exception and is reported as
        // "Stopped."
        return FailWork("Error merging PDF files: ", error);
    }
}

} // namespace Quillax
