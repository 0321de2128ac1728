/*
 * Checks how text with control characters is made fit to show, by comparing tables of texts with
 * their expected forms. EscapeControls only replaces the controls, while the ShownEscaped
 * functions also double a backslash that could be mistaken for part of an escape. That makes their
 * result unambiguous, which the last test proves by reading it back. The variants for values and
 * for several lines keep line breaks, and the one for values also cuts long texts.
 */
#include "Platform/Text/ControlEscape.h"

#include "Platform/Files/Path.h"
#include "Platform/Text/ShownValue.h"
#include "Platform/Text/Text.h"
#include "Support/Test.h"

namespace Quillax::Test {

namespace {

struct TShownCase {
    QString Text;
    QString Shown;
};

} // namespace

TEST(ControlEscape, WritesControlsAsHexAndKeepsEverythingElse)
{
    // The controls run up to U+009F, so U+00A0 right after them is kept, and so is a tab. The text
    // with a zero in it needs its length given, or it would end there.
    const TShownCase cases[] = {
        {u"plain name.txt"_s, u"plain name.txt"_s},
        {u"a\tb"_s, u"a\tb"_s},
        {u"C:\\x\\y é ü €"_s, u"C:\\x\\y é ü €"_s},
        {u"\x1B[2Jgone"_s, u"\\x1B[2Jgone"_s},
        {QStringView(u"a\0b", 3).toString(), u"a\\x00b"_s},
        {u"line\r\nnext"_s, u"line\\x0D\\x0Anext"_s},
        {u"del\x7F"_s, u"del\\x7F"_s},
        {u"c1\u0085\u009B"_s, u"c1\\x85\\x9B"_s},
        {u"\u00A0kept"_s, u"\u00A0kept"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeControls(c.Text), c.Shown) << c.Shown.toStdString();
}

TEST(ControlEscape, WritesALoneSurrogateAsTheBytesThatItStandsFor)
{
    const QChar lone(0xDC9B);
    // DC80 to DCFF stand for single raw bytes, so DC9B is shown as 9B. Other lone surrogates stand
    // for no byte and show the three bytes of their UTF-8 pattern: D800 gives ED A0 80.
    const TShownCase cases[] = {
        {u"lone"_s + lone + u".txt"_s, u"lone\\x9B.txt"_s},
        {QString(lone) + lone, u"\\x9B\\x9B"_s},
        {u"high"_s + QChar(0xD800) + u"x"_s, u"high\\xED\\xA0\\x80x"_s},
        {u"low"_s + QChar(0xDE00), u"low\\xED\\xB8\\x80"_s},
        {u"pair \U0001F600"_s, u"pair \U0001F600"_s},
        {u"back\\"_s + lone, u"back\\\\\\x9B"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownEscaped(c.Text), c.Shown) << c.Shown.toStdString();
        EXPECT_EQ(ToNativeBytes(ShownEscaped(c.Text)).isValidUtf8(), true) << c.Shown.toStdString();
    }
    // EscapeControls does not double the backslash, so its result can't tell this text from a
    // backslash followed by "x9B".
    EXPECT_EQ(EscapeControls(u"a\\"_s + lone), u"a\\\\x9B"_s);
}

TEST(ControlEscape, ShowsAValueWithItsLineBreaksAndCutsALongOne)
{
    // One character short of the limit. The limit and the number left out count characters of the
    // original text, so an escape character that fills the last place is shown whole, although it
    // takes four characters.
    const QString head(ShownValueLimit - 1, u'a');
    const TShownCase cases[] = {
        {u"two\r\nlines\nand\rmore"_s, u"two\r\nlines\nand\rmore"_s},
        {u"red\x1B[31m\a\u009B2J\tend"_s, u"red\\x1B[31m\\x07\\x9B2J\tend"_s},
        {u"C:\\x\\y\\\n"_s, u"C:\\\\x\\y\\\n"_s},
        {head + u"\x1B"_s, head + u"\\x1B"_s},
        {head + u"\x1B"_s + QString(100, u'b'), head + u"\\x1B \u2026 (100 more characters)"_s},
        {head + u"bcd"_s, head + u"b \u2026 (2 more characters)"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownEscapedValue(c.Text), c.Shown) << c.Shown.right(40).toStdString();
}

TEST(ControlEscape, KeepsTheLinesOfALongerTextAsMessageLines)
{
    // Any kind of line break becomes CR LF, and one at the very end is dropped.
    EXPECT_EQ(ShownEscapedInLines(u"one\r\ntwo\nthree\rfour\x1B[0m\r\n"_s), u"one\r\ntwo\r\nthree\r\nfour\\x1B[0m"_s);
    EXPECT_EQ(ShownEscapedInLines(u"plain\ttext"_s), u"plain\ttext"_s);
    // The first line holds the four characters of an escape as plain text, the second a real
    // escape character. Only the doubled backslash keeps them apart.
    EXPECT_EQ(ShownEscapedInLines(u"\\x1B\n\x1B"_s), u"\\\\x1B\r\n\\x1B"_s);
}

namespace {

/// Reads a shown text back: `\\` is a backslash, `\x` and two hex digits a character, any other backslash itself.
QString ReadBack(const QString& shown)
{
    QString text;
    for (qsizetype at = 0; at < shown.size(); ++at) {
        bool isHex = false;
        // Must be tested before the hex form. In two backslashes and "x1B" the pair is one
        // backslash and "x1B" plain text. At the end of the text mid gives an empty string, so a
        // last backslash stands for itself.
        if (shown[at] == u'\\' && shown.mid(at + 1, 1) == u"\\") {
            text.append(u'\\');
            ++at;
        } else if (shown[at] == u'\\' && shown.mid(at + 1, 1) == u"x" &&
                   (shown.mid(at + 2, 2).toInt(&isHex, 16), isHex)) {
            text.append(QChar(shown.mid(at + 2, 2).toInt(nullptr, 16)));
            // With the loop's own step this passes the four characters of the escape.
            at += 3;
        } else {
            text.append(shown[at]);
        }
    }
    return text;
}

} // namespace

TEST(ControlEscape, ShowsANameSoThatItCanBeReadBackExactly)
{
    // A backslash is doubled only before another backslash, an "x" or an escape. The two that
    // begin a share name become three: the first is doubled, and the second, before "h", is not.
    const TShownCase cases[] = {
        {u"plain name.txt"_s, u"plain name.txt"_s},
        {u"C:\\dir\\a.txt"_s, u"C:\\dir\\a.txt"_s},
        {u"red\x1B[31m\nRun succeeded"_s, u"red\\x1B[31m\\x0ARun succeeded"_s},
        {u"bell\a\r\n"_s, u"bell\\x07\\x0D\\x0A"_s},
        {u"looks\\x1B"_s, u"looks\\\\x1B"_s},
        {u"\\\\host\\share"_s, u"\\\\\\host\\share"_s},
        {u"before\\\x1B"_s, u"before\\\\\\x1B"_s},
        {u"end\\"_s, u"end\\"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownEscaped(c.Text), c.Shown) << c.Shown.toStdString();
        EXPECT_EQ(ReadBack(ShownEscaped(c.Text)), c.Text) << c.Shown.toStdString();
        // A shown text holds no controls any more, so escaping it again changes nothing.
        EXPECT_EQ(EscapeControls(ShownEscaped(c.Text)), ShownEscaped(c.Text)) << c.Shown.toStdString();
    }
}

} // namespace Quillax::Test
