#pragma once

// Everyday text helpers. Whatever ignores case here folds A to Z only, under every locale.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Quillax {

using namespace Qt::StringLiterals;

/// The line break of values, messages and our own file formats.
inline const QString CRLF = u"\r\n"_s;

/// A text parameter: a view of a `QString`, a `QStringView` or a u"" literal. A plain "" literal is converted first.
class TTextArg : public QStringView {
public:
    template <class T>
    requires std::is_convertible_v<const T&, QStringView> TTextArg(const T& text) : QStringView(text) {}
    TTextArg(const char* utf8) : FOwned(QString::fromUtf8(utf8)) { QStringView::operator=(FOwned); }

    QStringView View() const { return static_cast<const QStringView&>(*this); }

private:
    QString FOwned;
};

constexpr char16_t LowerCase(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

constexpr char16_t UpperCase(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

/// 0 to 9 only, unlike `QChar::isDigit`.
constexpr bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

/// A to Z and a to z only.
constexpr bool IsLetter(QChar c)
{
    return LowerCase(c.unicode()) >= u'a' && LowerCase(c.unicode()) <= u'z';
}

QString LowerCase(QString text);
QString UpperCase(QString text);

bool SameText(const TTextArg& a, const TTextArg& b);

/// Negative, zero or positive, by the codes of the upper-case characters. In line, since a reader compares the name of
/// each stored property that it looks up.
inline int CompareText(const TTextArg& a, const TTextArg& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t* const left = a.utf16();
    const char16_t* const right = b.utf16();
    for (qsizetype index = 0; index < common; ++index) {
        const char16_t x = left[index];
        const char16_t y = right[index];
        if (x != y && UpperCase(x) != UpperCase(y))
            return UpperCase(x) - UpperCase(y);
    }
    return int(a.size() > common) - int(b.size() > common);
}

/// Mind the order: the prefix or suffix comes first.
bool StartsText(const TTextArg& prefix, const TTextArg& text);
bool EndsText(const TTextArg& suffix, const TTextArg& text);
bool ContainsText(const TTextArg& text, const TTextArg& part);
/// The 0-based position of `part` at or after `from`, or -1.
qsizetype FindText(const TTextArg& text, const TTextArg& part, qsizetype from = 0);
/// The index of the first choice that is the same text, or -1.
int IndexText(const TTextArg& text, std::initializer_list<TTextArg> choices);
bool MatchText(const TTextArg& text, std::initializer_list<TTextArg> choices);
/// Replaces every occurrence of `part`, ignoring case.
QString ReplaceText(const QString& text, const TTextArg& part, const TTextArg& replacement);

/// These take off blanks and control characters.
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);
QStringView TrimView(QStringView text);
/// Whether `Trim` would leave nothing.
bool IsBlank(const TTextArg& text);

/// Encloses the text in quotes and doubles those inside it.
QString QuotedStr(const QString& text, QChar quote = u'\'');
/// Undoes `QuotedStr`. A text that is not enclosed in the quote comes back as it is.
QString DequotedStr(const QString& text, QChar quote = u'\'');

/// CR LF, LF and CR each end a line. A break at the very end starts no further line, and an empty text has none.
QStringList SplitLines(const TTextArg& text);
/// Whether each CR is followed by LF and each LF follows CR: the lines are broken by CR LF alone. Fast on a long text.
bool BreaksOnlyWithCrLf(QStringView text);
/// A long text in parts that follow one another, one for each thread of the shared work pool and one more, for work on
/// all of them at once. A surrogate pair stays in one part.
std::vector<QStringView> PartsForEachThread(QStringView text);
/// Turns every CR LF, LF and CR into `lineBreak`.
QString AdjustLineBreaks(const TTextArg& text, const TTextArg& lineBreak = u"\r\n");

struct TNameHash {
    using is_transparent = void;
    std::size_t operator()(const TTextArg& name) const;
};

struct TNameEqual {
    using is_transparent = void;
    bool operator()(const TTextArg& a, const TTextArg& b) const { return SameText(a, b); }
};

/// The order of `CompareText`, for `std::map` and sorting.
struct TNameLess {
    using is_transparent = void;
    bool operator()(const TTextArg& a, const TTextArg& b) const { return CompareText(a, b) < 0; }
};

/// A hash map whose keys ignore case. `find` and `contains` take a view and do not allocate.
template <class T>
using TNameMap = std::unordered_map<QString, T, TNameHash, TNameEqual>;
using TNameSet = std::unordered_set<QString, TNameHash, TNameEqual>;

} // namespace Quillax
