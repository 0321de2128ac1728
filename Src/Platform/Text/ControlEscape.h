#pragma once

#include <QString>

namespace Quillax {

/// Text that came from a network peer, made fit for a console and a log: every C0 control other than tab, DEL and
/// every C1 control is written as `\x1B` and the like, so that a server cannot move the cursor, clear the screen or
/// hide a line. Everything else, a backslash too, stays as it is. The data itself is never passed through this; only
/// what is shown of it.
QString EscapeControls(const QString& text);

/// The same for a text of several lines, such as a listing or a reply: each line break (CR LF, LF or CR) becomes the
/// CR LF of a message, and every other control is escaped.
QString EscapeControlsInLines(const QString& text);

} // namespace Quillax
