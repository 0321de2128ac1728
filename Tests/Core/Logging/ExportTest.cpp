/*
 * Exports logged runs as XML, text and HTML and checks the results by exact text, by outline and
 * by XPath. The archive writes XML or text from its rows into `Out`, and the transformer makes a
 * page of that XML as `Page` asks, so `MakePage` exports first and transforms second. Tests change
 * `Out`, `Page` and the clock value `Time` in place, and the calls after that see the change.
 * xmllint, xsltproc and a browser serve as readers that share no code with the exporter.
 */
#include "LogFixture.h"

#include "Core/Logging/Transformer.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"

#include <QRegularExpression>

#include <sys/resource.h>

namespace Quillax::Test {

using enum TExportFormat;

// `Output` and `XPath` read the file named `out` whatever `Out` has been set to, so a test that
// points `Out` elsewhere has to look at its result by other means.
class LogExport : public TLogFixture {
protected:
    /// Main: Build (with Compile, which fails, and a hidden one), and Call, which runs the list Sub.
    void SampleRun()
    {
        StartRun();
        Act("Build");
        Start("Compile", "Build");
        Line("Compile", "one");
        OpenGroup("Compile", "<Out>");
        Line("Compile", "two", TStatusTag::Error);
        // One message with a break of its own, followed by a message of the same status. The XML
        // export joins the two into one element.
        Line("Compile", "three\nfour");
        Line("Compile", "five");
        CloseGroup("Compile", TStatusTag::Warning);
        // With no group open, this marker is neither the end of one nor a line: it appears in
        // neither of the exact layouts below.
        Line("Compile", "@ENDGROUP");
        // The group is never closed, so the exporter has to end its element when the action ends.
        OpenGroup("Compile", "Left open");
        // 923 seconds are 15 min 23 s, which takes the clock from 10:20:30 to 10:35:53, the times
        // that the layouts expect.
        Time = IncSecond(Time, 923);
        End("Compile", bsError);
        Act("Quiet", bsCompleted, "Build", true);
        Act("Call");
        StartList("Sub", "Call");
        Act("Inner", bsSkipped, "Sub");
        Log->Receiver_EndActionList({{Time}, "Sub", {}, 1, {}, false, true});
        EndRun(false);
    }

    // The byte order mark would be an invisible first character and make each exact comparison
    // fail.
    QString Output() const { return QString::fromStdString(Folder.Read("out")).remove(QChar::ByteOrderMark); }

    QString Export(TExportFormat format, TJQLogExportOptions options)
    {
        EXPECT_TRUE(Log->ExportBuildLog(format, Latest(), {}, "a&b.ovp5", Out, options));
        return Output();
    }

    /// The names in an XML export, each after a dot for every level that it is in.
    QString Outline() const
    {
        QStringList names;
        // The first two spaces are skipped and each further pair becomes one dot: six spaces
        // before Compile leave four, which gives `..Compile`. The pattern takes lists as well as
        // actions.
        for (const auto& row : QRegularExpression("  ( *)<action\\w* name=\"(\\w+)").globalMatch(Output()))
            names.append(QString(row.capturedLength(1) / 2, u'.') + row.captured(2));
        return names.join(u' ');
    }

    QString XPath(const QString& path, const QString& file = "out", const QString& flags = {}) const
    {
        // Complaints of the parser are thrown away, so a path that cannot be evaluated comes back
        // as empty text, just like one that finds nothing.
        return ShellOutput("xmllint " + flags + " --xpath " + ShellWord(path) + ' ' + ShellWord(Folder / file) +
                           " 2>/dev/null")
            .trimmed();
    }

    QString OnPage(const QString& path) const { return XPath(path, "page.html", "--html"); }

    void MakePage(TLogExportHTMLStyle style, TJQLogExportOptions options)
    {
        // The XML holds everything whatever the options are, so what a page lacks was left out by
        // the transformer and not by the archive.
        Export(efXML, Everything);
        Page.HTMLStyle = style;
        Page.Options = options;
        EXPECT_TRUE(CreateLogTransformer()->Transform(Page, Out));
    }

