#include "Platform/Text/ControlEscape.h"

#include "Platform/Text/Text.h"
#include "Support/Test.h"

namespace Quillax::Test {

TEST(ControlEscape, WritesControlsAsHexAndKeepsEverythingElse)
{
    const struct {
        QString Text;
        QString Shown;
    } cases[] = {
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

TEST(ControlEscape, KeepsTheLinesOfALongerTextAsMessageLines)
{
    EXPECT_EQ(EscapeControlsInLines(u"one\r\ntwo\nthree\rfour\x1B[0m\r\n"_s),
              u"one\r\ntwo\r\nthree\r\nfour\\x1B[0m\r\n"_s);
    EXPECT_EQ(EscapeControlsInLines(u"plain\ttext"_s), u"plain\ttext"_s);
}

} // namespace Quillax::Test
