/*
 * Compares Format, the number parsers and the float writers with fixed results, mostly from tables
 * of input and expected text. The cases sit at the borders: the ends of the integer ranges, the
 * fifteenth digit of a float, halves that must be rounded and input that has to be refused.
 * Failures are checked by the text of their message where callers would see it.
 */
#include "Platform/Text/Format.h"

#include "Platform/Text/Numbers.h"
#include "Support/Test.h"

#include <cmath>

namespace Quillax::Test {

TEST(Format, FillsInEachKindOfSpecifier)
{
    EXPECT_EQ(Format("%s|%4s|%-4s|%.2s|%s|100%%", u"é"_s, "a", u"b", "xyz", 'c'), "é|   a|b   |xy|c|100%");
    // The precision counts digits without the sign, so -3 becomes -03. The zero in %05d does not
    // pad with zeros; the width fills with blanks.
    EXPECT_EQ(Format("%.4d|%.02d|%05d|%D", 7, -3, 42, INT64_MIN), "0007|-03|   42|-9223372036854775808");
    // The argument's own type decides: -1 as an int has eight hex digits, and an unsigned 64-bit
    // value stays positive even under %d.
    EXPECT_EQ(Format("%x|%.8x|%u|%d", -1, 255, -1, UINT64_MAX), "FFFFFFFF|000000FF|4294967295|18446744073709551615");
    // The double nearest to 2.675 lies slightly below it, yet the result is 2.68, as the rounding
    // goes by the decimal digits. For %e the precision counts all significant digits, so 3 gives
    // 1.50.
    EXPECT_EQ(Format("%f|%.0f|%1.1n|%g|%.3e", 2.675, 0.5, 1234567.25, 0.1, 1500.0), "2.68|1|1,234,567.3|0.1|1.50E+003");
    // An index also moves the place from which the next argument is taken: after %0 the plain %s
    // takes argument 1, "b". The two stars then take 4 and 2, and the 5 is written as "05" in four
    // columns.
    EXPECT_EQ(Format("%1:s %0:s %s %*.*d", "a", "b", 4, 2, 5), "b a b   05");
}

TEST(Format, RefusesWhatDoesNotFit)
{
    EXPECT_EQ(RaisedBy<EConvertError>([] { Format("%d %d", 1); }), "No argument for format '%d %d'");
    // A wrong type, an unknown letter, a missing letter and a width too large for an int all give
    // the same message.
    for (const QString format : {"%s", "%f", "%q", "%5", "%99999999999d"})
        EXPECT_EQ(RaisedBy([&] { Format(format, 1); }),
                  "Format '" + format + "' invalid or incompatible with argument");
}

TEST(Numbers, ParsesIntegersWithinTheirRange)
{
    // Hex digits may fill all 32 bits, so $FFFFFFFF is -1, while the decimal 2147483648 below is
    // out of range. Leading blanks are allowed, trailing ones are not.
    const std::pair<const char*, int> good[] = {{" +12", 12}, {"-2147483648", INT32_MIN}, {"$ff", 255}, {"-0X10", -16},
                                                {"X1f", 31},  {"$FFFFFFFF", -1}};
    for (const auto& [text, value] : good)
        EXPECT_EQ(TryStrToInt(text), value) << text;
    for (const char* text : {"", "-", "$", "0x", "12 ", "1.0", "1a", "+-1", "2147483648", "$100000000", "١"})
        EXPECT_FALSE(TryStrToInt(text)) << text;
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(RaisedBy([] { StrToInt64("9223372036854775808"); }),
              "'9223372036854775808' is not a valid integer value");
}

TEST(Numbers, WritesAndReadsFloatsOfFifteenDigits)
{
    // Fifteen digits hide the binary remainder: 0.1 + 0.2 is 0.30000000000000004 and is written as
    // 0.3. The exponent form starts at 1E15 and below 0.0001.
    const std::pair<double, const char*> cases[] = {{5, "5"},
                                                    {-0.0, "0"},
                                                    {0.1 + 0.2, "0.3"},
                                                    {1 / 3.0, "0.333333333333333"},
                                                    {1e14, "100000000000000"},
                                                    {1e15, "1E15"},
                                                    {0.0001, "0.0001"},
                                                    {-1.5e-5, "-1.5E-5"},
                                                    {0.9999999999999999, "1"},
                                                    {-INFINITY, "-INF"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatToStr(value), text);
    EXPECT_EQ(StrToFloat(" -.5e+1 "), -5);
    // A number too large for a double is refused and does not become infinite. The words for
    // infinity and not-a-number are not read either.
    for (const char* text : {"", ".", "1,5", "1e", "nan", "inf", "0x1", "1e999"})
        EXPECT_FALSE(TryStrToFloat(text)) << text;
    // Halves go to the even neighbour, 2 + 4. Rounding them up would give 3 + 4 = 7.
    EXPECT_EQ(Round(2.5) + Round(3.5), 6);
    EXPECT_EQ(TryStrToBool("tRUE"), true);
    EXPECT_EQ(TryStrToBool("0"), false);
    EXPECT_FALSE(TryStrToBool("yes"));
}

TEST(Numbers, FormatsFloatsByPicture)
{
    // Digits fill the picture from the right, around literals: 1234 in 000-00 gives 012-34. A
    // value that rounds to zero loses its minus sign. The sections are for positive, negative and
    // zero, and the negative one writes no minus of its own. A semicolon inside quotes does not
    // start a section.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"#,##0.00", -1234567.891, "-1,234,567.89"},
        {"0.00", -0.001, "0.00"},
        {"0.00", 9.999, "10.00"},
        {"#.##", 0.5, ".5"},
        {"0.##", 3, "3"},
        {"000-00", 1234, "012-34"},
        {"0.0E+00", 0.00012345, "1.2E-04"},
        {"0' KB; #'", 7, "7 KB; #"},
        {"0;(0);'none'", -2, "(2)"},
        {"0;(0);'none'", 0, "none"},
        {"", 1.5, "1.5"},
    };
    for (const auto& [picture, value, text] : cases)
        EXPECT_EQ(FormatFloat(picture, value), text) << picture;
}

} // namespace Quillax::Test
