#pragma once

#include <QString>

namespace Quillax {

/// A cursor over a text, for hand-written parsers. Positions count from 1.
class TStringTokeniser {
public:
    explicit TStringTokeniser(QString text = {}) : FString(std::move(text)) {}

    const QString& GetTheString() const { return FString; }
    void SetTheString(const QString& text) { *this = TStringTokeniser(text); }
    void Reset() { FIndex = 0; }
    int GetPosition() const { return int(FIndex) + 1; }
    bool EOL() const { return FIndex >= FString.size(); }
    QString RemainingString() const { return FString.mid(FIndex); }

    /// The null character beyond the end.
    QChar Token() const { return At(FIndex); }
    QChar PeekNextToken() const { return At(FIndex + 1); }
    QChar NextToken() { return At(++FIndex); }
    /// Moves on, and raises unless that character is the one expected.
    void CheckToken(QChar expected);

    /// Spaces only.
    void SkipBlanks();
    /// These answer what they pass over, without the leading blanks, and stop on the token or at the end.
    QString SkipToToken(QChar token) { return SkipToTokenEx(token, false); }
    QString SkipToToken(const QString& tokens) { return SkipToTokenEx(tokens, false); }
    QString SkipToTokenEx(QChar token, bool preserveWhitespace);
    /// Any of the characters. The first character after the blanks is taken even when it is one of them.
    QString SkipToTokenEx(const QString& tokens, bool preserveWhitespace);
    QString SkipToEOL();
    /// Stops just after `text`. When it is absent, answers an empty text and stops at the end.
    QString SkipToString(const QString& text, bool includeText);

private:
    QChar At(qsizetype index) const { return index < FString.size() ? FString[index] : QChar(); }
    QString TakeUpTo(qsizetype end);

    QString FString;
    qsizetype FIndex = 0;
};

using IStringTokeniser = TStringTokeniser;

inline TStringTokeniser CreateStringTokeniser(const QString& text)
{
    return TStringTokeniser(text);
}

} // namespace Quillax
