/*
 * Checks where ShownValue cuts a long text and what count it reports, with cases built around the
 * limit.
 */
#include "Platform/Text/ShownValue.h"

#include "Platform/Text/Text.h"
#include "Support/Test.h"

namespace Quillax::Test {

TEST(ShownValue, CutsALongValueNeverInsideAPairOrAnEscape)
{
    // Leaves room for exactly two units. A pair or an escape that doesn't fit is left out whole
    // and counted in full: "b" and an emoji and "z" leave 3 units. "\xZZ" is no escape and may be
    // split. A text that already ends in such a note is not cut again.
    const QString head(ShownValueLimit - 2, u'a');
    const struct {
        QString Value;
        QString Shown;
    } cases[] = {
        {head + u"bc"_s, head + u"bc"_s},
        {head + u"bcd"_s, head + u"bc … (1 more characters)"_s},
        {head + u"b😀z"_s, head + u"b … (3 more characters)"_s},
        {head + u"😀z"_s, head + u"😀 … (1 more characters)"_s},
        {head + u"\\x1B"_s, head + u" … (4 more characters)"_s},
        {head + u"b\\x1B"_s, head + u"b … (4 more characters)"_s},
        {head.left(head.size() - 1) + u"\\x1B"_s, head.left(head.size() - 1) + u" … (4 more characters)"_s},
        {head.left(head.size() - 2) + u"\\x1Bc"_s, head.left(head.size() - 2) + u"\\x1B … (1 more characters)"_s},
        {head + u"\\xZZ"_s, head + u"\\x … (2 more characters)"_s},
        {head + u"bc … (9 more characters)"_s, head + u"bc … (9 more characters)"_s},
    };
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(ShownValue(value), shown) << shown.right(30).toStdString();
}

} // namespace Quillax::Test
