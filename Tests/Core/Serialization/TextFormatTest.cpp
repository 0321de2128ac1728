/*
 * Checks the text format at two levels: whole projects that are written by hand or saved and
 * reloaded, and the lexer alone. The project tests cover the exact wording of syntax errors, the
 * looser forms that the reader accepts, and values that would be mistaken for syntax if the writer
 * did not quote or escape them. The lexer tests pin down how a script loses its indentation and
 * where a quoted text ends.
 */
#include "Core/Project/TargetCollection.h"
#include "Core/Serialization/DSL/Lexer.h"
#include "Specimen.h"

namespace Quillax::Test {
namespace {

using TextFormat = TFormatTest;

TEST_F(TextFormat, BrokenTextsGiveLineColumnAndSnippet)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "[1],[1] [Expression Error]: Expected project but got \"\". [‸]"},
        {"\nproject", "[2],[8] [Expression Error]: Expected project but got \"\". [\nproject‸]"},
        {"project\r\nname", "[2],[1] [Expression Error]: Expected begin but got \"name\". [project\r\n‸name]"},
        {"project\rbegin\r", "[3],[1] [Expression Error]: Expected end but got \"\". [project\rbegin\r‸]"},
        {"project begin end x", "[1],[19] [Expression Error]: Expected CRLF but got \"x\". [project begin end ‸x]"},
        {"project\nbegin\n  name \"a\"", "[3],[9] [Expression Error]: Expected = or > or CRLF but got \"a\". "
                                         "[project\nbegin\n  name ‸a\"]"},
        {"project\nbegin\nname =\nend", "[3],[7] [Expression Error]: Expected Text but got \"CRLF\". "
                                        "[project\nbegin\nname =‸\nend]"},
        {"project begin name > x", "[1],[22] [Expression Error]: Expected beginscript but got \"x\". "
                                   "[project begin name > ‸x]"},
        {"project begin a > beginscript b", "[1],[32] [Expression Error]: Expected endscript but got \"\". "
                                            "[t begin a > beginscript b‸]"},
        {"project\nbegin\nprojectauthor = somebody\nname=x\nprojectnotes = \"and a long tail of words\"",
         "[5],[1] [Expression Error]: Expected begin but got \"projectnotes\". "
         "[ = somebody\nname=x\n‸projectnotes = \"and a long tai]"},
        {"project begin a =\nb =\nend", "[1],[18] [Expression Error]: Expected Text but got \"CRLF\". "
                                        "[project begin a =‸\nb =\nend]\r\n"
                                        "Error 2 [2],[4] [Expression Error]: Expected Text but got \"CRLF\". "
                                        "[project begin a =\nb =‸\nend]"}};
    for (const auto& [text, error] : cases)
        EXPECT_EQ(RaisedBy([&] { Load("p.ovp5", text); }),
                  "Error parsing project. Errors Reported: Error 1 " + QString(error) + "\r\n");
}

TEST_F(TextFormat, HandWrittenFormsAreRead)
{
    // Keywords may have any case, and the final "end" or a closing quote may be missing after a
    // value. Text after the last "end" is ignored if it starts on a new line; on the same line it
    // is an error, as the test above shows.
    for (const char* text : {"PROJECT begin Name = x End", "project\nbegin\nname = x\n", "project begin name =\"x",
                             "project begin name = x\nend\nnot read"})
        EXPECT_EQ(Load("p.ovp5", text)->GetName(), "x") << text;

    // A "+" that is followed by no further quoted part ends the value without an error. In the
    // script form, the line with six spaces keeps two and the line with one space keeps none. The
    // "text = lost" inside the unknown class must not reach the specimen around it.
    const std::pair<const char*, const char*> values[] = {
        {"text = project", "project"},
        {"as.Text = é", ""},
        {R"(text = "a\"b\\")", R"(a"b\)"},
        {R"(text = a\\+b)", "a+b"},
        {"text = \"a\"+\"b\" +\n\n\t\"c\" + unknown = 1", "a\r\nb\r\nc"},
        {"text >\r\n  beginscript\r\n      \"a\r\n b = c\r\n  \r\n  endscript", "  \"a\r\nb = c\r\n\r\n"},
        {"text = kept\nno.such.class\nbegin\ntext = lost\nend", "kept"}};
    for (const auto& [members, text] : values)
        EXPECT_EQ(ReadSpecimen(members)->Text, text);
    // On the project "as.Name" sets the ordinary name, whereas "as.Text" above leaves the Text of
    // the specimen empty.
    EXPECT_EQ(Load("p.ovp5", "project begin as.Name = é")->GetName(), "é");
}

TEST_F(TextFormat, ABadValueIsToldAndPassedOver)
{
    // The complaint about a bad value goes to standard output, so the capture has to start before
    // the text is read.
    testing::internal::CaptureStdout();
    const auto specimen = ReadSpecimen("ratio = 2\nratio = half\nshade = Mauve\ntext = after");
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("half"));
    // The failed second line leaves the 2 from the first one in place, and the failed shade leaves
    // the initial Red. "after" shows that the lines behind them are still read.
    EXPECT_EQ(specimen->Ratio, 2);
    EXPECT_EQ(specimen->Shade, TShade::Red);
    EXPECT_EQ(specimen->Text, "after");
}

