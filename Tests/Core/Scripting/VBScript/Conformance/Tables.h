#pragma once

#include <QString>

namespace Quillax::Test {

/// Runs each case of a table of the language's behaviour, a file of this folder, in an engine of its own, so that no
/// name, locale or seed that a case sets reaches the next. A line of the table is a text that sets Result, " ==> ",
/// and what it gives: its type and value, or "error" and the number that it raises. Lines that start with "'" are
/// comments. A failing case is reported by its line.
void ExpectTable(const QString& name);

} // namespace Quillax::Test
