#pragma once

#include <QString>

namespace Quillax {

/// How many columns a terminal gives the character: 2 for East Asian wide and full-width letters and for pictographs,
/// 0 for a mark that goes on the character before it, else 1.
int TerminalColumns(char32_t character);

/// The longest start of `text` that a terminal draws in at most `columns` columns; a character is never cut in two,
/// and the marks that go on its last letter stay with it.
QString LeftColumns(const QString& text, int columns);

} // namespace Quillax
