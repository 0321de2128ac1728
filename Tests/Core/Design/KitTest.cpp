/*
 * These tests describe two property pages for a sample action and drive them through real widgets.
 * A page host fills the controls from the action, the tests click and type by control name, and
 * Write stores the edits back through the bindings that the page constructors set up. The Kit
 * fixture supplies the action, inside a prepared run with two variables, and scripted dialogs that
 * answer prompts and record messages. The last tests leave the pages and work on the Qt dialogs
 * themselves, where a handler for the next dialog must be set before the call that opens it.
 */
#include "Core/ActionBase/Action.h"
#include "Core/Design/Dialog.h"
#include "Core/Design/QtDialogs.h"
#include "Platform/Reflection/ClassBuilder.h"
#include "Platform/Threads/MainThread.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include <thread>

namespace Quillax::Test {

namespace {

// The order matters to the main page: the first three values equal the indexes of its radio
// buttons, and Force comes after them.
QUILLAX_ENUM(TMode, Fail, Skip, Overwrite, Force);

class TSample : public TJQAction {
    QUILLAX_CLASS(TSample, TJQAction);

public:
    bool Execute() override { return true; }
    // The side effect on Quiet and the counter are there for the tests: they reveal whether a page
    // writes a value nobody edited, and whether a setter can overrule another control.
    void SetRecurse(bool value)
    {
        Recurse = value;
        Quiet = true;
        ++RecurseWrites;
    }

