#pragma once

#include <QString>
#include <QStringList>

namespace Quillax {

/// The controls of a text alone escaped: every C0 control other than tab, DEL and every C1 control is written as
/// `\x1B` and the like, so that the text cannot move the cursor, clear the screen or hide a line. A lone surrogate,
/// which stands for a byte that is not UTF-8 (U+DC80 to U+DCFF for 80 to FF), is written as the bytes that it would
/// reach a terminal as, `\x9B` and the like, so that no text escaped holds a byte that is not UTF-8. Everything else, a
/// backslash too, stays as it is, so that a text escaped by `ShownEscaped` is left as it is, but a backslash of the
/// text may then read as the start of an escape: messages show names and a peer's text by `ShownEscaped`.
QString EscapeControls(const QString& text);

/// `EscapeControls` with the line breaks kept: what an action reports passes it last, after the secrets are masked, so
/// that a value put in as it stands cannot drive the terminal, and a report of several lines keeps them.
QString EscapeControlsOfLines(const QString& text);

/// A file name or a line of a peer, as it enters a message: its controls, line breaks too, escaped as
/// `EscapeControls` does, and a backslash doubled where the next character shown is a backslash or an "x". So `\x1B`
/// in what is shown always stands for the control, `\\x1B` for the four characters, and a path such as `C:\dir\a.txt`
/// reads as it stands.
QString ShownEscaped(const QString& text);

/// The code that an escape such as `\x1B` at the start of the text stands for (a control, or a byte that is not
/// UTF-8), else -1. An escaped control is as long as `EscapedControlLength`.
int EscapedControlAt(QStringView text);
inline constexpr qsizetype EscapedControlLength = 4;

/// A value, such as a variable's, as it enters a message: escaped as `ShownEscaped` does, but with its line breaks
/// kept, and a long one cut as `ShownValue` cuts it.
QString ShownEscapedValue(const QString& value);

/// Names a line each, every one shown as `ShownEscaped` shows it, for a message that lists them.
QString ShownEscapedLines(const QStringList& names);

/// A peer's text of several lines by design, such as a reply, a banner or a listing: each of its lines (broken by
/// CR LF, LF or CR) shown as `ShownEscaped` shows it, CR LF between them.
QString ShownEscapedInLines(const QString& text);

} // namespace Quillax
