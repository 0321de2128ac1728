#pragma once

#include <QString>

namespace Quillax {

/// The most of a value that a description or a message shows: a value of hundreds of megabytes is not copied into
/// every text that mentions it.
constexpr qsizetype ShownValueLimit = 4096;

/// `value` as a description or a message shows it: whole up to the limit, else its first characters followed by
/// " … (N more characters)". The cut falls before a surrogate pair or an escaped control (`\x1B`) that it would split.
QString ShownValue(const QString& value);

/// What is shown of a value: `head`, as it stands, followed by the count of the `rest` of its characters, as
/// `ShownValue` shows a long one.
QString ShownHead(const QString& head, qsizetype rest);

/// Where `ShownValue` cuts a text of more than `limit` characters.
qsizetype ShownValueCut(QStringView value, qsizetype limit = ShownValueLimit);

} // namespace Quillax