    QString File, Secret, Verb, FileSet;
    TVariableName Variable;
    TStrings Lines, Items, Names, Pairs;
    bool UseSet = false, Recurse = false, WithPath = false, Relative = false, Quiet = false, Fails = false,
         Inverted = false;
    TMode Mode = TMode::Fail, Other = TMode::Fail;
    // A mode may be in On, in Off or in neither, which gives the three states of a box.
    TSet<TMode> On, Off;
    std::uint32_t Size = 5;
    // The time has milliseconds so that a test can see whether editing the date keeps the rest.
    TDateTime When = EncodeDateTime(2020, 1, 2, 3, 4, 5, 678);
    int RecurseWrites = 0;
};

// Members left out here, such as FileSet, Items and Secret, still work on the pages, because
// controls bind to member pointers and not to registered properties.
void TSample::Describe(TClassBuilder<Self>& type)
{
    type.Property("File", &Self::File);
    type.Property("Verb", &Self::Verb);
    type.Property("Variable", &Self::Variable);
    type.Property("Lines", &Self::Lines);
    type.Property("Names", &Self::Names);
    type.Property("Pairs", &Self::Pairs);
    type.Property("Recurse", &Self::Recurse);
    type.Property("Quiet", &Self::Quiet);
    type.Property("Mode", &Self::Mode);
    type.Property("Other", &Self::Other);
    type.Property("On", &Self::On);
    type.Property("Off", &Self::Off);
    type.Property("Size", &Self::Size);
    type.Property("When", &Self::When);
}

// Exists to have a member that the base class lacks, for a control that applies to this class
// alone.
class TSpecial : public TSample {
    QUILLAX_CLASS(TSpecial, TSample);

public:
    bool Extra = true;
};

void TSpecial::Describe(TClassBuilder<Self>&) {}

using T = TSample;

// The constructor declares the controls, their bindings and the rules between them; the conditions
// and callbacks given to them run later, while the page is in use.
class TMainPage : public TActionPage {
public:
    TMainPage() : TActionPage("Files && more")
    {
        Group("Source");
        auto& source = RadioGroup(&T::UseSet);
        auto& bySpec = source.Add("rbSpec", "File spec", false);
        // Gets two browse buttons, txtFileButton for a file and txtFileButton2 for a folder. The
        // hint comes from expanding %A%, not from the text in the edit.
        FileEdit("txtFile", &T::File).Folder().Indent().EnabledBy(bySpec).HintFrom([this] { return Expand("%A%"); });
        BySet = &source.Add("rbSet", "FileSet", true);
        // The negation builds a condition that follows the radio button; it is not evaluated once
        // here.
        FileSetPicker("cbSet", &T::FileSet).Indent().EnabledBy(!bySpec);

        Group("Options && such");
        // Reads the member directly but writes through the setter, side effect included.
        auto& recurse = CheckBox("chkRecurse", "Recurse", {&T::Recurse, &T::SetRecurse});
        auto& path = CheckBox("chkPath", "Include path", &T::WithPath);
        // This works both ways: checking Recurse checks Include path, and clearing Include path
        // clears Recurse.
        recurse.Implies(path);
        CheckBox("chkRelative", "Relative path", &T::Relative).Beside().Excludes(path);
        CheckBox("chkLog", "Log", Quillax::Not(&T::Quiet));
        // The binding needs a TSpecial, so for a plain TSample the box stays hidden.
        CheckBox("chkExtra", "Extra", &TSpecial::Extra).OnlyFor<TSpecial>();
        ThreeStateBox("chkSkip", "Skip", Member(&T::On, TMode::Skip), Member(&T::Off, TMode::Skip));
        // Two flags act as one value. Where Fails is false neither pair matches, and no button is
        // checked.
        RadioGroup(Together(&T::Fails, &T::Inverted),
                   {{"rbSame", "Same", {true, false}}, {"rbDiffer", "Differ", {true, true}}})
            .InRow("Fail if:");
        auto& mode =
            RadioGroup({}, {{"rbFail", "Fail"}, {"rbSkip", "Skip"}, {"rbOver", "Overwrite"}}).InRow("Existing:");
        auto& force = CheckBox("chkForce", "Read-only too").Beside().EnabledBy(mode[2]);
        // Four modes are spread over three buttons and a box. Force (3) is cut down to Overwrite
        // (2) for the button and checks the box. On the way back the box counts only with
        // Overwrite selected, so a check left behind under Skip still gives Skip.
        Bind(
            &T::Mode,
            [&](TMode value) {
                mode.Select(std::min(value, TMode::Overwrite));
                force.SetChecked(value == TMode::Force);
            },
            [&] { return mode[2].IsChecked() && force.IsChecked() ? TMode::Force : TMode(mode.Index()); });
        // The items are not in the order of the enum, so Values gives the mode for each position:
        // Skip at 0, Fail at 1.
        DropDown("cbOther", &T::Other, {"Skip", "Fail"}).Values({TMode::Skip, TMode::Fail}).Label("Otherwise:");
        DropDown("cbVerb", &T::Verb, {"open", "print"}).Label("Verb:").Beside();
        Password("txtSecret", &T::Secret).Label("Password:");
        // The upper limit is the largest 32-bit unsigned value, beyond the 2147483647 that an int
        // can hold.
        SpinEdit("spiSize", &T::Size, 1, 4294967295).Label("Size:").Suffix("bytes");
        DateEdit("dtDate", &T::When).Label("When:");
        // Shares When with the date edit, so each of the two must replace its own part and keep
        // the other's.
        TimeEdit("dtTime", &T::When).Beside();
        auto& variable =
            VariablePicker("cbVariable", &T::Variable).Label("The variable that gets the outcome of all this:");
        Note("A note is plain text, and wraps where it is too long for the page, as this one is meant to be.")
            .Disabled();
        // An empty text means that all is well; any other text is shown as a message and makes
        // Validate fail.
        Check([&] { return variable.Text().isEmpty() ? "No variable" : ""; });
    }

    // Kept for the lists page, which shows or hides its memo by this button.
    TRadioControl* BySet;
};

class TListsPage : public TActionPage {
public:
    TListsPage() : TActionPage("Lists")
    {
        // The condition reads a control of the other page, so a click there changes what is
        // visible here.
        Memo("memLines", &T::Lines).Label("Lines:").VisibleWhen([this] {
            return !Sibling<TMainPage>()->BySet->IsChecked();
        });
        ListBox("lbItems", &T::Items)
            .AddButton("btnNew", "Add", InputPrompt("New", "Item:"))
            .DeleteButton()
            .OrderButtons();
        auto& names =
            CheckList("clNames", &T::Names, [this] { return VariableNames({.Scopes = {TVariableScope::vtProject}}); });
        LiveLabel("lblCount", [&] { return QString::number(names.CheckedItems().size()) + " selected"; });
        // A line is split at its first equals sign: f=1=2 gives the name f and the value 1=2.
        Grid("gvPairs", NameValueRows(&T::Pairs), {{.Caption = "File", .Button = FilePrompt("Pick")}, {"Value"}})
            .AddButton();
    }
};

// The order sets the page index; the tests take page 0 to be the main page.
const auto SamplePages = PropertyPageClasses<TMainPage, TListsPage>();

struct Kit : testing::Test {
    Kit() { UseWidgets(); }

