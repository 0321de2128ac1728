#pragma once

#include "Platform/Text/Text.h"

#include <functional>
#include <optional>

namespace Quillax {

/// The comma text of lines that come one at a time, as `TStringList::CommaText` gives it of them all, without a list of
/// them: a string apiece for millions of short lines would take several times their text.
class TCommaTextWriter {
public:
    void Add(QStringView line);
    QString Take();

private:
    QString FText;
    qsizetype FLines = 0;
};

/// What a sorted list does with a line that it already has.
enum class TDuplicates { dupIgnore, dupAccept, dupError };

/// A list of lines, which may be name=value pairs. It is a value and cheap to copy.
/// Searching and sorting ignore case unless told otherwise. A bad index raises `EStringListError`.
class TStringList {
public:
    using value_type = QString;
    using const_iterator = QStringList::const_iterator;

    TStringList() = default;
    TStringList(std::initializer_list<QString> lines) : FLines(lines) {}
    TStringList(QStringList lines) : FLines(std::move(lines)) {}
    static TStringList CreateSorted();
    static TStringList FromText(const QString& text);
    static TStringList FromCommaText(const QString& text);

    int Count() const { return int(FLines.size()); }
    bool IsEmpty() const { return FLines.isEmpty(); }
    const QString& operator[](qsizetype index) const;
    void CheckIndex(qsizetype index) const;
    const QStringList& Lines() const { return FLines; }
    const_iterator begin() const { return FLines.begin(); }
    const_iterator end() const { return FLines.end(); }
    /// Compares the lines exactly, and none of the settings.
    bool operator==(const TStringList& other) const { return FLines == other.FLines; }

    /// Answers the line's index.
    int Add(const QString& line);
    void AddStrings(const TStringList& lines);
    void Insert(int index, const QString& line);
    void Set(int index, const QString& line);
    void Delete(int index);
    void Exchange(int first, int second);
    void Move(int from, int to);
    void Clear() { FLines.clear(); }

    /// -1 when there is none.
    int IndexOf(const TTextArg& line) const;
    bool Contains(const TTextArg& line) const { return IndexOf(line) >= 0; }
    /// Adds the line unless it is there.
    void EnsureInList(const QString& line);

    /// Every line followed by `LineBreak`.
    QString Text() const;
    /// Splits at CR LF, LF and CR, or at `LineBreak` when that has been changed.
    void SetText(const QString& text);
    QString Join(const QString& separator) const { return FLines.join(separator); }
    /// The lines between `Delimiter`s, in `QuoteChar`s where they need them.
    QString DelimitedText() const;
    /// Unquoted blanks separate too, unless `StrictDelimiter` is set.
    void SetDelimitedText(const QString& text);
    /// Delimited text with a comma and double quotes.
    QString CommaText() const;
    void SetCommaText(const QString& text);

    int IndexOfName(const TTextArg& name) const;
    bool ContainsName(const TTextArg& name) const { return IndexOfName(name) >= 0; }
    /// Both are empty for a line without a separator.
    QString Name(int index) const;
    QString ValueFromIndex(int index) const;
    /// Empty when there is no such name.
    QString Value(const TTextArg& name) const;
    /// An empty value deletes the line.
    void SetValue(const QString& name, const QString& value);
    void SetValueFromIndex(int index, const QString& value);
    int AddPair(const QString& name, const QString& value) { return Add(name + NameValueSeparator + value); }

    void Sort();
    void Sort(const std::function<bool(const QString&, const QString&)>& less);
    /// A sorted list stays sorted, is searched by halving, and refuses `Insert`, `Set`, `Exchange` and `Move`.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool caseSensitive);

    QString LineBreak = u"\r\n"_s;
    QChar Delimiter = u',';
    /// The null character turns quoting off.
    QChar QuoteChar = u'"';
    QChar NameValueSeparator = u'=';
    bool StrictDelimiter = false;
    TDuplicates Duplicates = TDuplicates::dupIgnore;

private:
    int Compare(QStringView a, QStringView b) const;
    int LowerBound(QStringView line) const;
    void Assign(QStringList lines);
    void CheckUnsorted() const;

    QStringList FLines;
    bool FSorted = false;
    bool FCaseSensitive = false;
};

using TStrings = TStringList;

} // namespace Quillax