    QString Out = Folder / "out";
    TLogExportRequest Page{.FileName = Folder / "page.html", .Format = efHTML};
    // `eoErrorActionsOnly` is taken out because it removes rows, while the other options add
    // something.
    const TJQLogExportOptions Everything = TJQLogExportOptions::All() - TJQLogExportOptions{eoErrorActionsOnly};
};

TEST_F(LogExport, XmlHasItsExactLayout)
{
    SampleRun();
    Log->ExportBuildLogAction(efXML, Latest(), {}, "a&b.ovp5", "Compile", false, Out, Everything);
    // These values differ between machines and runs. The name of each attribute is left standing,
    // so its presence and place are still checked.
    const QRegularExpression varying(R"( (computerName|ipAddress|id)="[^"]*")");
    // Breaks made by the exporter are CRLF, including the one that joins `five` to the message
    // before it. The break inside `three\nfour` belongs to the logged text and has to come through
    // as it was, so that one is turned back. A run time is written as a date counted from
    // 1899-12-30, so 923 seconds read 18991230001523.
    EXPECT_EQ(Output().replace(varying, " \\1"), AdjustLineBreaks(R"(<?xml version = "1.0" encoding="UTF-8"?>
<jq6log computerName ipAddress datetime="20240331000000" starttime="20240331102030" endtime="20240331103553" runtime="18991230001523" elapsedtime="00h15m23s" result="0" filename="a&amp;b.ovp5" projectname="Project">
  <action name="Compile" actionname="Probe" actiontype="TProbe" datetime="20240331000000" starttime="20240331102030" endtime="20240331103553" runtime="18991230001523" status="6" statusText="Error" actionid="COMPILE" originalactionid="COMPILE" instanceid="COMPILE1" result="0" childerrors="0"  >
    <message status="0" statusText="Information"  ><![CDATA[one]]></message>
    <messagegroup title="&lt;Out&gt;" status="2" statusText="Warning"  id  >
      <message status="3" statusText="Error"  ><![CDATA[two]]></message>
      <message status="0" statusText="Information"  ><![CDATA[three
four
five]]>
      </message>
    </messagegroup>
    <messagegroup title="Left open" status="0" statusText="Information"  id  >
    </messagegroup>
  </action>
</jq6log>
)")
                                                     .replace("three\r\n", "three\n"));
}

TEST_F(LogExport, TextHasItsExactLayout)
{
    // Formatted before the sample run, which moves `Time` on by 923 seconds.
    const QString started = FormatDateTime("ddddd t", Time);
    SampleRun();
    // The hidden action Quiet is missing, as its option is not given. Titles of groups appear as
    // plain lines, and a message with a break takes two.
    EXPECT_EQ(Export(efText, {eoIncludeXMLRoot, eoIncludeActionOutput}), AdjustLineBreaks(R"(Orvanta Project : a&b.ovp5
Start Time : )" + started + R"(
[10:20:30]  Action List : Main
[10:20:30]    Action : Build [Completed]
[10:20:30]      Action : Compile [Error]
                  one
                  <Out>
                  two
                  three
                  four
                  five
                  Left open
[10:35:53]    Action : Call [Completed]
[10:35:53]      Action List : Sub
[10:35:53]        Action : Inner [Skipped]

Elapsed Time : 0 hrs, 15 min, 23 sec.
)"));
    // Without options there is no heading and no elapsed time. The list itself gets no line, and
    // its actions are indented from the first level again.
    Log->ExportBuildLogTarget(efText, Latest(), {}, {}, "Sub", Out, {});
    EXPECT_EQ(Output(), "[10:35:53]  Action : Inner [Skipped]\r\n");
}

TEST_F(LogExport, OptionsAndScopeChooseTheRows)
{
    SampleRun();
    EXPECT_TRUE(Export(efXML, {}).startsWith("  <actionlist name=\"Main\""));
    EXPECT_EQ(Outline(), "Main .Build ..Compile .Call ..Sub ...Inner");
    Export(efXML, {eoIncludeHiddedActions});
    EXPECT_EQ(Outline(), "Main .Build ..Compile ..Quiet .Call ..Sub ...Inner");
    // Build is left out though its child failed, so Compile moves up one level to stand under
    // Main. Lists stay even where nothing in them failed.
    Export(efXML, {eoErrorActionsOnly});
    EXPECT_EQ(Outline(), "Main .Compile .Sub");
    // The name of a list is matched without regard to case.
    Log->ExportBuildLogTarget(efXML, Latest(), {}, {}, "sub", Out, {});
    EXPECT_EQ(Outline(), "Sub .Inner");
    Log->ExportBuildLogAction(efXML, Latest(), {}, {}, "Build", true, Out, {});
    EXPECT_EQ(Outline(), "Build .Compile");
    Log->ExportBuildLogAction(efXML, Latest(), {}, {}, "Build", false, Out, {});
    EXPECT_EQ(Outline(), "Build");
    // The quotes belong to the name and do not end a string in the query, so no action matches and
    // the outline is empty.
    Log->ExportBuildLogAction(efXML, Latest(), {}, {}, "x' OR '1'='1", true, Out, {});
    EXPECT_EQ(Outline(), "");
}

TEST_F(LogExport, AFailureLeavesLoggingAlive)
{
    // The run stays open through all the failures below, and its last action and result must still
    // be stored.
    StartRun();
    EXPECT_EQ(RaisedBy([&] { Export(efHTML, {}); }), "HTML not supported at this level!");
    Out = Folder / "missing/out";
    EXPECT_THROW(Export(efXML, {}), Exception);
    // The first name is that of the log being exported, which must not be deleted to make room for
    // its own export. The second is a folder.
    for (const QString& name : {File, Folder.Path()}) {
        Out = name;
        EXPECT_EQ(RaisedBy([&] { Export(efText, {}); }), "Unable to delete existing build history file: " + name);
    }
    Act("A");
    EndRun(false);
    EXPECT_EQ(Ask("SELECT Result, TotalActions FROM JQBuildHistory"), "0|1");
}

TEST_F(LogExport, HostileTextNeverBecomesMarkup)
{
    const QString markup = "\"'></script><img src=x onerror=alert(1)>&amp;";
    StartRun();
    Log->Receiver_SetLogTitle({.LogTitle = "</title><img>"});
    Start(markup);
    OpenGroup(markup, markup);
    // Holds the sequence that ends a CDATA section and characters that XML does not allow. In the
    // result the form feed, U+0001 and NUL are three spaces, the lone half of a surrogate pair is
    // U+FFFD, and U+FFFF is one more space. The emoji, a whole pair, is kept.
    Line(markup, "]]]]>><img/>\f\x01" + QString(QChar(0)) + QChar(0xDC80) + QChar(0xFFFF) + "😀]]");
    Line(markup, markup);
    End(markup, bsError);

    for (const auto style : {TLogExportHTMLStyle::Flat, TLogExportHTMLStyle::Tree}) {
        MakePage(style, Everything);
        EXPECT_EQ(XPath("count(//img)"), "0");
        EXPECT_EQ(XPath("string(//action/@name)"), markup);
        // Both lines have the same status and share one message. Its CRLF is read as a single line
        // feed, as XML parsers normalise breaks.
        EXPECT_THAT(XPath("string(//message)"), HasText("<img/>   \uFFFD 😀]]\n" + markup));
        // The two counts stand side by side: no image, and the one script that belongs to the
        // page.
        EXPECT_EQ(OnPage("concat(count(//img), count(//script))"), "01");
        EXPECT_EQ(OnPage("string(//*[@class='failures']//a)"), markup);
    }
}

TEST_F(LogExport, XmlAndThePageHoldEveryMessageAsItIs)
{
    const QStringList texts = {"a]]>b", "]]]]>", "]]>]]>", "ends in ]]>", "]]", "]>", "]] >", "x]]]>>"};
    StartRun();
    for (const QString& text : texts) {
        // Each text gets an action of its own, as neighbouring lines of one action would be joined
        // into a single message.
        const QString action = "A" + QString::number(texts.indexOf(text));
        Start(action);
        Line(action, text);
        End(action);
    }
    EndRun();
    MakePage(TLogExportHTMLStyle::Flat, Everything);
    for (qsizetype index = 0; index < texts.size(); ++index) {
        const QString path = QString("string(//action[@name='A%1']/message)").arg(index);
        EXPECT_EQ(XPath(path), texts[index]);
        // The path finds the row by its name, climbs two levels and goes down to the content,
        // which must equal the logged text with no trace of how it was split.
        EXPECT_EQ(OnPage(QString("string(//*[@class='name'][.='A%1']/../../*[@class='content'])").arg(index)),
                  texts[index]);
    }
}

TEST_F(LogExport, ThePageIsTheOneThatTheWholeDocumentGives)
{
    // More failures than the page lists, failures inside failures, long lines, groups left open, many rows with rows
    // below them, and hidden, ignored and skipped actions.
    StartRun();
    Start("Outer");
    Line("Outer", QString(3000, u'x') + "\nthe reason");
    Start("Inner", "Outer");
    Line("Inner", "a]]>b\r\nc & <d>", TStatusTag::Error);
    End("Inner", bsError);
    // Lines long enough to go through the style sheet in parts, one in a group, with a character of two halves
    // across the end of a part.
    const QString longLine = QString(262143, u'l') + u"😀"_s + QString(300000, u'&') + "<\r\n]]>";
    Start("Long", "Outer");
    // The 262,143 letters leave one place before 2^18 units, so the two halves of the emoji fall
    // on either side of that boundary.
    Line("Long", longLine);
    OpenGroup("Long", "Group Long");
    Line("Long", longLine, TStatusTag::Error);
    CloseGroup("Long", TStatusTag::Error);
    End("Long", bsError);
    for (int index = 0; index < 150; ++index) { // Enough for the page to be made in several goes.
        const QString name = "R" + QString::number(index);
        Start(name, "Outer");
        Line(name, QString(400, u'r'));
        Start("C" + name, name);
        Line("C" + name, "below " + name);
        End("C" + name);
        End(name);
    }
    for (int index = 0; index < 25; ++index) {
        const QString name = "F" + QString::number(index);
        Start(name, "Outer");
        OpenGroup(name, "Group " + name);
        Line(name, "why " + name, TStatusTag::Error);
        // Even groups are closed and odd ones left open, so the page meets both ways for a group
        // to end.
        if (index % 2 == 0)
            CloseGroup(name, TStatusTag::Error);
        End(name, bsError);
    }
    Act("Hidden", bsCompleted, "Outer", true);
    Act("Ignored", bsErrorIgnored, "Outer");
    End("Outer", bsError);
    Act("Skipped", bsSkipped);
    Act("Last");
    EndRun(false);

    const std::pair<const char*, TJQLogExportOption> flags[] = {{"ErrorsOnly", eoErrorActionsOnly},
                                                                {"IncludeOutput", eoIncludeActionOutput},
                                                                {"IncludeActionRunTime", eoIncludeActionRunTime},
                                                                {"IncludeActionStartTime", eoIncludeActionStartTime},
                                                                {"IncludeActionEndTime", eoIncludeActionEndTime},
                                                                {"IncludeActionType", eoIncludeActionType},
                                                                {"IncludeHeading", eoIncludeHeading},
                                                                {"IncludeSummary", eoIncludeSummary},
                                                                {"LineNumbers", eoIncludeLineNumbers},
                                                                {"IncludeSearch", eoIncludeSearch}};
    // Besides full and empty sets, one filters to failures and one drops the output, as these two
    // change which rows or blocks there are.
    const TJQLogExportOptions optionSets[] = {
        Everything, TJQLogExportOptions::All(), {}, Everything - TJQLogExportOptions{eoIncludeActionOutput}};
    Page.HTMLTheme = TLogExportHtmlTheme::Dark;
    for (const auto style : {TLogExportHTMLStyle::Flat, TLogExportHTMLStyle::Tree}) {
        for (const auto options : optionSets) {
            MakePage(style, options);
            QString parameters = "--stringparam Theme Dark";
            for (const auto& [name, option] : flags)
                parameters += QString(" --stringparam %1 %2").arg(name).arg(options.Contains(option) ? 1 : 0);
            const QString stylesheet =
                ProgramFolder() + "/Stylesheets/" +
                (style == TLogExportHTMLStyle::Tree ? "ConvertLogToHTMLTree.xsl" : "ConvertLogToHTML.xsl");
            // xsltproc applies the style sheet to the whole document in one go. Its result is the
            // standard for the page that the transformer makes in parts.
            const QString whole =
                ShellOutput("xsltproc " + parameters + ' ' + ShellWord(stylesheet) + ' ' + ShellWord(Out));
            Folder.Write("whole.html", whole.toStdString());
            // `cmp` prints the place of the first difference, and `same` follows on equality
            // alone, so a failure shows where the pages part.
            EXPECT_EQ(ShellOutput("cmp " + ShellWord(Folder / "page.html") + ' ' + ShellWord(Folder / "whole.html") +
                                  " 2>&1 && echo same"),
                      "same\n")
                << parameters.toStdString();
        }
    }
    // Looks at the last page made, a tree without output. Outer, Inner, Long and F0 to F24 are 28
    // failures, and the page lists 20 of them. Beginning at F5, these are the last twenty, F5 to
    // F24.
    EXPECT_EQ(OnPage("concat(count(//*[@class='failures']/article), '|', //*[@class='failures']//a[1]/@href, '|', "
                     "//*[@id='id1']//*[@class='name'])"),
              "20|#id1|F5");
}

TEST_F(LogExport, AStopEndsAPageAndLeavesItsFileAsItWas)
{
    // Rows and a long line enough for the page to be written in many goes, each a point at which to stop.
    StartRun();
    for (int index = 0; index < 300; ++index) {
        const QString name = "A" + QString::number(index);
        Start(name);
        Line(name, QString(2000, u'a'));
        End(name);
    }
    Start("Long");
    Line("Long", QString(700'000, u'l'));
    End("Long");
    EndRun();
    Export(efXML, Everything);
    Page.Options = Everything;
    const auto listing = [&] { return ShellOutput("ls -A " + ShellWord(Folder.Path())); };
    int asked = 0;
    // Counts the questions and answers no each time, so a complete run tells how many points there
    // are at which to stop.
    Page.IsStopped = [&] { return ++asked, false; };
    ASSERT_TRUE(CreateLogTransformer()->Transform(Page, Out));
    const int points = asked;
    EXPECT_GE(points, 8);
    // Stops at the first, second, middle and last point. Even at the last one the old page must
    // still be in place, so the new one may replace it only after that.
    for (const int stop : {1, 2, points / 2, points}) {
        Folder.Write("page.html", "before");
        const QString files = listing();
        asked = 0;
        // Keeps saying yes once the point is reached, so it does not matter whether the
        // transformer asks again while it winds up.
        Page.IsStopped = [&] { return ++asked >= stop; };
        EXPECT_EQ(RaisedBy([&] { CreateLogTransformer()->Transform(Page, Out); }),
                  "The export was stopped, and its file left as it was")
            << stop;
        EXPECT_TRUE(Folder.Read("page.html") == "before") << stop;
        // The listing includes hidden files, so an unfinished file left under another name would
        // show.
        EXPECT_EQ(listing(), files) << stop;
    }
}

TEST_F(LogExport, APageIsMadeOfAnyLogThatItsStyleSheetTakes)
{
    // Logs that differ from what the archive writes: an entity declared in the document type,
    // loose text between rows with an action lacking its status, and an element that is not part
    // of a log.
    const std::pair<const char*, const char*> logs[] = {
        {R"(<!DOCTYPE jq6log [<!ENTITY who "world">]><jq6log result="1" projectname="&who;">)"
         R"(<actionlist name="L"><action name="A" status="5" statusText="Completed"/></actionlist></jq6log>)",
         "world|L"},
        {R"(<jq6log result="1" projectname="P"><actionlist name="L">stray<action name="A"/></actionlist></jq6log>)",
         "P|L"},
        {R"(<jq6log result="1" projectname="P"><tally actions="9"/><action name="A"/></jq6log>)", "P|A"}};
    for (const auto& [log, shown] : logs) {
        Folder.Write("log.xml", log);
        Page.Options = {eoIncludeHeading};
        EXPECT_TRUE(CreateLogTransformer()->Transform(Page, Folder / "log.xml"));
        EXPECT_EQ(OnPage("concat(//h1, '|', //main//*[@class='name'])"), shown) << log;
    }
}

TEST_F(LogExport, ThePageHonoursEachParameter)
{
    SampleRun();
    // Each path holds when its option is on. The one for failures alone is put the other way
    // round: it asks that Build, which did not fail, is absent.
    const std::pair<TJQLogExportOption, const char*> cases[] = {
        {eoIncludeActionOutput, "//*[@class='text']"},
        {eoIncludeActionRunTime, "//*[@title='Run time'][.='15m 23s']"},
        {eoIncludeActionStartTime, "//*[@title='Start']"},
        {eoIncludeActionEndTime, "//*[@title='End'][.='10:35:53']"},
        {eoIncludeActionType, "//*[@class='type']"},
        {eoIncludeHeading, "//h1"},
        {eoIncludeSummary, "//dl"},
        {eoIncludeLineNumbers, "//*[@class='numbered']"},
        {eoIncludeSearch, "//input"},
        {eoErrorActionsOnly, "/*[not(//*[@class='name'][.='Build'])]"}};
    // Each option is tried by itself on a flat page, and then as the one missing from a tree with
    // all the others. An option that worked only together with another would fail one of the two.
    for (const auto& [option, path] : cases) {
        MakePage(TLogExportHTMLStyle::Flat, {option});
        EXPECT_EQ(OnPage(QString("boolean(%1)").arg(path)), "true") << path;
        MakePage(TLogExportHTMLStyle::Tree, TJQLogExportOptions::All() - TJQLogExportOptions{option});
        EXPECT_EQ(OnPage(QString("boolean(%1)").arg(path)), "false") << path;
    }
    // This is the last tree of the loop. No theme is set and Call is closed, so nothing stands
    // before the bar, while Build is open because Compile failed inside it.
    EXPECT_EQ(OnPage("concat(//@data-theme, //*[@class='name'][.='Call']/../../@open, '|', "
                     "//*[@class='name'][.='Build']/../../@open)"),
              "|open");
    Page.HTMLTheme = TLogExportHtmlTheme::Dark;
    MakePage(TLogExportHTMLStyle::Flat, {});
    EXPECT_EQ(OnPage("concat(//@data-theme, count(//details))"), "Dark0");
}

TEST_F(LogExport, ThePageCountsLongRunsInHours)
{
    StartRun();
    Start("A");
    // 40 days and 5 seconds make 960 hours and 5 seconds. Formatting the span as a time of day
    // would lose the whole days.
    Time = IncSecond(IncDay(Time, 40), 5);
    End("A");
    EndRun();
    MakePage(TLogExportHTMLStyle::Flat, Everything);
    EXPECT_EQ(OnPage("concat(//dt[.='Took']/../dd, '|', //*[@title='Run time'])"), "960h 0m 5s|960h 0m 5s");
}

TEST_F(LogExport, TheTransformerTakesATemplateAndSaysWhatWentWrong)
{
    SmallRun();
    Folder.Write("own.xsl", R"x(<stylesheet version="1.0" xmlns="http://www.w3.org/1999/XSL/Transform">
        <output method="text"/><param name="Own"/><param name="LineNumbers"/>
        <template match="/"><value-of select="concat($Own, $LineNumbers)"/></template></stylesheet>)x");
    Page.TemplateFile = Folder / "own.xsl";
    // The name ends at the first equals sign, so the value of `Own` is `a'b"=`, with both kinds of
    // quotes. The entry without a name is passed over, and `LineNumbers` cannot replace the value
    // from the page's options, which is 0 here.
    Page.OtherXMLParameters = {"Own=a'b\"=", "=nameless", "LineNumbers=overruled"};
    MakePage(TLogExportHTMLStyle::Flat, {});
    EXPECT_EQ(Folder.Read("page.html"), "a'b\"=0");

    const auto failure = [&](const QString& xml) {
        return RaisedBy<ExportIOException>([&] { CreateLogTransformer()->Transform(Page, xml); });
    };
    // Each fault below stays in place when the next is added, and the message changes every time.
    // This fixes the order of the checks: format first, then style sheet, then the output file.
    EXPECT_EQ(failure(Folder / "none"), "XML file not found: " + Folder / "none");
    EXPECT_THAT(failure(File), HasText("Failed to load XML file  : "));
    Page.FileName = Folder / "missing/page.html";
    EXPECT_THAT(failure(Out), HasText("Error createing output file : "));
    Page.TemplateFile = Folder / "none";
    EXPECT_EQ(failure(Out), "Stylesheet not found: " + Folder / "none");
    Page.Format = efText;
    EXPECT_EQ(failure(Out), "Text is no longer transformed!");
}

TEST_F(LogExport, LinesStreamThroughWithoutGatheringInMemory)
{
    const auto peakKiB = [] {
        // Linux gives the peak in kilobytes. It is a high-water mark that does not fall when
        // memory is released, so it also catches a short rise.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const QString text(2000, u'x');
    const auto logAndExport = [&](int lines) {
        StartRun();
        Start("A");
        for (int line = 0; line < lines; ++line)
            Line("A", text);
        End("A");
        EndRun();
        for (const auto format : {efXML, efText})
            EXPECT_TRUE(Log->ExportBuildLog(format, Latest(), {}, {}, Out, Everything));
    };
    // A small run first takes in the costs that come once, such as caches and libraries. What is
    // measured after it is growth with the number of lines.
    logAndExport(2'000);
    const long before = peakKiB();
    logAndExport(20'000); // 40 MB as UTF-8, twice that as text in memory.
    if (MemoryIsMeasured) {
        // The limit of 16 MiB is well below the 40 MB of logged text, so holding the text of the
        // run in memory at any step would exceed it.
        EXPECT_LT(peakKiB() - before, 16 * 1024);
    }
    // Shows that the lines really went through, since an export that wrote little would pass the
    // memory limit easily.
    EXPECT_GT(StatusOf(Out).Size, 40'000'000);
}

/// The page as a browser has it once its script has run. The browser keeps its profile in `profile`.
QString PageAfterItsScript(const QString& fileName, const QString& profile)
{
    const QString sandbox = geteuid() == 0 ? " --no-sandbox" : ""; // The browser refuses to start as root with one.
    return ShellOutput("chromium --headless --disable-gpu --no-first-run --disable-background-networking "
                       "--disable-component-update --disable-sync --user-data-dir=" +
                       ShellWord(profile) + sandbox + " --dump-dom " + ShellWord("file://" + fileName) +
                       " 2>/dev/null");
}

TEST_F(LogExport, ThePageNumbersEveryLineThatItShows)
{
    StartRun();
    Start("A");
    Line("A", "one\r\ntwo\r\n"); // A break at the end of a block shows no line.
    OpenGroup("A", "G");
    Line("A", "three");
    End("A");
    EndRun();
    for (const auto style : {TLogExportHTMLStyle::Flat, TLogExportHTMLStyle::Tree}) {
        MakePage(style, Everything);
        QStringList numbers;
        for (const auto& block : QRegularExpression("<span class=\"numbers\">([^<]*)</span>")
                                     .globalMatch(PageAfterItsScript(Folder / "page.html", Folder / "browser")))
            numbers.append(block.captured(1));
        EXPECT_EQ(numbers.join(u'|'), "1|2|3\n4|5|6");
    }
}

} // namespace Quillax::Test
