/*
 * Evaluates short script expressions against the functions and objects that the host offers to
 * events, and compares the text each leaves in a variable, or the error it fails with. Most tests
 * are tables handed to ExpectValues, which makes a separate run for each row; state outside the
 * run, such as the current folder, files and host hooks, carries over from row to row. A few tests
 * call the build context and the trigger file list directly from C++. The last test covers
 * JavaScript alone, where call-style assignments and names in any letter case must not disturb the
 * language's own syntax.
 */
#include "Core/Scripting/Scripts.h"

#include "Core/Interfaces/Project.h"
#include "Core/ProjectObjects/FileSets/FileSet.h"
#include "Core/Scripting/BuildContext/VeltraneContext.h"
#include "Core/Scripting/Objects/HostHooks.h"
#include "Core/Scripting/Objects/TriggerFiles.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Storage/ProgID.h"
#include "Platform/System/HostDialogs.h"

namespace Quillax::Test {
namespace {

using TCases = std::vector<std::pair<QString, QString>>;

FOR_BOTH_LANGUAGES(Objects);

/// Each expression, in which ' stands for ", gives its text or, after a "!", fails with it.
void ExpectValues(const QString& language, const TCases& cases, const TNodes& parts = {})
{
    // The pair is copied because replace changes the expression in place.
    for (auto [expression, expected] : cases) {
        // The parts come before step A, so variables and actions given there are ready when its
        // script runs. The expression only has to complete "Out = "; further statements may follow
        // it on the same line or on new ones. A script that never assigns Out leaves "unset",
        // which tells it apart from one that yields an empty text.
        const auto run =
            RunActions(Variable("Out", "unset"), parts,
                       Step("A").Script("BeforeAction", "Out = " + expression.replace(u'\'', u'"'), language));
        if (expected.startsWith(u'!'))
            EXPECT_THAT(run, FailsWith(expected.mid(1))) << expression;
        else
            EXPECT_EQ(run["Out"], expected) << expression << '\n' << run.Errors();
    }
}

TEST_P(Objects, GlobalFunctionsWorkOnTextsAndPaths)
{
    // The first two rows show how versions are split: the major and minor parts are given only
    // when another part follows, so '5' and '1.2' yield nothing, while the release part may be the
    // last one and the build part takes the whole rest, '4.5'. A whole number is accepted where a
    // text is wanted, but 2.5 is refused where a whole number is. VBScript names cannot begin with
    // an underscore, hence its compilation error for the functions with a key.
    ExpectValues(
        Language(),
        {
            {"ExtractMajorVer('5.2.1.7') + ExtractMinorVer('5.2.1.7') + ExtractReleaseVer('5.2.1') + extractbuildver('1.2.3.4.5')",
             "5214.5"},
            {"ExtractMajorVer('5') + ExtractMinorVer('1.2') + ExtractReleaseVer('1.2') + ExtractBuildVer('5.2.1')", ""},
            {"ExpandRelativePath('../b', '/x/a')", "/x/b"},
            {"ExtractRelativePath('/base/sub/f', '/base')", "/sub/f"},
            {"CanonicalizePath('/a/./b/../c') + CanonicalizePathWithBase('/a', '/a/b/../d')", "/a/c/a/d"},
            {"ExtractFilePath('a/b.c') + ExtractFileName('a/b.c') + ExtractFileExt('a/b.c') + ExtractFileDrive('C:/x')",
             "a/b.c.cC:"},
            {"ChangeFileExt('b.c', '.o') + IncludeTrailingPathDelimiter('d') + ExcludeTrailingPathDelimiter('e/')",
             "b.od/e"},
            {"ExpandFileName('/a/../b') + ExpandUNCFileName('/c/.')", "/b/c"},
            {"JQFormatDateTime('d mmm yyyy h:nn', StrToDateTime('2024-03-01 10:20:30'))", "1 Mar 2024 10:20"},
            {"StrToDate('1900-01-01') + mrNO + OVConstants.MRCLOSE + TristateUseDefault + qtAutoDouble", "23"},
            {"StrToDate('never')", "!EConvertError\r\n'never' is not a valid date"},
            {"DecryptString(EncryptString('a')) + _DecryptStringWithKey(1, _EncryptStringWithKey(1, 'b', 'k'), 'k')",
             Pick("ab", "!compilation error")},
            {"GetErrorMessage(2)", "No such file or directory"},
            {"ExtractFileExt(NewGUIDString())", ""},
            {"ExtractFileName(42)", "42"},
            {"GetErrorMessage(2.5)", "!Type mismatch: 'GetErrorMessage'"},
            {"ExtractFileName('a', 'b')", "!Wrong number of arguments"},
            {"GetClipBoardText()", "!This function is not available when running from the command line."},
        });
}

TEST_P(Objects, GlobalFunctionsReachFilesAndPrograms)
{
    const TScratchFolder folder{{"lines.txt", "one\r\n\ntwo"}};
    // SetCurrentDir changes the folder of the whole process, so it is put back below, while the
    // scratch folder still exists.
    const QString startedIn = CurrentFolder();
    // The order of the rows matters: the first moves into the scratch folder, on which the
    // relative names after it depend, and the ini file is written before it is read. Section and
    // key are found in another letter case, and a missing file gives the default, hence "V-". The
    // fourth argument of ScriptRunProcess decides whether exit code 1 is an error or just an empty
    // output. Assigning a result to x lets VBScript call a function with several arguments in
    // parentheses.
    ExpectValues(
        Language(),
        {
            {"SetCurrentDir(Dir)", "True"},
            {"GetCurrentDir()", folder.Path()},
            {"FileExists('lines.txt')", "True"},
            {"'x'\nx = SetValueInIniFile('a.ini', 'S', 'K', 'V')", "x"},
            {"GetValueFromIniFile('a.ini', 's', 'k', '-') + GetValueFromIniFile('b.ini', 'S', 'K', '-')", "V-"},
            {"FileToStringsObject('lines.txt').CommaText", "one,,two"},
            {"FileToStringsObject('none')", "!File [none] not found"},
            {"RunProcess('echo', 'hi', true, true, '')", "hi\r\n"},
            {"ScriptRunProcess('false', '', true, true, '')", "!Error running process, exit code: 1"},
            {"'[' + ScriptRunProcess('false', '', true, false, '') + ']'", "[]"},
            {Pick(
                 "''; r = CreateFileReader(); r.Open('lines.txt'); while (!r.EOF) Out += r.ReadLine() + '|'; r.Close()",
                 "'' : Set r = CreateFileReader : r.Open 'lines.txt' : Do Until r.EOF : Out = Out & r.ReadLine & '|' : Loop"),
             "one||two|"},
        },
        {Variable("Dir", folder.Path())});
    SetCurrentFolder(startedIn);
}

TEST_P(Objects, GlobalFunctionsReachTheHost)
{
    // Static, because the members of a local class and lambdas without a capture cannot use the
    // function's automatic variables. It therefore lasts from one language's run to the next and
    // has to be cleared.
    static QStringList seen;
    struct TDialogs : THostDialogs {
        TMessageAnswer MessageBox(const TMessageRequest& request) override
        {
            seen << request.Title + ':' + request.Text + ':' + QString::number(request.DefaultButton);
            return TMessageAnswer::No;
        }
        std::optional<TFileChoice> ChooseFile(const TFileRequest& request) override
        {
            return {{{request.FileName + request.DefaultExtension}}};
        }
        // No choice at all, which the script receives as an empty text.
        std::optional<QString> ChooseFolder(const QString&, const QString&) override { return {}; }
    };
    seen.clear();
    SetHostDialogs(std::make_shared<TDialogs>());
    SetCaptionMethod = JQCopyToClipBoardMethod = [](const QString& text) { seen << text; };
    // The first row ends with CopyToClipBoard, so the last entry is "clip" when the second row
    // asks for it.
    JQGetClipBoardTextMethod = [] { return seen.last(); };
    SaveProjectFromScriptMethod = [] { seen << "saved"; };
    SetBuildStatusMethodEx = [](const QString& text, bool, int colour, bool, bool) {
        seen << text + QString::number(colour);
    };

    // The answer No reaches the script as 7. The second button is recorded as 1, since
    // DefaultButton counts from zero. An array has no text form, so alert shows the conversion
    // error instead of failing the script. The calls for progress and impersonation leave no entry
    // in the list; they only have to succeed.
    ExpectValues(Language(),
                 {{"MessageBox('t', 'c', mbDEFBUTTON2)\n alert(" + Pick("[1]", "Array(1)") +
                       ")\n JQSetCaption('caption')\n"
                       "SaveProject()\n x = SetBuildStatusMethodEx('status', true, 255, false, false)\n"
                       "SetEstimatedProgressTotal(5)\n SetImpersonationLevel(Action)\n CopyToClipBoard('clip')",
                   "7"},
                  {"GetClipBoardText() + BrowseForDirectory('a', 'b') + BrowseForFile('f', '', '', '.x')", "clipf.x"}});
    EXPECT_THAT(seen, ElementsAre("c:t:1", "Orvanta:Error converting Variant value to string:0", "caption", "saved",
                                  "status255", "clip"));
    SetHostDialogs(nullptr);
    // GlobalFunctionsWorkOnTextsAndPaths expects GetClipBoardText to fail, so the hook must not
    // stay set.
    JQGetClipBoardTextMethod = nullptr;
}

TEST_P(Objects, ListsTakePutsInTheStyleOfCalls)
{
    // The leading empty text completes "Out = ", after which the list can be built by statements
    // of its own.
    const QString list =
        Pick("''; l = TStringList.Create(); ", "'' : Set l = TStringList.Create() : ") + "l.CommaText = 'a=1,b,c'\n";
    // In the first row 'a=1,b,c' gains k=v at its end, item 1 becomes B, and item 2 becomes B plus
    // the name a, so Ba; the put to Names changes nothing. The second row adds 3 + 3 + 3 + 2 = 11:
    // Count works with or without parentheses and in any letter case, and IndexOf finds c for 'C'.
    // Delimiter takes a character code, 59 being the semicolon.
    ExpectValues(
        Language(),
        {
            {list +
                 "l.Values('k') = 'v'\n l(1) = 'B'\n l.strings(2) = l(1) + l.Names(0)\n l.Names(0) = 'x'\n Out = l.CommaText",
             "a=1,B,Ba,k=v"},
            {list + "Out = l.Count + l.Count() + l.COUNT + l.IndexOf('C')", "11"},
            {list + "l.Delimiter = 59\n l.Delete(0)\n Out = l.DelimitedText", "b;c"},
            {list + "l.Count = 1", "!Type mismatch: 'Count'"},
            {list + "l.Unknown = 1", "!doesn't support this property or method"},
            {list +
                 Pick("try { l.Delete(9) } catch (e) { Out = e.number + e.description + (e.message == e.description) }",
                      "On Error Resume Next : l.Delete 9 : Out = Err.Number & Err.Description & 'true'"),
             "9999List index out of bounds (9)true"},
        });
}

TEST_P(Objects, TheActionAndItsVariablesAreThere)
{
    // Makes Sample.Object known by name, so that both CreateObject and ActiveXObject can find it;
    // No.Such stays unknown.
    RegisterComClass("Sample.Object", "{0A000000-0000-0000-0000-000000000001}", BuildPath("tests/SampleServer.so"));
    // The two counts are numbers and are added: one child action and a pause of 1000 give 1001.
    // Alpha has index 0 although Out is passed first, so the index does not follow the order in
    // which the variables were given. GetVariable fails for an unknown name.
    ExpectValues(
        Language(),
        {
            {"WScript.actionname + Action.ExpandExpression('%Alpha%')",
             Step("A").Build<TJQAction>()->GetActionName() + "first"},
            {"Action.Parent.ChildActionCount + Action.Parent().ChildActions(0).RetryPauseInterval", "1001"},
            {"JQVars.GetVariableByIndex(0) + JQVars.GetVariable('alpha') + OVVariables.Alpha", "Alphafirstfirst"},
            {"JQVariables.GetCount()", "2"},
            {"JQVariables.GetVariable('none')", "!The parameter is incorrect"},
            {"1\nJQVariables.GetCount = 1", "!Unspecified error"},
            {"CreateObject('No.Such')", "!can't create object"},
            {Pick("typeof new ActiveXObject('Sample.Object').Any(1)", "TypeName(CreateObject('Sample.Object').Any(1))"),
             Pick("undefined", "Empty")},
        },
        {Variable("Alpha", "first")});
}

TEST_P(Objects, AScriptBuildsAFileSet)
{
    // Only a.txt passes both tests: b.txt lacks the wanted text, and c.log has it but does not
    // match the pattern.
    const TScratchFolder folder{{"a.txt", "wanted"}, {"b.txt", "other"}, {"c.log", "wanted"}};
    auto run = Prepare(
        Variable("Out"),
        Do("Define",
           [&](TJQAction& action) {
               const auto files = Create<TJQFileSetObject>();
               files->SetName("Sources");
               files->BaseDirectory = folder.Path();
               // Registering the set lets the later script reach it by its bare name, in any
               // letter case.
               action.GetProjectObjectService()->RegisterObject(files);
               // The signature names the extra argument, which the script then uses as FileSet; it
               // must be set before the event runs.
               action.GetScriptByName("OnRetry")->SetSignature("Action, FileSet");
               const bool ran = action.RunScriptEvent("OnRetry", {{"FileSet", *files}}).Succeeded();
               // Comes after the script, whose patterns, filter and sort order decide what the set
               // lists.
               files->RefreshFileSet(action);
               return ran;
           })
            .Script("OnRetry",
                    "FileSet.IncludePatterns.AddPattern().Item = \"*.txt\"\n"
                    "FileSet.Filters.AddFilter(\"Contains\").CompareText = \"wanted\"\nFileSet.SortBy = fsNameASCII",
                    Language()),
        Scripted("Out = sources.FileName(Sources.Count - 1)\nSources = 1"));
    // The failing assignment is the script's last line, so Out has already been written and can be
    // checked as well.
    EXPECT_THAT(run.Run(), FailsWith("Cannot assign to file set : Sources"));
    EXPECT_EQ(run["Out"], folder / "a.txt") << run.Transcript();
}

TEST_P(Objects, APropertySetHidesAVariableOfItsName)
{
    // The set is built and registered during the run, ahead of step A. From then on Version means
    // the set and not the variable: 4 + 1 is stored as MinorVersion and read back as 5.
    const TNode define = Do("Define", [](TJQAction& action) {
        const auto numbers =
            TNode("propertyset.win32.numbers", {{"Name", "Version"}, {"MajorVersion", 4}}).Build<IProjectObject>();
        action.GetProjectObjectService()->RegisterObject(numbers);
        return true;
    });
    ExpectValues(
        Language(),
        {{"0\nversion.MinorVersion = Version.MajorVersion + 1\nOut = Version.GetPropertyAsString('MinorVersion', true)",
          "5"},
         {"0\nVersion = 1", "!Cannot assign to property set : Version"}},
        {Variable("Version", "hidden"), define});
}

TEST_P(Objects, AScriptWalksChangeSetsAndTriggerFiles)
{
    UseCore();
    ASSERT_TRUE(VeltraneContext()->LoadFromFile(SourcePath("Tests/Core/Scripting/Context.xml")));
    // The trigger files are taken from the context, which must be loaded first.
    TriggerFiles()->LoadFromBuildContext(VeltraneContext().get());
    // VBScript has no index in brackets, but after a dot it takes a bracketed text as a member
    // name, so .[0] asks for a member called 0.
    const QString first = Pick("[0]", ".[0]");
    // Names match in any letter case, and agent properties can be reached by name or by index. An
    // index past the end is an error for changesets, whereas JQTriggerFiles.Item gives null or
    // Nothing.
    ExpectValues(
        Language(),
        {
            {"Veltrane.IsRunningUnderVeltrane", "True"},
            {"Veltrane.Build.elasped + Veltrane.Build.BuildNumber + Veltrane.Build.Version.DotNet.Minor + Veltrane.Build.Version.Windows.Release",
             "91"},
            {"Veltrane.build.worlspacepath + JQFormatDateTime(' yyyy h', Veltrane.build.startedat) + Veltrane.repos" +
                 first + ".repotype",
             "/space 2024 10git"},
            {"Veltrane.build.changesets" + first + ".comment + Veltrane.build.changesets" + first + ".files" +
                 Pick("[1]", ".[1]") + ".filename",
             "Mend <it>b.c"},
            {"Veltrane.build.changesets" + Pick("[1]", ".[1]"), "!List index out of bounds (1)"},
            {"Veltrane.agentproperties.osname.value + Veltrane.agentproperties" + first + ".namespace", "Linuxsystem"},
            {"JQTriggerFiles.Item(JQTriggerFiles.Count - 1).ToString() + JQTriggerFiles.Item(0).Version",
             "src/b.c|Add|ann|Mend <it>abc"},
            {"(JQTriggerFiles.Item(5)" + Pick(" === null)", " Is Nothing)"), "True"},
        });
}

TEST(BuildContext, IsLoadedOnlyFromAContextOfVersionTwo)
{
    const TScratchFolder folder{{"three", "<context context-major-version='3'/>"},
                                {"none", "<context/>"},
                                {"other", "<other/>"},
                                {"broken", "<"},
                                {"undated", "<context context-major-version='2'><build/></context>"}};
    const auto context = Create<TJQVeltraneContext>();
    for (const auto& [name, errors] : TCases{{"three", "but file is version [3]."},
                                             {"none", "Unknown contextVersion"},
                                             {"other", "Unknown contextVersion"}}) {
        // Starts each round from a loaded context, so that a state lost in the checks below is
        // seen.
        ASSERT_TRUE(context->LoadFromFile(SourcePath("Tests/Core/Scripting/Context.xml")));
        // A file that is missing or cannot be parsed leaves the loaded context as it was.
        EXPECT_FALSE(context->LoadFromFile(folder / "broken") || context->LoadFromFile(folder / "missing"));
        EXPECT_TRUE(context->GetIsRunningUnderVeltrane());
        // A well-formed file with a wrong or absent version does end the loaded state; the second
        // operand is evaluated after the load and sees its effect.
        EXPECT_FALSE(context->LoadFromFile(folder / name) || context->GetIsRunningUnderVeltrane()) << name;
        EXPECT_THAT(context->GetErrors(), HasText(errors));
    }
    // The version is right here, but the build element has no start time to convert.
    EXPECT_THROW(context->LoadFromFile(folder / "undated"), EConvertError);
    EXPECT_TRUE(context->GetAutoLoadVariables());
    // None of the small files defines a variable, so this one comes from Context.xml and has
    // survived the failed loads.
    EXPECT_EQ(context->GetVariables()->GetVariableByName("odd")->Value, "a;b\"");
}

TEST(TriggerFileList, ReadsWhatItsEntriesWrite)
{
    const auto files = Create<TJQTriggerFiles>();
    // The arguments are name, version, comment, action and one more, which is empty here and so
    // gets no value element in the XML.
    files->Add("a\"&.c", "7", "<why>", "Edit", "");
    const QString entry = files->GetItem(0)->GetAsXML();
    EXPECT_EQ(
        entry,
        "<FileModificationItem name=\"a&quot;&amp;.c\"><values><value type=\"Version\">7</value><value type=\"Action\">Edit</value>"
        "<value type=\"Comment\">&lt;why&gt;</value></values></FileModificationItem>");

    // The written entry is read back inside a list, next to one with a name and no values.
    const TScratchFolder folder{
        {"named", "<TriggerOutput TriggerName='nightly'/>"},
        {"broken", "<"},
        {"list", "<TriggerOutput><ArrayOfModifications>" + entry.toStdString() +
                     "<FileModificationItem name='b'/></ArrayOfModifications></TriggerOutput>"}};
    // The second load replaces the entry added above, which would otherwise be listed twice, but
    // keeps the trigger name, as its file gives none.
    EXPECT_TRUE(files->LoadFromFile(folder / "named") && files->LoadFromFile(folder / "list"));
    EXPECT_FALSE(files->LoadFromFile(folder / "missing"));
    EXPECT_EQ(files->GetTriggerName() + ' ' + files->ToString(), "nightly a\"&.c|Edit||<why>\r\nb|||\r\n");
    // A broken file empties the list, whereas the missing one before it left the entries in place.
    EXPECT_FALSE(files->LoadFromFile(folder / "broken"));
    EXPECT_EQ(files->GetCount(), 0);
}

TEST(JavaScript, KeepsItsOwnMeaningAroundTheAddedForms)
{
    const QString list = "''; var l = TStringList.Create(); l.Add('a'); ";
    // Text that only looks like a call-style assignment must stay untouched in strings, patterns,
    // templates and comments, and "if (a) (b) = a / b / 2" must assign 8 / 2 / 2 = 2 to b.
    // Character 93 is the parenthesis after l.Delete, counted in the script as written, "Out = "
    // included. Math remains the engine's object while math reaches the variable. A rejected
    // promise fails the event unless a handler catches it, and that handler still runs in time to
    // set Out.
    ExpectValues(
        "JavaScript",
        {
            {"'f(x) = 1' + /g(y) = [/]/.source + `h(${ {a: 1}.a }) = 2` // i(z) = 3", "f(x) = 1g(y) = [/]h(1) = 2"},
            {"''; var a = 8, b = 2; if (a) (b) = a / b / 2; if (a) /x(y) = 1/.test(''); Out = b", "2"},
            {"''; var o = {n() { return this.k }, k: 1}; Out = o.n() + typeof o.n + o?.n?.() + o\n.n() + 1..toFixed() + (2).toFixed.length",
             "1function1111"},
            {"''; class A { #p = 1; get() { return this.#p + (new.target ? 1 : 0) } }; Out = new A().get() + typeof new A().get",
             "1function"},
            {list +
                 "l(0) += 'b'; l.Strings(0) += 'c'; var add = l.Add; add('d'); Out = l['Count'] + l.CommaText + typeof l.Unknown + ('count' in l)",
             "2abc,dundefinedtrue"},
            {list + "l.Count; l.Count(); l(0) = 'x'; l.Delete(5)", "!Line: 2\r\nChar : 93"},
            {"Math.max(1, 2) + math", "2variable"},
            {"''; (0, eval)('var MATH = 1; function maTH() {}'); MATH++; Out = MATH + typeof maTH + math",
             "2functionvariable"},
            {"''; out = 0; (function () { 'use strict'; for (let i = 0; i < 50000; ++i) out++ })()", "50000"},
            {"new Error('outlives the script')", "Error: outlives the script"},
            {"''; var a = []; a[0] = a; Out = a", "!holds itself"},
            {"(function deeper() { return deeper() + 1 })()", "!RangeError"},
            {"''; throw 'plain'", "!plain"},
            {"''; var o = {a: 1}; o.a; o.b.a()", "!evaluating 'o.b.a'"},
            {"''; (async function () { await 1; throw new Error('not lost') })()", "!not lost"},
            {"''; Promise.reject('caught').catch(reason => { Out = reason })", "caught"},
            {"String(JQTriggerFiles) === JQTriggerFiles.ToString() ? 'same' : ''", "same"},
        },
        {Variable("Math", "variable")});

    // Carries values from a JavaScript action to a VBScript one. The lower-case error reaches the
    // variable, while new Error still uses the language's constructor. Day 1 and hour 12 join to
    // "112", which is stored in the array and read back, followed by the nested "x" and the
    // error's text.
    const auto run = RunActions(
        Variable("Whole"), Variable("Items"), Variable("When"), Variable("Error"), Variable("Out"),
        Step("A").Script("BeforeAction",
                         "Whole = 6 / 2; Items = [1, ['x']]; When = new Date(2024, 2, 1, 12); error = new Error('e')"),
        Step("B").Script("BeforeAction", "Items(0) = Day(When) & Hour(When) : Out = Items(0) & Items(1)(0) & Error",
                         "VBScript"));
    // The quotient 3 is passed on as an integer, although JavaScript has a single type for such
    // numbers.
    EXPECT_EQ(run.Value("Whole").Type(), VT_I4);
    EXPECT_EQ(run["Out"], "112xError: e") << run.Errors();
}

} // namespace
} // namespace Quillax::Test
