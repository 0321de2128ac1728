/*
 * Stamps formatted text onto pages of a PDF file, in a new file or in place. `DoPDFOperation`
 * expands and checks the settings, takes up the output, and only then parses the page range and
 * has the back end insert the text. The two modes part at the end: a copy goes through the
 * prepared replacement, while an edit in place drops it and works through `EditFile`.
 */
#include "PlugIns/Pdf/PdfEditAction.h"

#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Numbers.h"
#include "PlugIns/Pdf/PageRange.h"

namespace Quillax {

void TJQPDFEditAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.pdf.edit")
        .ActionName("PDF Insert Text")
        .Keywords("PDF text stamp watermark insert")
        .Help(7980, "Plugins/PDFInsertText.html");
    type.Property("InputPDFFile", &Self::InputPDFFile).Caption("Input PDF File").Help("The PDF file to add text to");
    type.Property("OutputPDFFile", &Self::OutputPDFFile)
        .Caption("Output PDF File")
        .Help("The PDF file to create; not used when the source file is edited");
    type.Property("HTMLTextOut", &Self::HTMLTextOut)
        .Caption("HTML Text")
        .Help("The text to insert, with simple HTML tags for its formatting");
    type.Property("TextOutX", &Self::TextOutX)
        .Caption("X Location")
        .Help("Points from the left edge of the page as displayed");
    type.Property("TextOutY", &Self::TextOutY)
        .Caption("Y Location")
        .Help("Points from the top edge of the page as displayed");
    type.Property("PageRange", &Self::PageRange)
        .Caption("Page Range")
        .Help("The pages to write on, such as 1,3-5; empty means the first page");
    type.Property("EditInputFile", &Self::EditInputFile)
        .Caption("Edit Source File")
        .Help("The text is written into the input file itself");
}

QString TJQPDFEditAction::GetFormattedDescription() const
{
    QString description = GetActionName() + " [ Add text at " + TextOutX + "," + TextOutY + " to " + InputPDFFile;
    if (!EditInputFile)
        description += " => " + OutputPDFFile;
    return description + " ]";
}

double TJQPDFEditAction::Location(const QString& caption, const QString& text, const QString& axis)
{
    const TExpandedText value = ExpandRequired(caption, text);
    // Fractions are accepted, so "72.5" places the text at 72.5 points.
    const std::optional<double> number = TryStrToFloat(value.Value);
    if (!number)
        throw EFailAction(axis + " location is not a valid integer: " + value.Masked);
    return *number;
}

bool TJQPDFEditAction::DoPDFOperation()
{
    const TPath input = ExistingFile("Input PDF File", InputPDFFile, "Input File not found: ");
    // In place, the output is the input itself, and the output setting is not even expanded.
    const TPath output = EditInputFile ? input : TPath(ExpandRequired("Output PDF File", OutputPDFFile).Value);
    TTextPlacement text;
    text.X = Location("X Location", TextOutX, "X");
    text.Y = Location("Y Location", TextOutY, "Y");
    // Not a required value: a text that is empty after expansion becomes "1" below.
    const QString range = Expand("Page Range", PageRange).Value;

    // The output is taken up first, so that a target that cannot be written fails before any work; it changes
    // only once the text is in place, and a failure leaves it as it was.
    std::optional<TFileReplacement> replacement;
    try {
        TReplaceOptions options;
        // Hands over the input's identity, so that an output path leading to the same file can be
        // told apart. An edit in place has the same file on both sides by design and leaves this
        // out.
        if (!EditInputFile)
            options.NotSameAs = StatusOf(input);
        replacement.emplace(output, options);
    } catch (const std::exception&) {
        return Fail("Error creating output file: " + output.Shown());
    }
    text.Html = Expand("HTML Text", HTMLTextOut).Value;
    try {
        // Parsed inside the `try`, so an invalid range is reported as a failure to insert text.
        text.Pages = ParsePageRange(range.isEmpty() ? "1" : range);
        if (EditInputFile) {
            // Under the file's lock, so that no other branch changes it between the read and the write.
            replacement.reset();
            EditFile(input, [&](const std::optional<QByteArray>& pdf) {
                return PdfKit().InsertText(pdf ? *pdf : ReadAllBytes(input), text); // Which reports a missing file.
            });
        } else {
            // If the insertion throws, `Commit` is not reached and the replacement is dropped with
            // the output unchanged.
            replacement->Stream().WriteBytes(PdfKit().InsertText(ReadAllBytes(input), text));
            replacement->Commit();
        }
        return Succeed("Added text to " + output.Shown());
    } catch (const std::exception& error) {
        return Fail("Error inserting text: " + MessageOf(error));
    }
}

} // namespace Quillax
