#pragma once

// String routines. Positions count from 1, and comparisons are exact unless said otherwise.

#include "Platform/Base/Enum.h"
#include "Platform/Text/Text.h"

#include <cstdint>
#include <functional>

namespace Quillax {

/// Calls for each line up to a null character. CR LF, CR and LF end a line, but only a final CR LF starts one more,
/// empty line. An empty text is one empty line, whose index and count are 0.
void SplitStr(const QString& text, const std::function<void(const QString& line)>& visit);
void SplitStr(const QString& text, const std::function<void(const QString& line, bool isLast)>& visit);
void SplitStr(const QString& text, const std::function<void(const QString& line, int index, int count)>& visit);
/// Takes at most `maxLength` characters off the text, ending after the last `c` among them.
QString SplitLongString(QString& text, QChar c, int maxLength);

/// Occurrences that do not overlap.
int StrCountSubStr(const QString& text, const QString& part);
int StrOccurencesChar(const QString& text, QChar c);
/// The position just after that occurrence, or -1.
int StrPosChar(const QString& text, QChar c, int occurrence = 1);
/// These answer 0 when there is none. Searching backward finds the last occurrence at or after `startPos`.
int FastPos(const QString& text, const QString& part, int startPos = 1);
int FastPosNoCase(const QString& text, const QString& part, int startPos = 1);
int FastPosBack(const QString& text, const QString& part, int startPos = 1);
int SmartPos(const QString& part, const QString& text, bool caseSensitive = true, int startPos = 1,
             bool forward = true);
int FastCharPos3(const QString& text, QChar first, QChar second, QChar third, int startPos = 1);
bool DoesStringHaveWhitespace(const QString& text);
/// Whether anything follows the first LF.
bool IsStringMultiline(const QString& text);
bool StrIsBool(const QString& text);
bool StrIsFloat(const QString& text);
bool StrIsInt(const QString& text);
bool StrIsChr(const QString& text);

/// These four overlook the last character of the text, and answer an empty text when there is no such occurrence.
QString StrBeforeChar(const QString& text, QChar c, int occurrence = 1);
QString StrAfterChar(const QString& text, QChar c, int occurrence = 1);
QString StrBeforeLastChar(const QString& text, QChar c);
QString StrAfterLastChar(const QString& text, QChar c);
/// Occurrence 0 of `before` is the start of the text; `after` is counted from where the result starts.
QString StrBetweenChar(const QString& text, QChar before, int beforeOccurrence, QChar after, int afterOccurrence);
QString StrBetween(const QString& text, const QString& before, const QString& after, int beforeOccurrence,
                   int afterOccurrence);
QString StrBetween(const QString& text, const QString& before, const QString& after, bool ignoreCase = false);

/// These three ignore case.
QString StrEnsureLast(const QString& text, const QString& suffix);
QString StrEnsureLastIsnt(const QString& text, const QString& suffix);
QString StrEnsureFirst(const QString& text, const QString& prefix);
/// An empty text stays empty.
void EnsureLastChar(QString& text, QChar c);
void EnsureFirstChar(QString& text, QChar c);
void EnsureLastCharNot(QString& text, QChar c);
void EnsureFirstCharNot(QString& text, QChar c);
void FastReplaceChar(QString& text, QChar from, QChar to);
/// Takes off one pair of single or double quotes that encloses something.
QString StripQuotes(const QString& text);
/// `StripQuotes`, then in single or in double quotes. Quotes inside are not escaped.
QString QuoteString(const QString& text, bool onlyIfSpace = false);
QString DoubleQuoteString(const QString& text, bool onlyIfSpace = false);
QString PadString(const QString& text, int length, bool atLeft, QChar c = u' ');
QString SpaceString(int count);

QUILLAX_ENUM(TReplaceFlag, rfReplaceAll, rfIgnoreCase);
using TReplaceFlags = TSet<TReplaceFlag>;

/// The system's string replace. An empty `old` never matches (unlike in `QString::replace`), what is put in is not
/// searched again, and ignoring case covers every alphabet.
QString SuperFastStringReplace(const QString& text, const QString& old, const QString& replacement,
                               TReplaceFlags flags);
/// Replaces every occurrence.
QString FastReplace(const QString& text, const QString& old, const QString& replacement, bool caseSensitive = false);

/// Gets the text between two tags and leaves what replaces it and the tags.
using TFastTagReplaceProc = std::function<void(QString& tag)>;
QString FastTagReplace(const QString& text, const QString& tagStart, const QString& tagEnd,
                       const TFastTagReplaceProc& replace);

} // namespace Quillax
