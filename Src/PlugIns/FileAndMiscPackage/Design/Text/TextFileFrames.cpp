/*
 * Builds one page each for four text file actions: reading a file, iterating over one, writing one
 * and picking a line. The constructors only declare controls and bind them to action members, with
 * a few rules that show a control while another has a certain value. Lists without explicit values
 * depend on the order of their entries. RegisterTextFileDesign links each action to its page.
 */
#include "Core/Design/Page.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Iterators/ReadTextFileIterator.h"
#include "PlugIns/FileAndMiscPackage/Text/ReadTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Text/TextGetLineAction.h"
#include "PlugIns/FileAndMiscPackage/Text/WriteToTextFileAction.h"

namespace Quillax {

namespace {

// Captions and patterns alternate, separated by bars, so entries have to be added in pairs.
constexpr char TextFilesFilter[] = "Text files (*.txt)|*.txt|All Files|*.*";

class TReadFileFrame : public TActionPage {
public:
    TReadFileFrame() : TActionPage("Read File")
    {
        using T = TJQReadTextFileAction;
        Group("Filename");
        FileEdit("edtFile", &T::FileName, "Select File", TextFilesFilter);
        Group("Options");
        CheckBox("chkPutInVariable", "Put file contents into Variable", &T::PutContentsInVar);
        VariablePicker("cbVariable", &T::JQVariable).Indent();
        CheckBox("chkEscapeVariables", "Escape any variables", &T::EscapeVariables);
        CheckBox("chkSharedReading", "Allow reading of files in use by other processes.", &T::AllowSharedReading);
    }
};

class TReadTextFileIteratorFrame : public TActionPage {
public:
    TReadTextFileIteratorFrame() : TActionPage("Details")
    {
        using T = TReadTextFileIterator;
        Group("Filename");
        FileEdit("edtFile", &T::TextFileName, "Select File", TextFilesFilter);
        Group("Options");
        // Bound to a getter and setter pair, so edits go through the iterator's methods and not
        // straight into a field.
        VariablePicker("cbVariable", {&T::GetJQVariable, &T::SetJQVariable}).Label("Variable");
    }
};

class TWriteToTextFileFrame : public TActionPage {
public:
    TWriteToTextFileFrame() : TActionPage("Details")
    {
        using T = TJQWriteToTextFileAction;
        Group("File location");
        FileEdit("edtNewFile", &T::FileName, "Select File", "Text Files (*.txt)|*.txt|All Files|*.*");
        // The entries carry no values of their own, so their positions have to match the order of
        // the Encoding values.
        DropDown("cboEncoding", &T::Encoding, {"Ansi", "UTF8", "UTF16", "UTF16 Big Endian"}).Label("Encoding :");
        RadioGroup(&T::WriteToPosition, {{"rbStart", "Insert at start of file"},
                                         {"rbEnd", "Append to end of file"},
                                         {"rbOverwrite", "Overwrite File"}});
        CheckBox("chkCreate", "Create file if missing", &T::CreateIfNotExists);
        CheckBox("chkExpandVariables", "Expand variables in content", &T::ExpandVariables);
        CheckBox("chkWriteBOM", "Write byte order mark", &T::WriteBOM);
        Group("New content");
        // Lets the Tab key put a tab into the content instead of moving to the next control.
        Memo("memFileContents", &T::NewContent).WantTabs();
    }
};

class TJQTextGetLineFrame : public TActionPage {
public:
    TJQTextGetLineFrame() : TActionPage("Get Line Options")
    {
        using T = TJQTextGetLineAction;
        Group("Source");
        // The values are given explicitly because the first button stands for true, the reverse of
        // counting from false.
        auto& source = RadioGroup(&T::UseFile);
        source.Add("rbFile", "File", true);
        FileEdit("edtFileOrDir", &T::FileName).Indent();
        source.Add("rbText", "Text list", false);
        Memo("memText", &T::SourceText).WantTabs().Indent();
        CheckBox("chkExpandVars", "Expand variables", &T::ExpandVars);

        Group("Options");
        auto& item = DropDown("cbxItemToGet", &T::LineToGet, {"First", "Index", "Last"}).Label("Item to get :");
        // Shown only while "Index" is chosen. The lower limit of 0 keeps negative indexes out.
        SpinEdit("speIndexToGet", &T::LineIndex, 0, std::numeric_limits<int>::max())
            .Beside()
            .VisibleWhen(item.Is(TJQLine::tlIndex));
        // "Custom" has to stay at the position of tlsCustom, which the rule for the custom
        // character tests.
        auto& separator =
            DropDown("cbxSeparator", &T::LineSepType, {"CRLF", "CR", "LF", "Tab", "Custom"}).Label("Seperator :");
        auto& custom = Edit("edtCustomChar", &T::CustomLineSepChar).MaxLength(1).Beside();
        // An empty field is not written, so the action keeps the character it had: after deleting
        // ";" from the box, CustomLineSepChar is still ";". The rule asks the control itself,
        // which is why it is attached only once the reference exists.
        custom.VisibleWhen(separator.Is(TJQLineSep::tlsCustom)).WrittenWhen([&] { return !custom.Text().isEmpty(); });
        VariablePicker("cbxVariables", &T::OutVariable).Label("Output variable");
    }
};

} // namespace

void RegisterTextFileDesign()
{
    RegisterPages<TJQWriteToTextFileAction, TWriteToTextFileFrame>();
    RegisterPages<TJQReadTextFileAction, TReadFileFrame>();
    RegisterPages<TReadTextFileIterator, TReadTextFileIteratorFrame>();
    RegisterPages<TJQTextGetLineAction, TJQTextGetLineFrame>();
}

} // namespace Quillax
