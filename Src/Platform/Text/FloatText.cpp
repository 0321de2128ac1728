// The functions of Numbers.h that write floats.

#include "Platform/Text/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace Quillax {
namespace {

/// The size of a number as 0.Digits times ten to the power of Point. Rounding happens on these digits, so 2.675 rounds
/// as it reads and not as the double just below it would.
struct TDecimal {
    // Infinity and NaN have no exponent to read, so the functions below turn them away first.
    // Without a precision `to_chars` gives the fewest digits that read back as the same double:
    // 1234.5 comes as 1.2345e+03, which leaves the Digits 12345 and a Point of 4.
    explicit TDecimal(double value)
    {
        char buffer[32];
        char* end = std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr;
        const char* exponent = std::find(buffer, end, 'e');
        std::remove_copy(+buffer, buffer + (exponent - buffer), std::back_inserter(Digits), '.');
        // `from_chars` takes a minus sign but no plus, so a plus is stepped over.
        std::from_chars(exponent + (exponent[1] == '+' ? 2 : 1), end, Point);
        ++Point;
        // Zero arrives as the single digit 0 and loses it here; `IsZero` relies on that.
        DropTrailing('0');
    }

    bool IsZero() const { return Digits.empty(); }
    int Count() const { return int(Digits.size()); }
    /// The power of ten when `whole` digits stand before the point.
    int Exponent(int whole = 1) const { return IsZero() ? 0 : Point - whole; }

    /// Keeps that many leading digits.
    void RoundTo(int count)
    {
        if (count >= Count())
            return;
        // With a negative count the number lies too far below the last kept place to reach it:
        // 0.0004 at two decimals has a Point of -3, a count of -1, and becomes zero. A count of 0
        // can still round up, as 0.6 does to 1.
        const bool up = count >= 0 && Digits[count] >= '5';
        Digits.resize(std::max(count, 0));
        // A carry passes over trailing nines, so they go. If none but nines were kept, a 1 takes
        // the next higher place: 0.996 at two digits becomes 1. Otherwise the last digit is below
        // 9 and can be raised, as 2675 at three digits becomes 268.
        DropTrailing(up ? '9' : '0');
        if (up && IsZero()) {
            Digits.push_back('1');
            ++Point;
        } else if (up) {
            ++Digits.back();
        }
    }

    /// With zeros where there is no digit.
    QString Range(int from, int to) const
    {
        // Positions may be negative: 0.004 has a Point of -2, so its three decimals are the
        // positions -2 to 0 and read 004.
        QString text;
        for (int i = from; i < to; ++i)
            text += QChar::fromLatin1(i >= 0 && i < Count() ? Digits[i] : '0');
        return text;
    }

    // Empty below 1 as well, so that the caller decides whether a 0 stands before the point.
    QString Whole() const { return IsZero() ? QString() : Range(0, Point); }
    QString Fraction(int decimals) const { return Range(Point, Point + decimals); }
    void DropTrailing(char digit) { Digits.erase(Digits.find_last_not_of(digit) + 1); }

    std::string Digits;
    int Point = 0;
};

QString NonFinite(double value)
{
    return std::isnan(value) ? u"NAN"_s : value < 0 ? u"-INF"_s : u"INF"_s;
}

QString Compose(bool negative, QString whole, const QString& fraction)
{
    if (whole.isEmpty())
        whole = u"0"_s;
    if (negative)
        whole.prepend(u'-');
    return fraction.isEmpty() ? whole : whole + u'.' + fraction;
}

QString ExponentText(int exponent, bool plusSign, int digits)
{
    const QString sign = exponent < 0 ? u"-"_s : plusSign ? u"+"_s : QString();
    return sign + QString::number(std::abs(exponent)).rightJustified(digits, u'0');
}

/// One section of a `FormatFloat` picture.
class TPicture {
public:
    /// Reads up to the next ";" and takes it off the text.
    explicit TPicture(QStringView& text)
    {
        // A quoted ";" is swallowed with its literal and does not end the section.
        while (!text.isEmpty() && text.front() != u';')
            text = text.sliced(ReadItem(text));
        text = text.mid(1);
    }

    bool IsEmpty() const { return FItems.empty(); }

    QString Apply(double value, bool withSign) const
    {
        TDecimal number(value);
        // Rounding comes before the exponent is taken, since a carry can raise it: 9.999 in
        // "0.00E+00" becomes 1.00E+01, not 10.00E+00.
        number.RoundTo(FDecimals + (FScientific ? FWholeDigits : number.Point));
        const int exponent = number.Exponent(FWholeDigits);
        if (FScientific)
            number.Point = FWholeDigits;
        const QString whole = number.Whole().rightJustified(FWholeZeros, u'0');
        // Trailing zeros are already gone from the digits, so this counts the decimals the number
        // really has; the "0" places then set the least that are shown.
        const int decimals = number.IsZero() ? 0 : number.Count() - number.Point;
        const QString fraction = number.Fraction(std::max(decimals, FDecimalZeros));

        QString result = withSign && value < 0 && !number.IsZero() ? u"-"_s : QString();
        qsizetype written = 0;
        const auto writeWhole = [&](int placesLeft) {
            // The first digit place also writes the digits that have no place of their own. In
            // "#,##0" it leaves three for the others, so 1234567 gives "1,234," there and ends as
            // 1,234,567. A short number leaves the first places empty.
            while (written < whole.size() - placesLeft) {
                result += whole[written++];
                if (FThousands && written < whole.size() && (whole.size() - written) % 3 == 0)
                    result += u',';
            }
        };
        for (const TItem& item : FItems) {
            result += item.Text;
            if (item.Kind == TKind::WholeDigit) {
                writeWhole(FWholeDigits - item.Number - 1);
            } else if (item.Kind == TKind::Point) {
                // Writes the whole part even where the picture has no digit place before its
                // point.
                writeWhole(0);
                result += fraction.isEmpty() ? u""_s : u"."_s;
            } else if (item.Kind == TKind::Decimal) {
                result += fraction.mid(item.Number, 1);
            } else if (item.Kind != TKind::Literal) {
                result += ExponentText(exponent, item.Kind == TKind::SignedExponent, item.Number);
            }
        }
        return result;
    }

private:
    enum class TKind { Literal, WholeDigit, Point, Decimal, Exponent, SignedExponent };

