/*
 * Covers the text helpers: comparing without case, line breaks, encodings, GUIDs, string lists and
 * the width of text on a terminal. Several tests set a fast or piecewise way against a plain one
 * that must give the same result, such as decoding in pieces against decoding at once. Others
 * compare with iconv or go there and back. The random inputs come from generators with fixed
 * seeds, so a failure repeats on the next run.
 */
#include "Platform/Text/Text.h"

#include "Platform/Text/Columns.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/Guid.h"
#include "Platform/Text/StringList.h"
#include "Support/Sandbox.h"
#include "Support/Test.h"

#include <random>

namespace Quillax::Test {

TEST(Text, IgnoresTheCaseOfAToZOnly)
{
    EXPECT_TRUE(SameText("Path", u"pATH"));
    EXPECT_FALSE(SameText("é", "É"));
    EXPECT_EQ(UpperCase("café"), "CAFé");
    EXPECT_LT(CompareText("ab", "ABC"), 0);
    // The underscore lies between the upper-case and the lower-case letters, so this holds only if
    // letters are compared in upper case.
    EXPECT_GT(CompareText("_", "a"), 0);
    EXPECT_TRUE(StartsText("AB", "abc") && EndsText("BC", "abc") && !EndsText("xabc", "abc"));
    // The inserted text is not searched again, or this would never end.
    EXPECT_EQ(ReplaceText("aXbx", "x", "xx"), "axxbxx");

    const TNameMap<int> names{{"Count", 1}, {"COUNT", 2}};
    // The names differ only in case and make one entry, which keeps the value that came first.
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(names.find(QStringView(u"count"))->second, 1);
}

TEST(Text, TrimsControlCharactersAndKnowsEveryLineBreak)
{
    // The no-break space is no control character and stays.
    EXPECT_EQ(Trim("\x01\t a b\u00A0\r\n"), "a b\u00A0");
    EXPECT_EQ(Trim(" \t"), "");
    // CR LF is one break, but LF CR is two, which gives the empty line. A break at the end adds no
    // further line.
    EXPECT_EQ(SplitLines("a\r\nb\n\rc\r"), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(AdjustLineBreaks("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
}

TEST(Text, TellsTextsBrokenOnlyByCrLfAsAdjustingLineBreaksKeepsThem)
{
    // Every text of up to 19 units from these, so that breaks fall on each place of the eight units looked at at once.
    std::mt19937 random(5);
    // The breaks are listed twice, so four units in five belong to one and pairs as well as lone
    // halves come up often.
    const char16_t units[] = {u'a', u'\r', u'\n', u'\r', u'\n'};
    for (int round = 0; round < 20'000; ++round) {
        QString text;
        for (int length = int(random() % 20); length > 0; --length)
            text += QChar(units[random() % std::size(units)]);
        ASSERT_EQ(BreaksOnlyWithCrLf(text), AdjustLineBreaks(text) == text) << text.toUtf8().toHex().toStdString();
    }
    const QString lines = u"file, Size:0\r\n"_s.repeated(10'000) + u"last"_s;
    EXPECT_TRUE(BreaksOnlyWithCrLf(lines));
    // A line is 14 units long, so a line starts at 70000 and 70001 is its second letter. The LF
    // put there has no CR before it.
    EXPECT_FALSE(BreaksOnlyWithCrLf(QString(lines).replace(70'001, 1, u"\n"_s)));

    // A text long enough to be looked at in parts, with a CR LF across each edge that two to five parts may have.
    QString text(1'200'000, u'a');
    std::vector<qsizetype> edges;
    for (const qsizetype parts : {2, 3, 4, 5})
        for (qsizetype part = 1; part < parts; ++part)
            edges.push_back(text.size() * part / parts);
    // The CR is the last unit of one part and the LF the first of the next. Some edges occur
    // twice, such as the middle for two and for four parts, which does no harm.
    for (const qsizetype edge : edges)
        text[edge - 1] = u'\r', text[edge] = u'\n';
    EXPECT_TRUE(BreaksOnlyWithCrLf(text));
    for (const qsizetype edge : edges) {
        // Losing either half leaves a lone break that neither part can judge by itself.
        for (const qsizetype broken : {edge - 1, edge}) {
            QString lone = text;
            lone[broken] = u'a';
            EXPECT_FALSE(BreaksOnlyWithCrLf(lone)) << "at " << broken;
        }
    }
    EXPECT_FALSE(BreaksOnlyWithCrLf(text + u"\r"_s));
}

TEST(Encoding, AgreesWithIconv)
{
    const std::pair<TEncoding, const char*> encodings[] = {{TEncoding::Utf8, "UTF-8"},
                                                           {TEncoding::Utf16LE, "UTF-16LE"},
                                                           {TEncoding::Utf16BE, "UTF-16BE"},
                                                           {TEncoding::Windows1252, "CP1252"}};
    for (const auto& [encoding, name] : encodings) {
        // Windows-1252 has no emoji, so the pair is tested with the other encodings only.
        const QString text = QString("aé€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ") + (encoding == TEncoding::Windows1252 ? "" : "😀");
        // The bytes pass through the shell as base64, since UTF-16 holds zeros and line breaks
        // that would not survive as text.
        const QByteArray bytes = QByteArray::fromBase64(
            ShellOutput("printf %s " + ShellWord(text) + " | iconv -f UTF-8 -t " + name + " | base64").toLatin1());
        EXPECT_EQ(Encode(text, encoding), bytes) << name;
        EXPECT_EQ(DecodeDetected(ByteOrderMark(encoding) + bytes), text) << name;

        TDecoder decoder(encoding);
        QString streamed;
        // Fed byte by byte, the decoder must hold back an unfinished character and never give out
        // half a pair.
        for (const char byte : bytes)
            EXPECT_TRUE((streamed += decoder.Decode({&byte, 1})).isValidUtf16());
        EXPECT_EQ(streamed + decoder.Finish(), text) << name;
    }
}

TEST(Encoding, AnyBytesSurviveTheRoundTrip)
{
    // Stray and cut sequences, an overlong zero, encoded surrogates, a byte order mark and a value
    // above U+10FFFF. Joined at random they may also form good characters, such as C3 and A9. ED
    // B2 80 encodes DC80, the very surrogate that stands for the raw byte 80, so the two must not
    // be confused.
    const QByteArray pieces[] = {"a",
                                 "\x81",
                                 "\xC3",
                                 "\xA9",
                                 "\xC0\x80",
                                 "\xED\xA0\x80",
                                 "\xED\xB0\x80",
                                 "\xED\xB2\x80",
                                 "\xEF\xBB\xBF",
                                 "\xF0\x9F",
                                 "\x98\x80",
                                 "\xF4\x90\x80\x80",
                                 "\xFF"};
    std::mt19937 random;
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        for (int i = 0; i < 4; ++i)
            bytes += pieces[random() % std::size(pieces)];
        for (const TEncoding encoding : {TEncoding::Utf8, TEncoding::Windows1252})
            ASSERT_EQ(Encode(Decode(bytes, encoding), encoding).toHex().toStdString(), bytes.toHex().toStdString());
    }
    // The other direction: a text with a lone surrogate must come back from its bytes as well.
    const QString lone = u"a"_s + QChar(0xD800) + u"b"_s;
    EXPECT_EQ(FromUtf8(ToUtf8(lone)), lone);
}

TEST(Encoding, AppendingUtf8GivesTheBytesOfToUtf8)
{
    const QString texts[] = {u""_s, u"plain"_s, u"é€😀"_s, u"a"_s + QChar(0xDC81) + QChar(0xD800) + u"b"_s,
                             QString(10'000, u'€'), u"aé€"_s.repeated(20'000),
                             QString(20, u'a') + QChar(0xDC81) + QString(20, u'b'),
                             // Long enough to be encoded in pieces, with a pair where the first piece ends.
                             QString(16'383, u'a') + u"😀"_s + QString(40'000, u'€')};
    // Starts with a byte of its own, so overwriting in place of appending would show.
    std::string bytes = "x";
    QByteArray expected = "x";
    for (const QString& text : texts) {
        AppendUtf8(bytes, text);
        expected += ToUtf8(text);
    }
    EXPECT_EQ(QByteArray::fromStdString(bytes).toHex().toStdString(), expected.toHex().toStdString());
}

TEST(Encoding, AppendingALongTextGivesTheBytesOfToUtf8)
{
    // Long enough to be encoded in parts at once: pairs fall on the parts' edges, one-, two- and three-byte characters
    // between them, and a lone surrogate takes the way of any text that has one.
    const QString texts[] = {u"a"_s + u"😀"_s.repeated(700'000), u"aé€😀"_s.repeated(300'000) + u"b"_s,
                             u"a"_s.repeated(1'200'000) + QChar(0xDC81) + u"€"_s};
    // In the first text the single "a" puts each pair at an odd index, so any even edge falls
    // inside a pair.
    for (const QString& text : texts) {
        std::string bytes = "x";
        AppendUtf8(bytes, text);
        const QByteArray expected = "x" + ToUtf8(text);
        EXPECT_EQ(bytes.size(), std::size_t(expected.size()));
        // Compared as a bool, so that a failure does not print more than a million bytes.
        EXPECT_TRUE(QByteArrayView(bytes.data(), qsizetype(bytes.size())) == expected) << text.size() << " units";
    }
}

TEST(Encoding, AnsiReadsStrayBytesAsWindows1252)
{
    TDecoder decoder;
    // 80 can't start a character and is read as the euro sign, while C3 A9 is good UTF-8. The last
    // E9 could begin a longer character, so it is held back until Finish shows that nothing
    // follows.
    EXPECT_EQ(decoder.Decode("\x80 \xC3\xA9 caf\xE9"), "€ é caf");
    EXPECT_EQ(decoder.Finish(), "é");
    // One question mark for a character, even for one of two units.
    EXPECT_EQ(Encode(u"é😀", TEncoding::Ascii), "??");
    EXPECT_FALSE(CanEncode(u"Ł", TEncoding::Windows1252));
}

TEST(Encoding, DecodesPiecesAsTheWholeBytesAreDetectedAndDecoded)
{
    using namespace std::literals;
    // The views keep the zeros inside the texts. Letters after a hex escape are written as \x65 or
    // in a separate literal, since "e" or "a" would be read as a further hex digit. Some texts
    // stop inside a byte order mark or a character, which can be decided only at the end.
    const std::string_view texts[] = {""sv,
                                      "plain"sv,
                                      "gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC \xF0\x9F\x98\x80"sv,
                                      "\xEF\xBB\xBFmarked \xC3\xA9 and \xFF"sv,
                                      "\xFF\xFE"
                                      "a\0\x3D\xD8\x00\xDE"sv,
                                      "\xFE\xFF\0a\0"sv,
                                      "\xEF\xBB"sv,
                                      "\xFE"sv,
                                      "ends inside \xE2\x82"sv,
                                      "\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC then caf\xE9"sv,
                                      "\xE9"sv,
                                      "\xC3\xA9\xC3\x28\xC3\xA9"sv};
    for (const std::string_view text : texts) {
        const QByteArray bytes(text.data(), qsizetype(text.size()));
        // The small pieces cut marks and characters at different places; 64 takes any of these
        // texts whole.
        for (const qsizetype piece : {1, 2, 3, 5, 64}) {
            TDetectingDecoder decoder;
            decoder.Reserve(bytes.size());
            for (qsizetype at = 0; at < bytes.size(); at += piece)
                decoder.Add(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
            EXPECT_EQ(decoder.Finish(), DecodeDetected(bytes)) << bytes.toHex().toStdString() << " by " << piece;
        }
    }
}

TEST(Guid, IsBracedUpperCaseAndNew)
{
    const QString guid = NewGuidText();
    // Parsing accepts lower case and gives back the upper-case form.
    EXPECT_EQ(TryParseGuid(guid.toLower()), guid);
    EXPECT_NE(NewGuidText(), guid);
    // A random GUID of version 4, of the standard variant.
    EXPECT_EQ(guid[15], u'4');
    // With the opening brace at 0 and the dashes at 9, 14 and 19, index 20 is the first digit of
    // the fourth group. Its top two bits are 10, which leaves 8, 9, A or B.
    EXPECT_TRUE(QStringView(u"89AB").contains(guid[20])) << guid.toStdString();
    EXPECT_EQ(RaisedBy([] { ParseGuid(u"{1}"); }), "'{1}' is not a valid GUID value");
}

TEST(Guid, IsNewInEachForkedChild)
{
    const TScratchFolder folder;
    // Called once before the forks, so that whatever the generator keeps is already there and
    // copied into both children. Drawing on that copy alone, they would make the same GUID.
    NewGuidText();
    for (const char* name : {"first", "second"})
        RunSandboxed(folder, [&] { folder.Write(name, NewGuidText().toStdString()); });
    EXPECT_NE(folder.Read("first"), folder.Read("second"));
}

TEST(StringList, ReadsAndWritesDelimitedText)
{
    // A list with one empty line and a list with none must stay different in their comma text.
    for (const TStringList& list : {TStringList{"a b", "", "say \"hi\"", "x,y", ""}, TStringList{""}, TStringList{}}) {
        EXPECT_EQ(TStringList::FromCommaText(list.CommaText()).Lines(), list.Lines());
        // Written a line at a time, the same text.
        TCommaTextWriter writer;
        for (const QString& line : list.Lines())
            writer.Add(line);
        EXPECT_EQ(writer.Take(), list.CommaText());
    }
    // Without StrictDelimiter a blank separates too, and a quote that is never closed runs to the
    // end.
    EXPECT_EQ(TStringList::FromCommaText(" a b , \"c").Lines(), (QStringList{"a", "b", "c"}));

    TStringList list;
    list.Delimiter = ';';
    list.StrictDelimiter = true;
    // With StrictDelimiter blanks belong to the lines, and the last delimiter opens one more,
    // empty line.
    list.SetDelimitedText("a b; c;");
    EXPECT_EQ(list.Text(), "a b\r\n c\r\n\r\n");
}

TEST(StringList, HoldsNamesAndValues)
{
    auto list = TStringList::FromText("plain\nKey=a=b\nOther=1");
    EXPECT_EQ(list.Value("KEY"), "a=b");
    EXPECT_EQ(list.IndexOfName("plain"), -1);
    // The name is found in any case, but the line is rewritten with the spelling given here. An
    // empty value removes the line, and an unknown name is added at the end.
    list.SetValue("key", "c");
    list.SetValue("Other", "");
    list.SetValue("New", "2");
    EXPECT_EQ(list.CommaText(), "plain,key=c,New=2");
    EXPECT_EQ(RaisedBy([&] { list[3]; }), "List index out of bounds (3)");
}

TEST(StringList, StaysSorted)
{
    auto list = TStringList::CreateSorted();
    // By default a repeat is dropped silently, so "a" gives way to the "A" already there.
    list.SetText("c\nA\nb\na");
    EXPECT_EQ(list.CommaText(), "A,b,c");
    EXPECT_EQ(list.IndexOf("B"), 1);
    EXPECT_EQ(list.IndexOf("z"), -1);
    list.Duplicates = TDuplicates::dupError;
    EXPECT_EQ(RaisedBy([&] { list.Add("C"); }), "String list does not allow duplicates");
    // A position chosen by the caller could break the order, so Insert is refused even where it
    // might fit.
    EXPECT_EQ(RaisedBy([&] { list.Insert(0, "z"); }), "Operation not allowed on sorted list");
}

TEST(Text, CutsATextToTheColumnsThatATerminalDrawsItIn)
{
    const struct {
        QString Text;
        int Columns;
        QString Start;
    } cases[] = {
        {"plain text", 5, "plain"},
        // Two columns each, and none is cut in two.
        {"待ち合わせ", 5, "待ち"},
        {"한국어", 4, "한국"},
        {"ｆｕｌｌ", 3, "ｆ"},
        // A pictograph outside the first plane, of two UTF-16 units.
        {"a😀b", 2, "a"},
        {"a😀b", 3, "a😀"},
        // The accent goes with its letter.
        {"cafe\u0301s", 4, "cafe\u0301"},
        {"short", 80, "short"},
    };
    // The cut gives the longest start that fits and may leave a column unused: five columns take
    // two wide characters, four columns in all, because a third would need six.
    for (const auto& [text, columns, start] : cases)
        EXPECT_EQ(LeftColumns(text, columns), start) << text.toStdString() << " in " << columns;
}

} // namespace Quillax::Test
