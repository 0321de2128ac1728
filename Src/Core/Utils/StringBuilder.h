#pragma once

// String builders for hosts and packages. Our own code appends to a `QString`, which grows just as cheaply.

#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Numbers.h"

#include <concepts>
#include <limits>

namespace Quillax {

QUILLAX_EXCEPTION(ArgumentOutOfRangeException, EArgumentOutOfRangeException);

/// A store of text that is only appended to.
class TStringData {
public:
    void Append(const QString& text) { FText += text; }
    void Append(QChar c) { FText += c; }
    void Clear() { FText.clear(); }
    const QString& Data() const { return FText; }
    int Length() const { return int(FText.size()); }

private:
    QString FText;
};

/// Indexes count from 0; one that is out of range raises `ArgumentOutOfRangeException`.
class StringBuilder {
public:
    static constexpr int MaxCapacity = std::numeric_limits<int>::max();

    /// Capacities are ignored, here and below.
    explicit StringBuilder(int /*capacity*/ = 0, int /*maxCapacity*/ = 0) {}
    explicit StringBuilder(QString text, int /*capacity*/ = 0) : FText(std::move(text)) {}
    StringBuilder(const QString& text, int startIndex, int length, int /*capacity*/)
    {
        Append(text, startIndex, length);
    }

    /// A text, a character, a number or a Boolean.
    template <class T>
    StringBuilder& Append(const T& value)
    {
        FText += TextOf(value);
        return *this;
    }
    StringBuilder& Append(const QString& text, int startIndex, int count);
    StringBuilder& Append(QChar c, int repeatCount);
    template <class T>
    StringBuilder& Insert(int index, const T& value)
    {
        return Insert(index, TextOf(value), 1);
    }
    StringBuilder& Insert(int index, const QString& text, int repeatCount);
    StringBuilder& Remove(int startIndex, int length);
    /// Both are a text or a character, compared exactly.
    template <class TOld, class TNew>
    StringBuilder& Replace(const TOld& old, const TNew& replacement)
    {
        return Replace(old, replacement, 0, Length());
    }
    template <class TOld, class TNew>
    StringBuilder& Replace(const TOld& old, const TNew& replacement, int startIndex, int count)
    {
        return ReplaceInRange(TextOf(old), TextOf(replacement), startIndex, count, true);
    }

    const QString& ToString() const { return FText; }
    QString ToString(int startIndex, int length) const;
    QChar GetChars(int index) const { return ToString(index, 1).at(0); }
    void SetChars(int index, QChar c);
    int Length() const { return int(FText.size()); }
    /// Cuts the text, or fills it up with null characters.
    void SetLength(int length);
    int Capacity() const { return Length(); }
    int EnsureCapacity(int /*capacity*/) const { return Length(); }
    void Clear() { FText.clear(); }
    void FromString(const QString& text) { FText = text; }
    void Reverse();
    void LowerCase() { FText = FText.toLower(); }
    void UpperCase() { FText = FText.toUpper(); }
    bool Equals(const StringBuilder* other) const { return other && FText == other->FText; }

protected:
    StringBuilder& ReplaceInRange(const QString& old, const QString& replacement, int startIndex, int count,
                                  bool caseSensitive);

private:
    template <class T>
    static QString TextOf(const T& value)
    {
        if constexpr (std::same_as<T, bool>)
            return BoolToStr(value);
        else if constexpr (std::same_as<T, char> || std::same_as<T, char16_t>)
            return QChar(value);
        else if constexpr (std::integral<T>)
            return QString::number(value);
        else if constexpr (std::floating_point<T>)
            return FloatToStr(value);
        else if constexpr (std::convertible_to<T, const char16_t*>)
            return QString::fromUtf16(value);
        else
            return value;
    }

    QString FText;
};

class TQuillaxStringBuilder : public StringBuilder {
public:
    using StringBuilder::StringBuilder;

    TQuillaxStringBuilder& ReplaceNoCase(const QString& old, const QString& replacement);
    /// Raises `ERangeError` for a range that is not inside the text.
    TQuillaxStringBuilder& ReplaceNoCase(const QString& old, const QString& replacement, int startIndex, int count);
};

} // namespace Quillax
