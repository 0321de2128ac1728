/*
 * Builds the option pages of the four PDF actions and registers each with its action. Most
 * controls are bound straight to a member of the action, so three of the frames hold no logic of
 * their own. The conversion frame is the exception: its format buttons and its output name
 * influence each other. A click on a button changes the name's extension, and a file picked in the
 * dialog selects a button; `FChosen` records whether the format shown may replace the stored one.
 */
#include "PlugIns/Pdf/Design/Registration.h"

#include "Core/Design/Page.h"
#include "Core/Design/RegisterPages.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/Text.h"
#include "PlugIns/Pdf/ConvertPdfToOtherAction.h"
#include "PlugIns/Pdf/ConvertToPdfAction.h"
#include "PlugIns/Pdf/PdfEditAction.h"
#include "PlugIns/Pdf/PdfMergeAction.h"

#include <QAbstractButton>

namespace Quillax {

namespace {

const char* const PdfFilter = "PDF Files (*.pdf)|*.pdf|All Files|*.*";
const char* const RtfFilter = "RTF Files (*.rtf)|*.rtf|All Files|*.*";
// XHTML has no entry here; it is reached through its button or by picking a file with such an
// extension under "All Files".
const char* const OutputFilter =
    "HTML Files (*.htm,*.html)|*.htm;*.html|Bitmap Files (*.bmp)|*.bmp|Excel Files (*.xls)|*.xls|"
    "Jpeg Files (*.jpg)|*.jpg|EMF Files (*.emf)|*.emf|TIFF Files (*.tiff)|*.tiff|RTF Files (*.rtf)|*.rtf|"
    "Text Files (*.txt)|*.txt|All Files|*.*";
const char* const BrowseHint = "Click to browse for location";

class TPDFMergeFrame : public TActionPage {
public:
    TPDFMergeFrame() : TActionPage("Merge Options")
    {
        using T = TJQPDFMergeAction;
        Group("PDF files to merge");
        FileEdit("edtFile1", &T::PDFFile1, "Select File", PdfFilter).Label("File 1").ButtonHint(BrowseHint);
        FileEdit("edtFile2", &T::PDFFile2, "Select File", PdfFilter).Label("File 2").ButtonHint(BrowseHint);
        FileEdit("edtOutput", &T::OutputPDFFile, "Select File", PdfFilter).Label("Output file").ButtonHint(BrowseHint);
        Group("Options");
        CheckBox("cbOutlines", "Include outlines", &T::IncludeOutlines);
        CheckBox("cbFormFields", "Include form fields", &T::IncludeFormFields);
        CheckBox("cbRenameFields", "Rename likename fields", &T::RenameLikeNameFields);
    }
};

class TPDFEditFrame : public TActionPage {
public:
    TPDFEditFrame() : TActionPage("Insert Text Options")
    {
        using T = TJQPDFEditAction;
        Group("Source file");
        FileEdit("edtFile1", &T::InputPDFFile, "Select File", PdfFilter).ButtonHint(BrowseHint);
        // Kept in a reference because the output field below is enabled by its opposite: a file
        // that is edited in place needs no output name.
        auto& editInput = CheckBox("chkEditInput", "Edit Source File", &T::EditInputFile);
        Group("Output PDF file");
        FileEdit("edtOutput", &T::OutputPDFFile, "Select File", PdfFilter).ButtonHint(BrowseHint).EnabledBy(!editInput);
        Group("Insert text");
        // The locations are edited as text, not as numbers, because the action expands them when
        // it runs.
        Edit("edtXLoc", &T::TextOutX).Label("X location");
        Edit("edtYLoc", &T::TextOutY).Label("Y location");
        Edit("edtPageRange", &T::PageRange).Label("Page range");
        Note("NOTE: Co-ordinates are\nmeasured from the top\nleft hand corner", "lblNote");
        Memo("memText", &T::HTMLTextOut).LabelAbove("HTML formatted text");
    }
};

class TPDFConvertToPDFFrame : public TActionPage {
public:
    TPDFConvertToPDFFrame() : TActionPage("Convert Options")
    {
        using T = TJQPDFConvertToPDFAction;
        Group("Source file");
        FileEdit("edtFile1", &T::SourceFile, "Select File", RtfFilter).ButtonHint(BrowseHint);
        Group("Output PDF file");
        FileEdit("edtOutput", &T::OutputPDFFile, "Select File", PdfFilter).ButtonHint(BrowseHint);
        Note("The following formats are supported: RTF", "lblFormats");
    }
};

/// A button of the output formats: its caption, the type it stands for (none for the hidden ones) and the extension
/// that a click gives the output file.
struct TFormatButton {
    // `ExtensionChoices` refers to the button by this name, so the two tables have to agree.
    const char* Name;
    const char* Caption;
    std::optional<TPDFOutputType> Type;
    const char* Extension;
};

// The order is also the index of the buttons in the radio group. `ShowType` and `ChosenType` use
// one index for both, so hidden formats need their row and their button too.
const TFormatButton FormatButtons[] = {
    {"rbHTML", "HTML", TPDFOutputType::otHTML, ".html"},
    {"rbBitmap", "Bitmap", TPDFOutputType::otBMP, ".bmp"},
    {"rbXHTML", "XHTML", TPDFOutputType::otXHTML, ".xhtml"},
    {"rbEMF", "EMF", TPDFOutputType::otEMF, ".emf"},
    {"rbTIFF", "TIFF", TPDFOutputType::otTIFF, ".tiff"},
    {"rbExcel", "Excel", TPDFOutputType::otExcel, ".xls"},
    {"rbJpeg", "Jpeg", TPDFOutputType::otJPEG, ".jpg"},
    {"rbRTF", "RTF", TPDFOutputType::otRTF, ".rtf"},
    {"rbText", "Text", TPDFOutputType::otText, ".txt"},
    {"rbPNG", "PNG", std::nullopt, ".png"},
    {"rbSVG", "SVG", std::nullopt, ".svg"},
    {"rbWMF", "WMF", std::nullopt, ".wmf"},
};

/// What a chosen file's extension selects, and the extension it gets instead, if any.
struct TExtensionChoice {
    const char* Extension;
    const char* Button;
    // Null keeps the extension as it was picked.
    const char* NewExtension = nullptr;
};

// Compared without regard to case, and the first match wins. The extension set here can differ
// from the one a click gives: picking "page.xhtml" yields "page.htm", while a click on XHTML
// yields "page.xhtml".
const TExtensionChoice ExtensionChoices[] = {
    {".HTM", "rbHTML", ".htm"},
    {".HTML", "rbHTML", ".htm"},
    {".ASPX", "rbHTML", ".htm"},
    {".ASP", "rbHTML", ".htm"},
    {".BMP", "rbBitmap"},
    {".PNG", "rbPNG"},
    {".xls", "rbExcel"},
    {".EMF", "rbEMF"},
    {".wmf", "rbWMF"},
    {".TIFF", "rbTIFF"},
    {".xhtml", "rbXHTML", ".htm"},
    {".xhtm", "rbXHTML", ".htm"},
    {".SVG", "rbSVG"},
    {".RTF", "rbRTF"},
    {".Txt", "rbText"},
    {".jpg", "rbJpeg"},
};

class TPDFConvertPDFToOtherFrame : public TActionPage {
public:
    TPDFConvertPDFToOtherFrame() : TActionPage("Convert to Options")
    {
        using T = TJQPDFConvertPDFToOtherAction;
        Group("Source PDF file");
        FileEdit("edtFile1", &T::SourcePDFFile, "Select File", PdfFilter).ButtonHint(BrowseHint);
        Group("Output file");
        auto& output = Edit("edtOutput", &T::OutputFile);
        // The dialog's result passes through `ChooseOutput`, which may change the extension and
        // the format before the field receives it.
        output.Button([this](const QString& current) { return ChooseOutput(current); }).ButtonHint(BrowseHint);
        Group("Output format");
        FFormats = &RadioGroup({});
        for (const TFormatButton& button : FormatButtons) {
            auto& radio = FFormats->Add(button.Name, button.Caption);
            // Hidden but still added, which keeps the indexes in step with `FormatButtons` and
            // lets `ChooseOutput` select the button.
            if (!button.Type)
                radio.Hidden();
            auto* widget = static_cast<QAbstractButton*>(radio.Widget());
            // Qt emits `released` for a user's press but not for a button checked from code, so a
            // name picked in the dialog keeps the extension that `ChooseOutput` gave it. With
            // "scan.bmp" in the field, a click on TIFF makes it "scan.tiff"; an empty field stays
            // empty.
            QObject::connect(widget, &QAbstractButton::released, [&output, extension = QString(button.Extension)] {
                if (!output.Text().isEmpty())
                    output.SetText(ChangeFileExt(output.Text(), extension));
            });
            // Covers a change of button, from code as well. The button that loses its check
            // reports false, which must not clear the flag.
            QObject::connect(widget, &QAbstractButton::toggled, [this](bool checked) { FChosen = FChosen || checked; });
            // A click on the button that is already checked toggles nothing, so it is caught here.
            // That is how HTML can be stored when it merely stood in for an unknown type.
            QObject::connect(widget, &QAbstractButton::clicked, [this] { FChosen = true; });
        }
        // The first function shows the action's type on the buttons, the second gives the type to
        // store.
        Bind(
            &T::OutputType, [this](TPDFOutputType type) { ShowType(type); }, [this] { return ChosenType(); });
    }

private:
    /// An unknown type shows as HTML. As with any control, the stored type changes only once a button is chosen,
    /// even the one that shows already.
    void ShowType(TPDFOutputType type)
    {
        const TPDFOutputType shown = type == TPDFOutputType::otUnknown ? TPDFOutputType::otHTML : type;
        // The hidden buttons hold no type, so they never match here.
        for (int index = 0; index < FFormats->Count(); ++index)
            if (FormatButtons[index].Type == shown)
                (*FFormats)[index].SetChecked();
        // Has to come last: checking a button above may have set the flag through `toggled`, and
        // showing a type is not a choice.
        FChosen = false;
    }

