#pragma once

#include <QString>

namespace Quillax::Test {

/// Declares Result and the function Outcome, which runs a text that sets Result and gives what it set, as the type and
/// the value, or "error" and the number that the text raised.
inline constexpr const char* OutcomeOfCase = R"(Dim Result
                                               Function Outcome(code)
                                                   On Error Resume Next
                                                   Result = Empty
                                                   ExecuteGlobal code
                                                   If Err Then Outcome = "error " & Err.Number Else _
                                                       Outcome = RTrim(TypeName(Result) & " " & Result)
                                               End Function)";

/// Runs each case of a table of the language's behaviour, a file of this folder, in an engine of its own, so that no
/// name, locale or seed that a case sets reaches the next. A line of the table is a text that sets Result, " ==> ",
/// and what it gives: its type and value, or "error" and the number that it raises. Lines that start with "'" are
/// comments. A failing case is reported by its line.
void ExpectTable(const QString& name);

} // namespace Quillax::Test