    struct TItem {
        TKind Kind;
        int Number = 0;
        QStringView Text;
    };

    /// Answers how many characters the item has.
    qsizetype ReadItem(QStringView text)
    {
        const QChar c = text.front();
        if (c == u'"' || c == u'\'') {
            const qsizetype close = text.indexOf(c, 1);
            FItems.push_back({TKind::Literal, 0, text.mid(1, close < 0 ? -1 : close - 1)});
            return close < 0 ? text.size() : close + 1;
        }
        if (StartsText(u"E+", text) || StartsText(u"E-", text)) {
            int zeros = 0;
            while (text.sliced(2 + zeros).startsWith(u'0'))
                ++zeros;
            FScientific = true;
            FItems.push_back({text[1] == u'+' ? TKind::SignedExponent : TKind::Exponent, zeros, text.first(1)});
            return 2 + zeros;
        }
        // A comma anywhere turns on the separators, and a second point is passed over.
        if (c == u'0' || c == u'#')
            AddDigit(c == u'0');
        else if (c == u',')
            FThousands = true;
        else if (c != u'.')
            FItems.push_back({TKind::Literal, 0, text.first(1)});
        else if (!std::exchange(FHasPoint, true))
            FItems.push_back({TKind::Point});
        return 1;
    }

    void AddDigit(bool zero)
    {
        if (FHasPoint) {
            FItems.push_back({TKind::Decimal, FDecimals++});
            // Decimals are padded up to the last "0" place, so "0.0#0#" shows at least three.
            FDecimalZeros = zero ? FDecimals : FDecimalZeros;
        } else {
            FItems.push_back({TKind::WholeDigit, FWholeDigits++});
            // From the first "0" on, each whole place counts, even a "#".
            FWholeZeros += zero || FWholeZeros > 0;
        }
    }

    std::vector<TItem> FItems;
    int FWholeDigits = 0;
    int FWholeZeros = 0;
    int FDecimals = 0;
    int FDecimalZeros = 0;
    bool FHasPoint = false;
    bool FThousands = false;
    bool FScientific = false;
};

} // namespace

QString FloatToStr(double value, int digits)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    digits = std::max(digits, 1);
    TDecimal number(value);
    number.RoundTo(digits);
    // At 15 digits, 1e15 has a Point of 16 and is written 1E15; 0.0001, with a Point of -3, is the
    // smallest power of ten still written out.
    if (number.Point > digits || number.Point < -3)
        return Compose(value < 0, number.Range(0, 1), number.Range(1, number.Count())) + u'E' +
               ExponentText(number.Exponent(), false, 1);
    return Compose(value < 0, number.Whole(), number.Range(number.Point, number.Count()));
}

QString FloatToFixed(double value, int decimals, bool thousands)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    TDecimal number(value);
    number.RoundTo(number.Point + decimals);
    QString whole = number.Whole();
    // Going from the right keeps the positions still to come valid.
    for (qsizetype i = whole.size() - 3; thousands && i > 0; i -= 3)
        whole.insert(i, u',');
    // The sign is decided after rounding, so -0.001 at two decimals is 0.00.
    return Compose(value < 0 && !number.IsZero(), whole, number.Fraction(decimals));
}

QString FloatToScientific(double value, int digits)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    TDecimal number(value);
    number.RoundTo(std::max(digits, 1));
    return Compose(value < 0, number.Range(0, 1), number.Range(1, digits)) + u'E' +
           ExponentText(number.Exponent(), true, 3);
}

QString FormatFloat(const TTextArg& picture, double value)
{
    QStringView rest = picture.View();
    // The order of these three matters, as each takes its section off `rest`. Their items are
    // views into the picture.
    const TPicture positive(rest);
    const TPicture negative(rest);
    const TPicture zero(rest);
    // The value is compared unrounded, so 0.001 never picks the zero section. Only the first
    // section gets an automatic minus; a negative section writes its own.
    const TPicture& chosen = value < 0 && !negative.IsEmpty() ? negative
                             : value == 0 && !zero.IsEmpty()  ? zero
                                                              : positive;
    return chosen.IsEmpty() || !std::isfinite(value) ? FloatToStr(value) : chosen.Apply(value, &chosen == &positive);
}

} // namespace Quillax