    // Answers are used up in order, one for each prompt; with none left a prompt counts as
    // cancelled.
    TScriptedDialogs Dialogs;
    TTestRun Project = Prepare(Variable("A", "/tmp"), Variable("B"), Action<TSample>());
    // Refers to the action inside Project, so it must be declared after it: members are
    // initialised in the order of declaration.
    TSample& Sample = Project.Find<TSample>();
};

} // namespace

TEST_F(Kit, PassesTheChecksOfAllPages)
{
    // Checked with the derived class so that the control for Extra takes part too.
    CheckActionPages(TSpecial::StaticClassInfo(), SamplePages);
}

TEST_F(Kit, ShowsAndKeepsStoredValuesThatItsListsLack)
{
    Sample.Variable = "Gone";
    Sample.Verb = "explore";
    Sample.FileSet = "Sources";
    Sample.Names = {"Gone", "b"};
    // Zero is below the minimum of 1 that the page sets, but must be shown and kept as long as
    // nobody edits it.
    Sample.Size = 0;
    TPageHost pages(Sample, SamplePages);
    EXPECT_THAT(ItemsOf(pages, "cbVerb"), ElementsAre("open", "print", "explore"));
    EXPECT_EQ(TextOf(pages, "cbVariable") + TextOf(pages, "cbSet") + TextOf(pages, "spiSize"), "GoneSources0");
    EXPECT_EQ(TextOf(pages, "lblCount"), "2 selected");
    EXPECT_FALSE(IsChecked(pages, "rbSame") || IsChecked(pages, "rbDiffer"));

    // Tells the page that the variables have changed. The stored name Gone, which no variable has,
    // must survive the refresh.
    As<IPropertyPageVariableChange>(*pages.GetPage(0)).VariableChanged();
    Choose(pages, "cbVerb", "print");
    ToggleItem(pages, "clNames", "A");
    pages.Write();
    EXPECT_EQ(Sample.Variable + Sample.FileSet + Sample.Verb, "GoneSourcesprint");
    // The result follows the order and the spelling of the list: the stored b was matched to the
    // variable B, and Gone comes last.
    EXPECT_THAT(Sample.Names.Lines(), ElementsAre("A", "B", "Gone"));
    EXPECT_EQ(Sample.Size, 0u);
    // Recurse was not edited, so its setter must not have run at all.
    EXPECT_EQ(Sample.RecurseWrites, 0);
}

TEST_F(Kit, WritesEachKindOfBinding)
{
    // Force has no three-state box, so it has to stay in the set when Skip is added.
    Sample.On = {TMode::Force};
    TPageHost pages(Sample, SamplePages);
    // The order counts: chkForce is enabled by rbOver, so rbOver is clicked first.
    for (const char* name : {"chkSkip", "rbDiffer", "rbOver", "chkForce", "chkRecurse"})
        Click(pages, name);
    Choose(pages, "cbOther", "Skip");
    Type(pages, "spiSize", "4294967295");
    Type(pages, "memLines", "one\ntwo");
    Find<QDateTimeEdit>(pages, "dtDate").setDate(QDate(1999, 12, 31));
    pages.Write();

    EXPECT_TRUE(Sample.On == (TSet<TMode>{TMode::Skip, TMode::Force}) && Sample.Off.IsEmpty());
    EXPECT_TRUE(Sample.Fails && Sample.Inverted);
    EXPECT_TRUE(Sample.Mode == TMode::Force && Sample.Other == TMode::Skip);
    EXPECT_EQ(Sample.Size, 4294967295u);
    EXPECT_THAT(Sample.Lines.Lines(), ElementsAre("one", "two"));
    EXPECT_EQ(DecodeDateTime(Sample.When), (TDateTimeParts{1999, 12, 31, 3, 4, 5, 678}));
    // Nobody touched the Log box, but writing Recurse turned Quiet on, so the page has to put its
    // own value back.
    EXPECT_FALSE(Sample.Quiet) << "the setter of Recurse must not overrule what the page shows";

    // After "Apply", going back to the first state is an edit too.
    Click(pages, "chkRecurse");
    // An edit is measured against the last write. Against the value first loaded, false would look
    // unchanged and Recurse would stay true.
    pages.Write();
    EXPECT_FALSE(Sample.Recurse);
}

TEST_F(Kit, FollowsItsRules)
{
    TPageHost pages(Sample, SamplePages);
    EXPECT_FALSE(IsVisible(pages, "chkExtra"));
    EXPECT_TRUE(IsEnabled(pages, "txtFileButton") && !IsEnabled(pages, "cbSet") && IsVisible(pages, "memLines"));
    Click(pages, "rbSet");
    EXPECT_TRUE(!IsEnabled(pages, "txtFileButton") && IsEnabled(pages, "cbSet") && !IsVisible(pages, "memLines"));
    SavePicture(pages, "Kit.HiddenMemo");

    Click(pages, "chkRecurse");
    EXPECT_TRUE(IsChecked(pages, "chkPath"));
    Click(pages, "chkRelative");
    // One click sets off a chain: Relative clears Include path, and that in turn clears Recurse.
    EXPECT_TRUE(IsChecked(pages, "chkRelative") && !IsChecked(pages, "chkPath") && !IsChecked(pages, "chkRecurse"));

    EXPECT_FALSE(pages.Validate());
    EXPECT_THAT(Dialogs.Messages, ElementsAre("No variable"));
    Choose(pages, "cbVariable", "B");
    EXPECT_TRUE(pages.Validate());
}

TEST_F(Kit, TabsDownThePageAndThroughTheButtonsOfAnEdit)
{
    TPageHost pages(Sample, SamplePages);
    Type(pages, "txtFile", "x");
    QStringList names;
    for (int step = 0; step < 4; ++step) {
        Press(pages, pages.focusWidget()->objectName(), Qt::Key_Tab);
        names << pages.focusWidget()->objectName();
    }
    // The radio button may or may not be a tab stop of its own. Four steps leave at least three
    // names in either case, and those are compared.
    names.removeOne("rbSet");
    EXPECT_THAT(names.mid(0, 3), ElementsAre("txtFileButton", "txtFileButton2", "chkRecurse"));
}

TEST_F(Kit, BrowsesFromTheExpandedTextAndKeepsItOnCancel)
{
    Sample.File = "%A%\\in.txt";
    TPageHost pages(Sample, SamplePages);
    Click(pages, "txtFileButton");
    // %A% expands to /tmp and the backslash counts as a folder separator, so the text splits into
    // /tmp and in.txt.
    EXPECT_EQ(Dialogs.LastFile.Folder + '|' + Dialogs.LastFile.FileName, "/tmp|in.txt");
    // No answer was scripted, so the dialog was cancelled, and the text keeps its unexpanded form.
    EXPECT_EQ(TextOf(pages, "txtFile"), Sample.File);
    Dialogs.Answers = {"/chosen"};
    Click(pages, "txtFileButton2");
    EXPECT_EQ(TextOf(pages, "txtFile"), "/chosen");
    EXPECT_EQ(HintOf(pages, "txtFile"), "/tmp");
}

TEST_F(Kit, EditsListsAndGrids)
{
    Sample.Items = {"a", "b"};
    Sample.Pairs = {"f=1=2"};
    TPageHost pages(Sample, SamplePages);
    EXPECT_FALSE(IsEnabled(pages, "btnDelete"));
    // The first answer goes to the prompt for a new item, the second to the file button in the
    // grid.
    Dialogs.Answers = {"c", "/x/y.txt"};
    Click(pages, "btnNew");
    // The new item is added at the end and selected, so it can't go further down. Moving it up
    // gives a, c, b, and deleting a leaves c, b.
    EXPECT_FALSE(IsEnabled(pages, "btnDown"));
    Click(pages, "btnUp");
    ClickItem(pages, "lbItems", "a");
    Click(pages, "btnDelete");

    ClickCellButton(pages, "gvPairs", "f");
    Click(pages, "btnAdd");
    // Add is clicked twice, yet one new row reaches Pairs, the one that is typed into.
    Click(pages, "btnAdd");
    Press(pages, "gvPairs", Qt::Key_N);
    // The cell editor is still open with its n, and Write has to take that text over.
    pages.Write();
    EXPECT_THAT(Sample.Items.Lines(), ElementsAre("c", "b"));
    EXPECT_THAT(Sample.Pairs.Lines(), ElementsAre("/x/y.txt=1=2", "n=")) << "a cell that is being edited counts";
}

TEST_F(Kit, ADialogWritesOnlyOnOKAndShowsWhatAHandlerRaises)
{
    // Cancel goes first, while File is still empty, so that the check after it can tell that
    // nothing was written.
    for (const char* button : {"btnCancel", "btnOK"}) {
        TFormDialog dialog("Sample");
        auto& file = dialog.Edit("txtFile", &T::File).Label("File:");
        dialog.Button("btnBad", "Bad", [] { throw Exception("raised"); });
        dialog.Check([&] { return file.Text().isEmpty() ? "empty" : ""; });
        InNextDialog([&](QWidget& shown) {
            Click(shown, "btnBad");
            // The edit is still empty, so the check refuses and the dialog stays open for the
            // steps that follow.
            Click(shown, "btnOK");
            Type(shown, "txtFile", "new");
            Click(shown, button);
        });
        const bool confirmed = dialog.ShowModal(RefTo(&Sample));
        EXPECT_EQ(confirmed, QString(button) == "btnOK");
        EXPECT_EQ(Sample.File, confirmed ? "new" : "");
        // Takes the messages out, so the second round starts with an empty list.
        EXPECT_THAT(std::exchange(Dialogs.Messages, {}), ElementsAre("raised", "empty"));
    }
}

TEST(QtDialogs, ConvertFilters)
{
    // A pattern repeated in the caption is replaced by the real one, while (old) is no pattern and
    // stays. The filter *.* becomes *, since names without a dot must match too.
    EXPECT_THAT(NameFilters("Text (*.txt)|*.txt; *.log|All Files(*.*)|*.*|Word (old)|*.doc"),
                ElementsAre("Text (*.txt *.log)", "All Files (*)", "Word (old) (*.doc)"));
    EXPECT_THAT(NameFilters("All Files(*.*)"), ElementsAre("All Files (*)"));
    EXPECT_THAT(NameFilters(""), ElementsAre("All Files (*)"));
    EXPECT_THAT(NameFilters("*.ico"), ElementsAre("Files (*.ico)"));
}

TEST(QtDialogs, GiveFullPathsAndNothingOnCancel)
{
    UseWidgets();
    TQtDialogs dialogs;
    const TScratchFolder folder{{"Makefile", ""}, {"sub/", ""}};
    const auto enter = [](const QString& name) {
        // The name is captured by copy because the handler runs after enter has returned.
        InNextDialog([name](QWidget& dialog) {
            Type(dialog, "fileNameEdit", name);
            As<QDialog>(dialog).accept();
        });
    };
    TFileRequest request{.Title = "Open", .Folder = folder.Path(), .Filter = "All|*.*", .DefaultExtension = "*.txt"};
    enter("Makefile");
    EXPECT_THAT(dialogs.ChooseFile(request).value().Files, ElementsAre(folder / "Makefile"));
    // The default extension is added when saving, so new becomes new.txt, while Makefile was
    // opened without one.
    request.ForSaving = true;
    enter("new");
    EXPECT_THAT(dialogs.ChooseFile(request).value().Files, ElementsAre(folder / "new.txt"));
    enter("sub");
    EXPECT_EQ(dialogs.ChooseFolder("Folder", folder.Path()), folder / "sub");

    // The handler accepts nothing, so the dialog ends as cancelled and the result is empty.
    InNextDialog([](QWidget&) {});
    EXPECT_FALSE(dialogs.ChooseFile(request));
    InNextDialog([](QWidget&) {});
    EXPECT_FALSE(dialogs.InputBox({"Input", "Prompt", "Value"}));
}

TEST(QtDialogs, AskOnTheMainThreadForAnother)
{
    UseWidgets();
    TEvent answered;
    TMessageAnswer answer{};
    InNextDialog([](QWidget& box) { As<QMessageBox>(box).defaultButton()->click(); });
    std::jthread asker([&] {
        answer =
            TQtDialogs().MessageBox({"Sure?", "Question", TMessageIcon::Question, TMessageButtons::YesNoCancel, 1});
        answered.Set();
    });
    // The message box has to run on this thread, so it must handle queued calls until the answer
    // is there. Joining first would leave both threads waiting for each other.
    TMainThreadQueue::PumpUntil(answered);
    asker.join();
    // The default button was given as 1, counted from 0, which among Yes, No and Cancel is No.
    EXPECT_EQ(answer, TMessageAnswer::No);
}

} // namespace Quillax::Test