    /// A hidden button leaves the stored type alone.
    TPDFOutputType ChosenType() const
    {
        const int index = FFormats->Index();
        // All three conditions guard the table lookup: a choice was made, some button is checked,
        // and it stands for a type. With ".png" picked, the hidden PNG button is checked and the
        // stored type is returned.
        if (FChosen && index >= 0 && FormatButtons[index].Type)
            return *FormatButtons[index].Type;
        return Subject<TJQPDFConvertPDFToOtherAction>().OutputType;
    }

    std::optional<QString> ChooseOutput(const QString& current)
    {
        std::optional<QString> chosen = FilePrompt("Select File", OutputFilter)(current);
        // A cancelled dialog changes neither the name nor the format.
        if (!chosen)
            return chosen;
        const QString extension = ExtractFileExt(*chosen);
        for (const TExtensionChoice& choice : ExtensionChoices)
            if (SameText(extension, choice.Extension)) {
                // "page.aspx" becomes "page.htm" here, with the HTML button checked below. An
                // extension that is not in the table leaves the name and the format as they are.
                if (choice.NewExtension)
                    chosen = ChangeFileExt(*chosen, choice.NewExtension);
                // When this moves the check to another button, `toggled` sets `FChosen`, and
                // `ChosenType` then follows the new button.
                for (int index = 0; index < FFormats->Count(); ++index)
                    if ((*FFormats)[index].Name() == choice.Button)
                        (*FFormats)[index].SetChecked();
                break;
            }
        return chosen;
    }

    // Set in the constructor before `Bind`, whose functions use it without a check for null.
    TRadioGroup* FFormats = nullptr;
    // True once a format was chosen since the last `ShowType`.
    bool FChosen = false;
};

} // namespace

void RegisterPdfPages()
{
    // A frame's bindings point at members of one action class, so it must be paired with that
    // class.
    RegisterPages<TJQPDFMergeAction, TPDFMergeFrame>();
    RegisterPages<TJQPDFConvertToPDFAction, TPDFConvertToPDFFrame>();
    RegisterPages<TJQPDFConvertPDFToOtherAction, TPDFConvertPDFToOtherFrame>();
    RegisterPages<TJQPDFEditAction, TPDFEditFrame>();
}

} // namespace Quillax
