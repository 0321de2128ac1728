#include "Core/Design/Page.h"
#include "Core/Design/Widgets.h"
#include "Platform/Text/Numbers.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Programs/CloseProcessAction.h"
#include "PlugIns/FileAndMiscPackage/Programs/RunDosCMDAction.h"
#include "PlugIns/FileAndMiscPackage/Programs/ShellExecute.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace Quillax {

namespace {

class TRunProgEditor : public TFileNameEdit {
protected:
    QString GetDefaultExtension() const override { return ".exe"; }
    QString GetFilter() const override { return "Program Files (*.exe)|*.exe|All Files (*.*)|*.*"; }
    QString GetTitle() const override { return "Select Program File"; }
};

class TStartDirectoryEditor : public TSelectDirectoryEditor {
protected:
    QString GetTitle() const override { return "Select Start Directory"; }
};

/// All of the page but the program file.
class TCustomRunFrame : public TActionPage {
protected:
    using T = TCustomRunProgramAction;

    TCustomRunFrame() : TActionPage("Program") {}

    void AddSettings(const QString& parametersLabel)
    {
        auto& parameters = Memo("txtParams", &T::Params).WordWrap().Label(parametersLabel);
        parameters.Hint("Command Line Parameters");
        FilterEvents(parameters.Widget(), IsReturnKey);
        FolderEdit("txtStartDir", &T::StartInDir, "Select Start Directory")
            .Label("Start in:")
            .Hint("Starting Directory");

        Group("Options");
        auto& wait = CheckBox("chkWaitFor", "Wait for completion", &T::WaitForCompletion);
        auto& check = CheckBox("chkCheckReturnCode", "Program exit code must be", &T::EnableReturnCodeCheck);
        check.Indent().EnabledBy(wait);
        DropDown("cmbReturnCodeComp", &T::ReturnCodeComparator,
                 {"less than", "less than or equal to", "equal to", "not equal to", "greater than or equal to",
                  "greater than"})
            .Beside()
            .EnabledBy(wait && check);
        SpinEdit("txtSuccess", &T::ReturnCodeToCheck, 0, 4294967295).Beside().EnabledBy(wait && check);
        const auto logsOutput = [](T& action) { return action.CaptureOutput && action.WaitForCompletion; };
        CheckBox("chkLogOutput", "Log output", {logsOutput, &T::CaptureOutput})
            .Indent()
            .EnabledBy(wait)
            .ClearedUnless(wait);
        CheckBox("chkHideWindow", "Hide window", &T::HideWindow);
        AddCodePage();
    }

private:
    static bool IsReturnKey(QEvent& event)
    {
        const int key = event.type() == QEvent::KeyPress ? static_cast<QKeyEvent&>(event).key() : 0;
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }

    void AddCodePage()
    {
        static const QList<int> listed = {T::OemCodePage, 0, 65001};
        auto& choice = DropDown("cboCodePage", {}, {"Default (OEM)", "Ansi", "UTF8", "Custom"});
        choice.Label("Output Codepage");
        auto& custom = Edit("txtCustomCodePage").Numeric().Beside().VisibleWhen(choice.Is("Custom"));
        const auto show = [&](int codePage) {
            choice.SetIndex(int(listed.contains(codePage) ? listed.indexOf(codePage) : listed.size()));
            custom.SetText(QString::number(codePage));
        };
        Bind(&T::OutputCodePage, show, [&] { return listed.value(choice.Index(), StrToIntDef(custom.Text(), 0)); });
    }
};

class TRunProgramFrame : public TCustomRunFrame {
public:
    TRunProgramFrame()
    {
        Group("Program file");
        FileEdit("txtProgramFile", &T::ProgramName, "Select Program File",
                 "Program Files (*.exe,*.com)|*.exe;*.com|Batch Files (*.bat)|*.bat|All Files (*.*)|*.*")
            .ButtonHint("Select Program File")
            .Hint("Program File");
        Group("Execute parameters");
        AddSettings("Parameters:");
    }
};

class TRunDosCmdFrame : public TCustomRunFrame {
public:
    TRunDosCmdFrame()
    {
        Group("DOS command");
        AddSettings("Command:");
    }
};

class TRunDOSReadme : public TActionPage {
public:
    TRunDOSReadme() : TActionPage("Read Me")
    {
        Note("The Run DOS Command action is designed for running built in commands in the DOS shell.  Examples of "
             "these are \"DIR\", \"CD\", \"TREE\", etc.  For a full list of available DOS shell commands, type "
             "\"HELP\" at the DOS prompt.");
        Note("You should also run BATCH files (*.bat) using the Run DOS Command action.");
        Note("If you want to run an executable program, then use the \"Execute Program\" action.");
    }
};

class TJQShellExecuteFrame : public TActionPage {
public:
    TJQShellExecuteFrame() : TActionPage("Details")
    {
        using T = TJQShellExecute;
        Group("File spec");
        auto& file = FileEdit("txtFileSpec", {&T::GetFileSpec, &T::SetFileSpec}, "Select File", "All Files(*.*)|*.*");
        file.ButtonHint("Browse For File (Ctrl+Alt+O)").HintFrom([&] { return HintFor(file.Text()); });
        findChild<QAbstractButton*>("txtFileSpecButton")->setShortcut(QKeySequence("Ctrl+Alt+O"));
        Check([&] { return T::FileSpecProblem(file.Text()); });

        Group("Options");
        DropDown("cboAction", &T::Action, {"edit", "explore", "find", "open", "print", "properties"}).Label("Action:");
        Edit("edtParameters", &T::Parameters).Label("Parameters:");
        Edit("edtWorkingDir", &T::WorkingDir).Label("Working dir:");
        CheckBox("cboWait", "Wait for ShellExecute to complete", &T::WaitForCompletion)
            .Hint("Waits up to one minute for the ShellExecute to complete.  Recommended anytime the action is used "
                  "inside a loop.");
    }

private:
    QString HintFor(const QString& fileSpec) const
    {
        if (fileSpec.isEmpty() || !Action())
            return "Full path to the file to perform the action on.";
        try {
            const QString expanded = Action()->ExpandExpressionDefaults(fileSpec);
            return expanded.isEmpty() ? "<Empty Variable>" : expanded;
        } catch (const std::exception& error) {
            return MessageOf(error);
        }
    }
};

class TCloseProcessFrame : public TActionPage {
public:
    TCloseProcessFrame() : TActionPage("Close Process")
    {
        using T = TJQCloseProcessAction;
        Group("Process");
        Edit("txtPID", &T::ProcessID).Label("Process ID of process to close:");
        Group("Options");
        CheckBox("cbTimeout", "Terminate process if it has not ended after", &T::Timeout);
        SpinEdit("spnTimeoutLength", &T::TimeoutLimit, 1, 1000).Beside().Suffix("seconds.");
        RadioGroup(&T::SendWMClose, {{"rbQuit", "Send WM_QUIT message"},
                                     {"rbClose", "Send WM_CLOSE message (will confirm closing unsaved documents)"}});
    }
};

} // namespace

void RegisterProgramsDesign()
{
    RegisterEditor<TRunProgramAction, TRunProgEditor>("ProgramName");
    RegisterEditor<TRunProgramAction, TStartDirectoryEditor>("StartInDir");
    RegisterPages<TRunProgramAction, TRunProgramFrame>();
    RegisterPages<TRunDosCMDAction, TRunDosCmdFrame, TRunDOSReadme>();
    RegisterPages<TJQShellExecute, TJQShellExecuteFrame>();
    RegisterPages<TJQCloseProcessAction, TCloseProcessFrame>();
}

} // namespace Quillax