TEST_F(TextFormat, ValuesThatLookLikeSyntaxComeBack)
{
    const auto reloaded = [&](const QString& text, const QString& script) {
        const auto specimen = Create<TSpecimen>();
        specimen->Text = text;
        specimen->Script = script;
        // The null character differs from the default letter "a", so if it were dropped on saving
        // it would come back as "a".
        specimen->Letter = QChar();
        Save(*ProjectWith(specimen), "p.ovp5");
        return SpecimenOf(Load("p.ovp5"));
    };
    // Line breaks are the one thing that may change: "a\n" returns as "a\r\n".
    for (const char* text : {"end", "Project", "beginscript", "\\", "\\\"", "\\+", "+", " ", "a\n", "a\r", "\n\nb"})
        EXPECT_EQ(reloaded(text, "")->Text, AdjustLineBreaks(text));
    // The last literal is split because "\x01" directly before "endscript" would take the "e" as a
    // further hexadecimal digit.
    for (const char* script : {"endscript", "x = EndScript\r\ny", "\"a =endscript",
                               "\x01"
                               "endscript x"})
        EXPECT_EQ(reloaded("", script)->Script, script);
    // This script does not come back unchanged: the leading empty line, the indentation and the
    // space at the end are lost, and a line break is added. The quoted "endscript" does not end
    // it.
    EXPECT_EQ(reloaded("", "\r\n \"endscript\" beginscript ")->Script, "\"endscript\" beginscript\r\n");
    EXPECT_EQ(reloaded("", "")->Letter, QChar());

    // The literal operator knows the length of the text, so the null stays inside it; a conversion
    // from a plain C string would stop after "a".
    const QString withNull = u"a\0b"_s;
    // The message names the path from the project down to the specimen, which lets a user find the
    // value that cannot be stored.
    const QString error = "project: target: rootaction: test.holder: test.specimen: The value of %1 holds a null "
                          "character, and cannot be stored";
    EXPECT_EQ(RaisedBy([&] { reloaded(withNull, ""); }), error.arg("text"));
    EXPECT_EQ(RaisedBy([&] { reloaded("", withNull); }), error.arg("script"));
}

TEST_F(TextFormat, AnObjectWithoutAStoredIDGetsANewOne)
{
    const QString stored = "{7E8F0A4C-1D2B-4C3A-9E8F-0A1B2C3D4E5F}";
    EXPECT_EQ(ReadSpecimen("id = \"" + stored + "\"\ntext = a")->GetObjectID(), stored);

    const auto project = Load("p.ovp5", "project\nbegin\ntarget\nbegin\nname = Default\nrootaction\nbegin\n"
                                        "test.holder\nbegin\ntest.specimen\nbegin\ntext = a\nend\nend\nend\nend\nend");
    const auto& holder = *project->GetActionLists()->GetStartActionList()->GetRootAction()->GetChildAction(0);
    const QString made = HeldBy(project)->GetObjectID();
    EXPECT_THAT(made.toStdString(), testing::MatchesRegex("\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}"));
    // Asking again must give the same ID, so it is made once for the object and not on each call.
    EXPECT_EQ(HeldBy(project)->GetObjectID(), made);
    EXPECT_NE(holder.GetObjectID(), made);
    EXPECT_EQ(holder.GetOriginalActionID(), holder.GetObjectID());
    // A second reading of a text without an ID makes another one, so two loads of the same file do
    // not agree on it.
    EXPECT_NE(ReadSpecimen("text = a")->GetObjectID(), made);
}

TEST(TextFormatLexer, ReadsAScriptByLines)
{
    TDSLLexer lexer("  a\n b\r\n    c\n  EndScript");
    // With 3 as the argument, up to two leading spaces count as indentation: "    c" keeps two,
    // while " b", which has fewer than two, keeps the one it has. Line breaks become CRLF, and the
    // one before EndScript is not part of the script.
    EXPECT_EQ(lexer.ReadScript(3), "a\r\n b\r\n  c");
    EXPECT_EQ(lexer.Next().GetStartLine(), 4);
    EXPECT_EQ(lexer.PeekNextID(), TDSLTokenKind::tkEndScript);
}

TEST(TextFormatLexer, EndsAQuotedTextAtItsFirstUnescapedQuoteWhereverItStands)
{
    // Long texts are passed over several characters at a time: each character that matters at each place of a block.
    for (const QString& special : {u"\\\""_s, u"\\\\"_s, u"\r\n"_s, u"\\\r"_s}) {
        for (int before = 0; before < 20; ++before) {
            // The special pair moves through 20 places while the value stays 21 characters long.
            // The value is expected with its backslashes, since the lexer leaves them in.
            const QString value = QString(before, u'x') + special + QString(19 - before, u'Y');
            TDSLLexer lexer(u'"' + value + u"\" z"_s);
            const TDSLToken token = lexer.Next();
            EXPECT_EQ(token.GetTokenKind(), TDSLTokenKind::tkQuotedText);
            EXPECT_EQ(token.GetValue(), value) << before;
            // White space as the next token shows that the closing quote was consumed and nothing
            // behind it.
            EXPECT_EQ(lexer.Next().GetTokenKind(), TDSLTokenKind::tkWhiteSpace) << before;
        }
    }
    // Without a closing quote the text ends the value, and so does a null character, escaped or not.
    const std::pair<QString, QString> unclosed[] = {{u"\"abcdefghij\\"_s, u"abcdefghij\\"_s},
                                                    {u"\"abcdefghij\0klm\""_s, u"abcdefghij"_s},
                                                    {u"\"abcdefghij\\\0klm\""_s, u"abcdefghij\\"_s}};
    for (const auto& [text, value] : unclosed)
        EXPECT_EQ(TDSLLexer(text).Next().GetValue(), value);
}

} // namespace
} // namespace Quillax::Test
