' Objects and the engine's own facts.
Option Explicit
Dim re

Check ScriptEngine, "VBScript"
Check ScriptEngineMajorVersion >= 5, True
Check RGB(1, 2, 3), &H030201
Set re = CreateObject("VBScript.RegExp")
Check TypeName(re), "IRegExp2"
Check Outcome("Set x = CreateObject(""No.Such"")"), 429
Check Outcome("Set x = CreateObject(""Scripting.FileSystemObject"")"), 429
Check vbCrLf = Chr(13) & Chr(10), True
Check vbTab & vbNullString & "|", Chr(9) & "|"
Check vbObjectError, &H80040000
Check GetLocale <> 0, True
re.Pattern = "(a)"
Check TypeName(re.Execute("a")) & " " & TypeName(re.Execute("a")(0)) & " " & TypeName(re.Execute("a")(0).SubMatches), "IMatchCollection2 IMatch2 ISubMatches"
