/*
 * Tests the VBScript engine through its host interface: texts are executed, evaluated or only
 * checked, and their results, errors and positions compared. Many tests hand a table of cases to
 * ExpectResults, which runs them through the script function Outcome in one engine, so a case has
 * to undo what could disturb the next. Others run longer scripts from files that check themselves.
 * The last ones cover what passes between script and host: arguments, dialogs, interruption and
 * the end of objects.
 */
#include "Core/Scripting/VBScript/Conformance/Tables.h"
#include "Core/Scripting/VBScript/VBScript.h"

#include "Platform/Files/Stream.h"
#include "Platform/System/HostDialogs.h"
#include "Platform/Text/Encoding.h"
#include "Support/Test.h"

#include <random>

namespace Quillax::Test {
namespace {

QString Fixture(const QString& name)
{
    return FromUtf8(ReadAllBytes(SourcePath("Tests/Core/Scripting/VBScript/" + name)));
}

/// "number line:character", or "ok".
QString Outcome(const std::function<void()>& run)
{
    // Only script errors are turned into text; other exceptions go on to the test. The error must
    // carry a position, whose line and character count from 0: an unclosed text on the second line
    // gives "1033 1:9".
    try {
        run();
        return "ok";
    } catch (const EScriptError& error) {
        return QString("%1 %2:%3").arg(error.Number).arg(error.Position->Line).arg(error.Position->Char);
    }
}

/// A host object with the members Value, Fail and Notify.
class THost : public TObject, public IDispatch {
public:
    // The place in this list is the id that Invoke receives, so the order must stay Value 0, Fail
    // 1, Notify 2. Id 0 is also the default member of a COM object, which is why Host("key")
    // reaches Value.
    TDispID GetIDOfName(const QString& name) override { return IndexText(name, {u"Value", u"Fail", u"Notify"}); }
    HRESULT Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                   TExcepInfo& error) override
    {
        // GuardInvoke turns the C++ exception into error information, which a script then reads
        // from Err: the class name as its source and "No good" as its description.
        if (id == 1)
            return GuardInvoke(error, []() -> HRESULT { throw EConvertError("No good"); });
        // Notified must be set before a script calls Notify, since calling an empty std::function
        // throws. A put with an index arrives as two arguments that are joined: Host("key") = "=1"
        // stores "key=1".
        if (id == 2)
            Notified();
        else if (IsPut(flags))
            Value = arguments.size() > 1 ? arguments[0].ToString() + arguments[1].ToString() : arguments[0].Value();
        result = Value;
        return S_OK;
    }

    TVariant Value;
    std::function<void()> Notified;
};

// Each test gets a new engine and a new host object, so nothing declared in one test reaches
// another.
class VBScriptEngine : public testing::Test {
protected:
    // Scripts reach the object as Host and its members also bare, as in Notify or Value = 1.
    void SetUp() override { Engine->AddNamedItem("Host", Host, true); }

    /// Each case is a text that sets Result, and what it gives: its type and value, or "error" and the number.
    void ExpectResults(std::span<const std::pair<QString, QString>> cases)
    {
        // The cases share one engine, and Outcome resets nothing but Result. A case that handles
        // its own errors has to end with Err.Clear, because Outcome would otherwise find the error
        // still set and give "error" and its number. For the same reason a case that changes the
        // locale sets it back.
        Engine->Execute(OutcomeOfCase);
        for (const auto& [code, expected] : cases) {
            TVariant text[] = {code};
            EXPECT_EQ(Engine->Call("Outcome", text).ToString(), expected) << code;
        }
    }

    // Declared before Engine, so that the engine, which knows the host as a named item, is
    // destroyed first.
    const TRef<THost> Host = Create<THost>();
    const TRef<IActiveScript> Engine = CreateVBScript();
};

} // namespace

TEST_F(VBScriptEngine, ExpressionsGiveTheDocumentedValuesAndErrors)
{
    // Eval takes the text as an expression, so an = in a line of the table compares and does not
    // assign.
    Engine->Execute(R"(Function Show(text)
                           On Error Resume Next
                           value = Eval(text)
                           If Err Then Show = CStr(Err.Number) Else Show = RTrim(TypeName(value) & " " & value)
                       End Function)");
    for (const QString& line : SplitLines(Fixture("Expressions.txt"))) {
        if (line.startsWith('\''))
            continue;
        TVariant expression[] = {line.section(" ==> ", 0, 0)};
        EXPECT_EQ(Engine->Call("Show", expression).ToString(), line.section(" ==> ", 1)) << line;
    }
}

// These cases sit where a shortcut for names, counting or appending could give another result than
// the general rule.
TEST_F(VBScriptEngine, TheQuickPathsGiveWhatTheGeneralOnesGive)
{
    // Adding 1 to 32767 widens to Long, and to 2147483647 to Double. With n = 7 the integer
    // operators give 3, 1 and -3, hence "31-3". In s = s & F the old s is read before F changes
    // it, so the result is "old!". Appending to s must leave its earlier copy t alone. The local x
    // that Execute declares hides the global one that the same Sub has just read.
    const std::pair<QString, QString> cases[] = {
        {"x = \"global\"\nSub Show : Result = x : Execute \"Dim x : x = \"\"local\"\"\" : "
         "Result = Result & \"/\" & x : End Sub\nShow",
         "String global/local"},
        {"a1 = \"A\" : b1 = \"B\" : Result = \"\" : "
         "For Each n In Array(\"a1\", \"b1\") : Result = Result & Eval(n) : Next",
         "String AB"},
        {"Function Deep(n) : If n > 0 Then Deep = n + Deep(n - 1) Else Deep = 0\nEnd Function\nResult = Deep(10)",
         "Integer 55"},
        {"n = 32767 : n = n + 1 : Result = n", "Long 32768"},
        {"n = 2147483647 : n = n + 1 : Result = n", "Double 2147483648"},
        {"n = 7 : Result = (n \\ 2) & (n Mod -3) & (-n \\ 2)", "String 31-3"},
        {"n = 1 : Result = n / 0", "error 11"},
        {"n = 1 : Result = n Mod 0", "error 11"},
        {"s = \"ab\" : For i = 1 To 3 : s = s & i & \"-\" : Next : Result = s", "String ab1-2-3-"},
        {"s = \"ab\" : t = s : s = s & \"c\" : Result = t & \"/\" & s", "String ab/abc"},
        {"Function F : s = \"new\" : F = \"!\" : End Function : s = \"old\" : s = s & F : Result = s", "String old!"},
        {"s = \"a\" : s = s & Null & \"b\" : Result = s", "String ab"},
        {"s = \"a\" : s = s & Array(1)", "error 13"},
        {"s = Empty : s = s & 1 : Result = s", "String 1"},
    };
    ExpectResults(cases);
}

TEST_F(VBScriptEngine, NumericLiteralsHaveTheLanguagesRangesAndTypes)
{
    // Without a suffix &H8000 is a 16-bit value and so -32768; with a trailing & it is 32768. The
    // suffix does not force a Long, though: &h10& fits an Integer and becomes one. A number too
    // large for a Double is an error of compilation, so it is raised even in a branch that would
    // not run, while one too small becomes 0.
    const std::pair<QString, QString> cases[] = {
        {"Result = 1e-400", "Double 0"},
        {"x = 1 : If False Then x = 1e400", "error 1031"},
        {"Result = 1e400", "error 1031"},
        {"Result = -1e400", "error 1031"},
        {"Result = &h10&", "Integer 16"},
        {"Result = &h8000&", "Long 32768"},
        {"Result = &H8000", "Long -32768"},
        {"Result = &HFFFF&", "Long 65535"},
        {"Result = 32768", "Long 32768"},
        {"Result = 32767", "Integer 32767"},
        {"Result = TypeName(vbBlack) & TypeName(vbWhite) & TypeName(vbRed)", "String LongLongLong"},
        {"Result = TypeName(vbOK) & TypeName(vbTrue)", "String IntegerInteger"},
    };
    ExpectResults(cases);
}

// Under On Error Resume Next the statement after a failed For, For Each or With header is the
// first one inside the block, so the body runs once.
TEST_F(VBScriptEngine, ResumingAfterAFailedBlockHeaderGoesOnInsideTheBlock)
{
    // In the first case the body makes n 1, and then Next finds a loop that never started and
    // raises 92, which replaces the 13 of the header. Leaving by Exit For avoids that Next and
    // keeps 13. Select Case differs: neither arm runs, so Result is still Empty and joining the
    // error number gives just "11". Without On Error the header's own error is what comes out.
    const std::pair<QString, QString> cases[] = {
        {"n = 0 : On Error Resume Next : For i = 1 To \"x\" : n = n + 1 : Next : Result = n & \" \" & Err : Err.Clear",
         "String 1 92"},
        {"On Error Resume Next : For i = 1 To \"x\" : Exit For : Next : Result = Err : Err.Clear", "Long 13"},
        {"n = 0 : On Error Resume Next : For Each v In 5 : n = n + 1 : Next : Result = n & \" \" & Err : Err.Clear",
         "String 1 451"},
        {"On Error Resume Next : Select Case 1 / 0 : Case 2 : Result = \"two\" : Case Else : Result = \"else\" : "
         "End Select : Result = Result & Err : Err.Clear",
         "String 11"},
        {"n = 0 : On Error Resume Next : With 1 : .x = 2 : n = n + 1 : End With : Result = n & \" \" & Err : Err.Clear",
         "String 1 424"},
        {"For i = 1 To \"x\" : n = n + 1 : Next", "error 13"},
        {"For Each v In 5 : Next", "error 451"},
        {"With 1 : End With", "error 424"},
    };
    ExpectResults(cases);
}

// A text that does not compile raises its error at the Execute that runs it, so the calling script
// can catch it; Err.Source then names compilation and not run time.
TEST_F(VBScriptEngine, TextsRunAtRunTimeRaiseTheLanguagesNumbers)
{
    // Execute and ExecuteGlobal refuse anything but a text with 13, whereas Eval hands back a
    // value that is not a text: Eval(1 + 1) is 2. GetRef gives 13 for a number and 5 for a name
    // that no procedure has.
    const std::pair<QString, QString> cases[] = {
        {"On Error Resume Next : Execute \"x = \" : Result = Err & Err.Source : Err.Clear",
         "String 1002Microsoft VBScript compilation error"},
        {"On Error Resume Next : Execute \"x = 1 2\" : Result = Err : Err.Clear", "Long 1025"},
        {"On Error Resume Next : ExecuteGlobal \"Sub\" : Result = Err : Err.Clear", "Long 1010"},
        {"On Error Resume Next : Execute \"x = (1\" : Result = Err.Description : Err.Clear", "String Expected ')'"},
        {"On Error Resume Next : Result = Eval(\"1 +\") : Result = Err : Err.Clear", "Long 1002"},
        {"On Error Resume Next : Execute \")\" : Result = Err : Err.Clear", "Long 1024"},
        {"On Error Resume Next : Execute \"x = 1 : )\" : Result = Err : Err.Clear", "Long 1024"},
        {"On Error Resume Next : Execute \"x = #1/2\" : Result = Err : Err.Clear", "Long 1002"},
        {"Execute 1", "error 13"},
        {"Execute Array(\"x = 1\")", "error 13"},
        {"ExecuteGlobal 1", "error 13"},
        {"Set f = GetRef(1)", "error 13"},
        {"Set f = GetRef(\"NoSuchProcedure\")", "error 5"},
        {"Result = Eval(1 + 1)", "Integer 2"},
    };
    ExpectResults(cases);
}

TEST_F(VBScriptEngine, CallsReachWhatVBScriptCalls)
{
    // Put in front of a case, this declares a class whose default property gives 7 and whose Item
    // records the type of what it is assigned.
    const QString classes = "Class Box : Public Got : Property Let Item(v) : Got = TypeName(v) : End Property : "
                            "Property Get Count : Count = 5 : End Property : "
                            "Public Default Property Get Value : Value = 7 : End Property : End Class : ";
    // A procedure's name in parentheses is still called: (Twice)(4) is 8. Assigning an object to a
    // property without Set hands over the object itself, so Got is "Box", while the plain
    // assignment x = b takes the default property and gives 7. Count accepts no argument, so
    // Count(0) is 438.
    const std::pair<QString, QString> cases[] = {
        {"Function Twice(n) : Twice = 2 * n : End Function : Result = (Twice)(4)", "Integer 8"},
        {"Sub Keep(n) : Result = n : End Sub : Call (Keep)(3)", "Integer 3"},
        {"a = Array(1, 2) : Result = (a)(1)", "Integer 2"},
        {classes + "Set b = New Box : Result = b.Count(0)", "error 438"},
        {classes + "Set b = New Box : Set c = New Box : b.Item = c : Result = b.Got", "String Box"},
        {classes + "Set b = New Box : b.Item = 3 : Result = b.Got", "String Integer"},
        {classes + "Set b = New Box : With b : .Item = b : End With : Result = b.Got", "String Box"},
        {"Class Own : Public Got : Property Let Item(v) : Got = TypeName(v) : End Property : "
         "Sub Fill(o) : Item = o : End Sub : End Class : Set b = New Own : b.Fill b : Result = b.Got",
         "String Own"},
        {classes + "Set b = New Box : x = b : Result = x", "Integer 7"},
    };
    ExpectResults(cases);
}

// A Dim makes its name known to the whole text or procedure from the start, but the array itself
// appears only when the statement is reached.
TEST_F(VBScriptEngine, ArraysComeAndGoAsVBScriptMakesThem)
{
    // Late shows both states: the name is Empty and no array before its Dim, and has the bound 1
    // after it, hence "TrueFalse1". Erase empties a fixed array and keeps its bounds, but takes
    // the elements of a dynamic one away, so UBound raises 9. Repeating an array's Dim in a later
    // ExecuteGlobal raises 13 before any of that text runs: x is still Empty.
    const std::pair<QString, QString> cases[] = {
        {"Result = IsEmpty(early) : Dim early(3)", "Boolean True"},
        {"Dim made(3) : Result = UBound(made)", "Long 3"},
        {"Sub Late : Result = IsEmpty(inner) & IsArray(inner) : Dim inner(1) : Result = Result & UBound(inner) : "
         "End Sub : Late",
         "String TrueFalse1"},
        {"Sub Clear(list) : Erase list : End Sub : Dim kept(2) : kept(0) = 1 : Clear kept : "
         "Result = UBound(kept) & IsEmpty(kept(0))",
         "String 2True"},
        {"Sub Grow(list) : ReDim list(5) : End Sub : Dim fixed(2) : Grow fixed", "error 10"},
        {"Sub Clear(list) : Erase list : End Sub : Dim open() : ReDim open(2) : Clear open : "
         "Result = UBound(open)",
         "error 9"},
        {"Dim twice() : Dim twice()", "error 1041"},
        {"Dim twice(), twice", "error 1041"},
        {"On Error Resume Next : ExecuteGlobal \"Dim pair()\" : ExecuteGlobal \"x = 1 : Dim pair()\" : "
         "Result = Err & Err.Source & IsEmpty(x) : Err.Clear",
         "String 13Microsoft VBScript runtime errorTrue"},
        {"ExecuteGlobal \"Dim plain, sized(1)\" : ExecuteGlobal \"Dim plain, sized(1)\" : Result = UBound(sized)",
         "error 13"},
        {"ExecuteGlobal \"Dim plain, other\" : ExecuteGlobal \"Dim plain, other()\" : Result = IsEmpty(plain)",
         "Boolean True"},
    };
    ExpectResults(cases);

    // A script that an engine runs again after closing starts afresh.
    Engine->Execute("Dim list()");
    EXPECT_EQ(Outcome([&] { Engine->Execute("\n  Dim list()"); }), "1041 1:6");
    Engine->Close();
    EXPECT_EQ(Outcome([&] { Engine->Execute("Dim list()"); }), "ok");
}

TEST_F(VBScriptEngine, LogicalOperatorsGiveVBScriptsTypes)
{
    // Null gives way where the other operand already decides each bit: 0 And Null is 0, and a Byte
    // of 255 Or Null is 255; with 1 the result is Null. Bytes stay bytes, so Not 5 is 250. Not
    // binds more loosely than a comparison: 1 <> Not 0 = 0 reads as 1 <> Not (0 = 0), which is 1
    // <> False and so True.
    const std::pair<QString, QString> cases[] = {
        {"Result = Empty And Empty", "Long 0"},
        {"Result = Empty Or Empty", "Long 0"},
        {"Result = Not Empty", "Long -1"},
        {"Result = Empty Xor 1", "Long 1"},
        {"Result = CByte(6) And CByte(3)", "Byte 2"},
        {"Result = Not CByte(5)", "Byte 250"},
        {"Result = CByte(0) And Null", "Byte 0"},
        {"Result = CByte(255) Or Null", "Byte 255"},
        {"Result = IsNull(CByte(1) And Null)", "Boolean True"},
        {"Result = IsNull(CByte(1) Or Null)", "Boolean True"},
        {"Result = 0 And Null", "Integer 0"},
        {"Result = False And Null", "Boolean False"},
        {"Result = 1 <> Not 0 = 0", "Boolean True"},
        {"Result = Not 1 = 2", "Boolean True"},
        {"Result = 3 = Not 5", "Boolean False"},
    };
    ExpectResults(cases);
}

TEST_F(VBScriptEngine, ConversionsFollowVBScript)
{
    // In Result = x = 1 the first = assigns and the second compares. A text compared with a number
    // is converted first, so "2" equals 2 and "abc" raises 13, on whichever side it stands. As a
    // replacement text True becomes -1 and False 0, which turns "abc" into "a-1c" and "a0c".
    const std::pair<QString, QString> cases[] = {
        {"Result = CBool(\"#TRUE#\")", "Boolean True"},
        {"Result = CBool(\"#false#\")", "Boolean False"},
        {"If \"#TRUE#\" Then Result = 1", "Integer 1"},
        {"Result = \"abc\" = 1", "error 13"},
        {"Result = 1 = \"abc\"", "error 13"},
        {"Result = 1 < \"abc\"", "error 13"},
        {"Result = \"2\" = 2", "Boolean True"},
        {"x = \"abc\" : Result = x = 1", "error 13"},
        {"Set r = New RegExp : r.Pattern = \"b\" : Result = r.Replace(\"abc\", True)", "String a-1c"},
        {"Set r = New RegExp : r.Pattern = \"b\" : Result = r.Replace(\"abc\", False)", "String a0c"},
        {"Set r = New RegExp : r.Pattern = \"b\" : Result = r.Replace(\"abc\", 12)", "String a12c"},
    };
    ExpectResults(cases);
}

// The numbers tell the kinds of failure apart: 5 for an argument out of its range, 6 for overflow,
// 13 for a type that does not convert and 94 for Null where a value is needed.
TEST_F(VBScriptEngine, BuiltInFunctionsCheckTheirArguments)
{
    // Many cases stand just past a limit: 256 and -1 for a Byte, 2147483648 for a Long, position 0
    // where counting starts at 1, and a count of -2 where -1 is still allowed. Hex keeps the width
    // of its argument's type, so -1 gives FFFF as an Integer and FFFFFFFF as a Long.
    const std::pair<QString, QString> cases[] = {
        {"Result = Hex(\"abc\")", "error 13"},
        {"Result = Hex(2147483648)", "error 6"},
        {"Result = Hex(-1) & \" \" & Hex(CLng(-1)) & \" \" & Oct(8)", "String FFFF FFFFFFFF 10"},
        {"Result = IsNull(Hex(Null))", "Boolean True"},
        {"Result = Oct(1E+20)", "error 6"},
        {"Result = InStr(0, \"abc\", \"b\")", "error 5"},
        {"Result = InStr(1, \"abc\", \"B\", 2)", "error 5"},
        {"Result = InStr(1, \"abc\", \"B\", 1)", "Long 2"},
        {"Result = InStrRev(\"abc\", \"b\", 0)", "error 5"},
        {"Result = InStrRev(\"abc\", \"b\", 1, 3)", "error 5"},
        {"Result = Mid(\"abc\", 0)", "error 5"},
        {"Result = Mid(\"abc\", 1, -1)", "error 5"},
        {"Result = Mid(\"abc\", Null)", "error 94"},
        {"Result = Join(\"abc\")", "error 13"},
        {"Result = Join(Array(\"a\", \"b\"), Null)", "error 94"},
        // 513 parts of 2^20 characters, or 512 of them and the separators, are more than a text may hold. The parts
        // share one text, so only the result would be large.
        {"s = Space(2 ^ 20) : ReDim parts(512) : For i = 0 To 512 : parts(i) = s : Next : Result = Join(parts, \"\")",
         "error 14"},
        {"s = Space(2 ^ 20) : ReDim parts(511) : For i = 0 To 511 : parts(i) = s : Next : Result = Join(parts, \",\")",
         "error 14"},
        {"Result = Split(\"a b\", \" \", -2)", "error 5"},
        {"Result = Split(\"a b\", \" \", -1, 2)", "error 5"},
        {"Result = Right(\"abc\", -1)", "error 5"},
        {"Result = Replace(\"abc\", \"b\", \"x\", 0)", "error 5"},
        {"Result = Replace(\"abc\", \"b\", \"x\", 1, -2)", "error 5"},
        {"Result = CInt(Null)", "error 94"},
        {"Result = CStr(Null)", "error 94"},
        {"Result = CByte(256)", "error 6"},
        {"Result = CByte(-1)", "error 6"},
        {"Result = CInt(\"x\")", "error 13"},
        {"Result = CLng(2147483648)", "error 6"},
        {"Result = CDate(\"x\")", "error 13"},
        {"Result = CBool(\"x\")", "error 13"},
        {"Result = DateAdd(\"x\", 1, #1/1/2000#)", "error 5"},
        {"Result = DatePart(\"x\", #1/1/2000#)", "error 5"},
        {"Result = DateDiff(\"x\", #1/1/2000#, #1/2/2000#)", "error 5"},
        {"Result = Weekday(#1/1/2000#, 8)", "error 5"},
        {"Result = DateAdd(\"d\", \"x\", #1/1/2000#)", "error 13"},
        {"Randomize \"x\"", "error 13"},
        {"Result = FormatNumber(\"x\")", "error 13"},
        {"Result = FormatNumber(1, -2)", "error 5"},
        {"Result = FormatDateTime(#1/1/2000#, 5)", "error 5"},
        {"Result = FormatPercent(\"x\")", "error 13"},
        {"Result = Filter(\"x\", \"a\")", "error 13"},
        {"Result = Filter(Array(\"a\"), \"a\", True, 5)", "error 5"},
        {"Result = ChrB(256)", "error 6"},
        {"Result = ChrB(-1)", "error 6"},
        {"Result = DateValue(\"x\")", "error 13"},
        {"Result = LBound(Nothing)", "error 91"},
        {"Call CByte(1)", "error 458"},
    };
    ExpectResults(cases);
}

TEST_F(VBScriptEngine, ResultsHaveVBScriptsTypesAndNumbers)
{
    // Err.Raise maps known system codes to the language's own numbers: &h8007000E becomes 7, and
    // &h800A000D becomes 13, its low word. A number built on vbObjectError stays as it is. Seeding
    // again with the same number does not restart the sequence, so the two pairs from Rnd differ.
    // MidB counts two bytes a character: 4 bytes from the third of "abcd" are "bc".
    const std::pair<QString, QString> cases[] = {
        {"On Error Resume Next : Err.Raise &h8007000E& : Result = Err.Number & \" \" & Err.Description : Err.Clear",
         "String 7 Out of memory"},
        {"On Error Resume Next : Err.Raise &h800A000D& : Result = Err.Number : Err.Clear", "Long 13"},
        {"On Error Resume Next : Err.Raise &h80070057& : Result = Err.Number : Err.Clear", "Long 5"},
        {"On Error Resume Next : Err.Raise vbObjectError + 1 : Result = Err.Number = vbObjectError + 1 : Err.Clear",
         "Boolean True"},
        {"Result = Round(True)", "Boolean True"},
        {"Result = Round(CByte(3))", "Byte 3"},
        {"Randomize 5 : a = Rnd & \" \" & Rnd : Randomize 5 : Result = a = Rnd & \" \" & Rnd", "Boolean False"},
        {"Class Holder : Public Default Property Get Items : Items = Array(1, 2, 3) : End Property : End Class : "
         "Set h = New Holder : Result = LBound(h) & UBound(h)",
         "String 02"},
        {"Result = LenB(\"abc\")", "Long 6"},
        {"Result = MidB(\"abcd\", 3, 4)", "String bc"},
        {"Result = LeftB(\"abc\", 2) & RightB(\"abc\", 2)", "String ac"},
        {"Result = AscB(ChrB(65))", "Byte 65"},
    };
    ExpectResults(cases);
}

// A text may hold an odd number of bytes. Len counts its whole characters, LenB its bytes, and
// joining must close the gap between two halves.
TEST_F(VBScriptEngine, TheByteFunctionsCountBytesAndJoiningJoinsThem)
{
    // Bytes 65 and 66 join into one character with the low byte first, &h4241 or 16961. The first
    // 3 bytes of "abc" and its last 3 give the whole text again. Copying and CStr keep a single
    // byte and Trim drops it, hence "101". The loop builds 5 bytes, which are 2 characters and a
    // half.
    const std::pair<QString, QString> cases[] = {
        {"Result = LenB(ChrB(65))", "Long 1"},
        {"Result = Len(ChrB(65)) & Len(LeftB(\"abc\", 5))", "String 02"},
        {"Result = LenB(LeftB(\"abc\", 3)) & LenB(RightB(\"abc\", 3)) & LenB(MidB(\"abc\", 2, 3))", "String 333"},
        {"Result = AscB(MidB(ChrB(7) & \"a\", 2))", "Byte 97"},
        {"Result = ChrB(65) & ChrB(66) = ChrW(&h4241)", "Boolean True"},
        {"Result = AscW(ChrB(65) & ChrB(66))", "Integer 16961"},
        {"Result = LeftB(\"abc\", 3) & RightB(\"abc\", 3) = \"abc\"", "Boolean True"},
        {"s = \"\" : For Each b In Array(104, 0, 105, 0, 33) : s = s & ChrB(b) : Next : "
         "Result = LenB(s) & Len(s) & LeftB(s, 4)",
         "String 52hi"},
        {"s = ChrB(104) : s = s & ChrB(0) & \"i\" & ChrB(33) : Result = LenB(s) & LeftB(s, 4)", "String 5hi"},
        {"x = ChrB(1) : y = x : Result = LenB(y) & LenB(Trim(x)) & LenB(CStr(x))", "String 101"},
        {"Result = InStrB(3, \"abc\", ChrB(0))", "Long 4"},
        {"Result = InStrB(\"abc\", ChrB(0) & ChrB(98))", "Long 2"},
        {"Sub Keep(b) : b = b & ChrB(66) : End Sub : s = ChrB(65) : Keep s : Result = Len(s) & AscW(s)",
         "String 116961"},
        {"Host.Value = LeftB(\"abc\", 3) : Result = LenB(Host.Value) & \" \" & Host.Value", "String 3 a"},
    };
    ExpectResults(cases);

    Engine->Execute("Host.Value = ChrB(65) & ChrB(66)");
    // Two joined bytes reach the host as one ordinary character.
    EXPECT_EQ(Host->Value, TVariant(u"\u4241"_s));
    Engine->Execute("Host.Value = ChrB(65)");
    // A byte on its own makes no character, so the host sees an empty text and finds the byte
    // through OddByte.
    EXPECT_EQ(Host->Value.ToString(), "");
    EXPECT_EQ(Host->Value.OddByte(), 65);
}

// Once half a character is involved, comparing whole characters would ignore the last byte and
// take ChrB(1) and ChrB(2) for equal.
TEST_F(VBScriptEngine, TextsThatEndInHalfACharacterCompareAsBytesAndJoinAsBytes)
{
    // ChrW(256) & ChrB(0) is the bytes 0, 1, 0 and ChrW(1) & ChrB(0) is 1, 0, 0, so the first is
    // smaller although its character is larger. Join works on bytes too: 65, the default space
    // (32, 0) and 66 make a first character of &h2041, which is 8257. With a separator of one
    // byte, "a" and "b" come to 2 + 1 + 2 = 5 bytes.
    const std::pair<QString, QString> cases[] = {
        {"Result = ChrB(1) = ChrB(2)", "Boolean False"},
        {"Result = (ChrB(1) < ChrB(2)) & (ChrB(1) <> ChrB(2)) & (ChrB(2) >= ChrB(1)) & (ChrB(2) <= ChrB(1))",
         "String TrueTrueTrueFalse"},
        {"s = \"a\" & ChrB(13) : Result = (MidB(s, 2, 1) = ChrB(13)) & (MidB(s, 3, 1) = ChrB(13))", "String FalseTrue"},
        {"Result = ChrB(65) & ChrB(66) & ChrB(67) > ChrB(65) & ChrB(66)", "Boolean True"},
        {"Result = (\"\" < ChrB(0)) & (Empty = ChrB(0))", "String TrueFalse"},
        {"Result = ChrW(256) & ChrB(0) < ChrW(1) & ChrB(0)", "Boolean True"},
        {"Select Case MidB(\"ab\" & ChrB(10), 5, 1)\nCase ChrB(13)\nResult = \"CR\"\nCase ChrB(10)\nResult = \"LF\"\n"
         "End Select",
         "String LF"},
        {"Result = StrComp(ChrB(1), ChrB(2)) & StrComp(ChrB(2), ChrB(1), 0) & StrComp(ChrB(1), ChrB(1) & ChrB(0))",
         "String -11-1"},
        {"Result = LenB(Join(Array(ChrB(65), ChrB(66)), \"\")) & (Join(Array(ChrB(65), ChrB(66)), \"\") = ChrW(&h4241))",
         "String 2True"},
        {"Result = LenB(Join(Array(\"a\", \"b\"), ChrB(44))) & \" \" & AscW(Join(Array(ChrB(65), ChrB(66))))",
         "String 5 8257"},
        {"Result = LenB(Filter(Array(\"a\" & ChrB(1), \"b\"), \"a\")(0))", "Long 3"},
    };
    ExpectResults(cases);
}

TEST_F(VBScriptEngine, ErrorsGiveVBScriptsTexts)
{
    // Err.Raise with nothing but a number fills in the source and the description itself. Calling
    // a name that does not exist with an argument is a type mismatch, 13, and not a complaint
    // about the name.
    const std::pair<QString, QString> cases[] = {
        {"On Error Resume Next : x = Mid(Null, 1, Null) : x = CInt(Null) : Result = Err.Description : Err.Clear",
         "String Invalid use of Null"},
        {"On Error Resume Next : x = Left(\"a\", -1) : Result = Err.Description : Err.Clear",
         "String Invalid procedure call or argument"},
        {"On Error Resume Next : NoSuchSub 1 : Result = Err.Number & \" \" & Err.Description : Err.Clear",
         "String 13 Type mismatch"},
        {"On Error Resume Next : x = 1 / 0 : Result = Err.Source : Err.Clear",
         "String Microsoft VBScript runtime error"},
        {"On Error Resume Next : Err.Raise 6 : Result = Err.Source & \": \" & Err.Description : Err.Clear",
         "String Microsoft VBScript runtime error: Overflow"},
    };
    ExpectResults(cases);
}

TEST_F(VBScriptEngine, ConversionsFollowTheLocaleThatAScriptSets)
{
    // SetLocale returns the locale that it replaces, and 0 goes back to the default, 1033 here.
    // The cases that succeed in changing it end with SetLocale 0, since the next one runs in the
    // same engine. The text "3/4/2020" shows the effect: its day is 3 under 2057 and 4 under 1033.
    const std::pair<QString, QString> cases[] = {
        {"Result = GetLocale", "Long 1033"},
        {"x = SetLocale(1031) : Result = x & \" \" & GetLocale : SetLocale 0", "String 1033 1031"},
        {"x = SetLocale(\"de-de\") : Result = SetLocale(0) & \" \" & GetLocale", "String 1031 1033"},
        {"SetLocale \"de-de\" : Result = CDbl(\"1.234,5\") : SetLocale 0", "Double 1234.5"},
        {"Result = CDbl(\"1,234.5\")", "Double 1234.5"},
        {"SetLocale 1031 : Result = FormatNumber(1234.5, 2) : SetLocale 0", "String 1.234,50"},
        {"SetLocale 1031 : Result = Day(CDate(\"3.4.2020\")) & Month(CDate(\"3.4.2020\")) : SetLocale 0", "String 34"},
        {"SetLocale 2057 : Result = Day(\"3/4/2020\") : SetLocale 0", "Integer 3"},
        {"SetLocale 1033 : Result = Day(\"3/4/2020\") : SetLocale 0", "Integer 4"},
        {"SetLocale 1031 : Result = IsDate(\"31.12.2020\") : SetLocale 0", "Boolean True"},
        {"SetLocale 1031 : Result = FormatDateTime(#12/31/2020#, 2) : SetLocale 0", "String 31.12.2020"},
        {"SetLocale 99999", "error 447"},
    };
    ExpectResults(cases);
}

TEST_F(VBScriptEngine, StatementsProceduresAndClassesBehaveAsDocumented)
{
    // The script raises an error when one of its own checks fails; RaisedBy gives that error's
    // text, or "(nothing raised)".
    EXPECT_EQ(RaisedBy([&] { Engine->Execute(Fixture("Statements.vbs")); }), "(nothing raised)");
}

// Check compares with <>, which gives Null when one side is Null, and If takes Null as false. The
// comparison of both IsNull results is what catches a Null on one side only.
TEST_F(VBScriptEngine, ProgramsGetTheResultsTheyCheck)
{
    // Each program checks itself; a failed check raises with what it got.
    const QString checks = R"(Sub Check(actual, expected)
                                  If actual <> expected Or IsNull(actual) <> IsNull(expected) Then _
                                      Err.Raise 1, "Check", "Got " & actual & " for " & expected
                              End Sub
                              Function Outcome(code)
                                  On Error Resume Next
                                  Execute code
                                  Outcome = Err.Number
                              End Function)";
    for (const char* name :
         {"Arrays", "Classes", "Code", "Dates", "Errors", "Flow", "Host", "Numbers", "Parsing", "Text"}) {
        // Close at the end of the round removes these helpers together with what the program
        // declared, so they have to be executed again for the next one.
        Engine->Execute(checks);
        QString failure;
        try {
            Engine->Execute(Fixture(u"Programs/"_s + name + ".vbs"));
        } catch (const EScriptError& error) {
            // Keeping the message lets the loop name the program that failed and go on to the
            // others.
            failure = error.Message();
        }
        EXPECT_EQ(failure, "") << name;
        Engine->Close();
    }
}

// Positions are line and character, both from 0. An error of compilation points at the place in
// the text, and one at run time at the statement that was running.
TEST_F(VBScriptEngine, ErrorsHaveTheirNumbersAndPositions)
{
    // In "Dim a, A" the second name is at 7 and clashes because case does not count. An error
    // inside an executed text is placed at the outer Execute, as in "1023 1:1". On Error and
    // Option Explicit given to Execute end with that text and do not touch the caller. Endless
    // recursion stops with 28. Nested parentheses are refused at character 78, while a chain of
    // 100000 additions and the release of 50000 nested arrays have to work.
    const std::pair<QString, const char*> cases[] = {{"x = 1\r\ny = \"open", "1033 1:9"},
                                                     {"If x Then\n  y = 1", "1014 1:7"},
                                                     {"If x\nEnd If", "1017 0:4"},
                                                     {"Dim a, A", "1041 0:7"},
                                                     {"Foo(1, 2)", "1044 0:9"},
                                                     {"Exit Do", "1039 0:5"},
                                                     {"x = 1 2", "1025 0:6"},
                                                     {"x = 1 ; 2", "1032 0:6"},
                                                     {"Next", "1055 0:0"},
                                                     {"Sub A\n  x = 1 / 0\nEnd Sub\nA", "11 1:2"},
                                                     {"\n Execute \"x = \" & vbLf & \"1\"", "1023 1:1"},
                                                     {"Sub A : A : End Sub : A", "28 0:8"},
                                                     {"s = \"Execute s\" : Execute s", "28 0:18"},
                                                     {"ReDim a(100000, 100000)", "7 0:0"},
                                                     {"Execute \"On Error Resume Next\" : x = 1 / 0", "11 0:33"},
                                                     {"Execute \"Option Explicit\" : undeclared = 1", "ok"},
                                                     {"For i = 1 To 50000 : n = Array(n) : Next : n = 0", "ok"},
                                                     {"x = " + QString(100000, '('), "1001 0:78"},
                                                     {"x = 0" + QString(" + 1").repeated(100000), "ok"}};
    // Some texts are 100000 characters or longer, so a failure shows only the first 40.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Outcome([&] { Engine->Execute(text); }), expected) << text.left(40);
}

TEST_F(VBScriptEngine, CheckingSyntaxRunsNothing)
{
    // Had the text run, the assignment would have reached the host's Value, which is still empty.
    Engine->CheckSyntax("Value = 1");
    EXPECT_TRUE(Host->Value.IsEmpty());
    // The same gap gives another number depending on what follows: 1002 at the end of the text,
    // 1023 at a line break, both at character 7.
    EXPECT_EQ(Outcome([&] { Engine->CheckSyntax("Value ="); }), "1002 0:7");
    EXPECT_EQ(Outcome([&] { Engine->CheckSyntax("Value =\n"); }), "1023 0:7");
}

TEST_F(VBScriptEngine, ReachesTheHostAndHandsArgumentsBack)
{
    // Under Option Explicit the bare VALUE is allowed because it is a member of the host. Host
    // without a member reads the default one, so "bare" appears twice. The error of Fail is caught
    // in the script and its number, source and description are appended.
    Engine->Execute(R"(Option Explicit
                       Sub Event(result)
                           VALUE = "bare"
                           result = Host & " " & Host.Value()
                           Host("key") = "=1"
                           On Error Resume Next
                           Host.Fail
                           result = result & " " & Err.Number & Err.Source & Err.Description
                       End Sub)");
    // The argument refers to a shared variant, so what Event assigns to its parameter can be read
    // here after the call.
    TVariant result[] = {TVariant::ByRef(std::make_shared<TVariant>())};
    // The procedure is found although its name is written in another case than in the script.
    Engine->Call("event", result);
    EXPECT_EQ(result[0].ToString(), "bare bare 9999EConvertErrorNo good");
    EXPECT_EQ(Host->Value.ToString(), "key=1");

    // List takes no argument, so "other" goes on to the default member of the object that it
    // returns, and the host receives "other" and "=2".
    Engine->Execute(R"(Class Owner : Property Get List : Set List = Host : End Property : End Class
                       Set mine = New Owner
                       mine.List("other") = "=2")");
    EXPECT_EQ(Host->Value.ToString(), "other=2");

    // Closing drops the procedures and the named items. The engine still evaluates afterwards, and
    // Host is then just an undeclared, empty name.
    Engine->Close();
    EXPECT_FALSE(Engine->HasProcedure("Event"));
    EXPECT_TRUE(Engine->Evaluate("IsEmpty(Host)").ToBool());
}

TEST_F(VBScriptEngine, AsksThroughTheHostsDialogs)
{
    struct TDialogs : THostDialogs {
        TMessageAnswer MessageBox(const TMessageRequest& request) override
        {
            // The request carries the parts of the script's one sum separately; the default button
            // counts from 0, so vbDefaultButton2 arrives as 1.
            Asked << QString("%1:%2:%3:%4:%5")
                         .arg(request.Title, request.Text)
                         .arg(int(request.Buttons))
                         .arg(int(request.Icon))
                         .arg(request.DefaultButton);
            return TMessageAnswer::No;
        }
        std::optional<QString> InputBox(const TInputRequest& request) override
        {
            Asked << request.Title + ':' + request.Prompt + ':' + request.Value;
            // Answers are used up in order and there are three of them, so the test may open no
            // more than three input boxes.
            return Answers.takeFirst();
        }
        QStringList Asked;
        QList<std::optional<QString>> Answers{u"ann"_s, u""_s, std::nullopt};
    };
    const auto dialogs = std::make_shared<TDialogs>();
    SetHostDialogs(dialogs);
    EXPECT_EQ(Engine->Evaluate(R"(MsgBox("Go on?", vbYesNo + vbQuestion + vbDefaultButton2, "Build") = vbNo)").ToBool(),
              true);
    // An empty answer and a cancelled box must stay distinct: the first is an empty text, for
    // which IsEmpty is False, and the second, without a value, comes back as Empty.
    EXPECT_EQ(Engine
                  ->Evaluate(R"(InputBox("Name?", "Who", "anon") & "|" & IsEmpty(InputBox("Again?")) & "|" & )"
                             R"(IsEmpty(InputBox("Once more?")))")
                  .ToString(),
              "ann|False|True");
    // The dialogs are set for the whole process, so they are taken out again before the checks.
    SetHostDialogs(nullptr);
    EXPECT_THAT(dialogs->Asked,
                testing::ElementsAre("Build:Go on?:4:2:1", "Who:Name?:anon", "Orvanta:Again?:", "Orvanta:Once more?:"));
}

TEST_F(VBScriptEngine, NoScriptSwallowsAnInterruptionAndTheEngineWorksAfterwards)
{
    // Notify starts the second thread from inside the script, so the interruption cannot come
    // before the script is running. The loops have no end, and On Error Resume Next must not take
    // the interruption for an error to pass over.
    std::jthread interrupter;
    Host->Notified = [&] { interrupter = std::jthread([&] { Engine->Interrupt(); }); };
    EXPECT_THROW(Engine->Execute("On Error Resume Next : Notify : Do : Do : Loop : Loop"), EScriptInterrupted);
    // Waiting for the thread first makes sure that Interrupt has returned before the engine is
    // used again.
    interrupter.join();
    Engine->Close();
    EXPECT_EQ(Engine->Evaluate("1 + 1").ToInt32(), 2);
}

TEST_F(VBScriptEngine, ObjectsEndWithTheirScriptHoweverTheyAreLinked)
{
    int terminated = 0;
    Host->Notified = [&] { ++terminated; };
    // Letting go of the 30000 linked nodes ends them one through another, which must not exhaust
    // the stack. The node made afterwards links to itself and is also stored in the host, so
    // dropping names would not end it.
    Engine->Execute(R"(Class Node
                           Public Link
                           Sub Class_Terminate : Notify : End Sub
                       End Class
                       Set head = Nothing
                       For i = 1 To 30000 : Set n = New Node : Set n.Link = head : Set head = n : Next
                       Set head = Nothing : Set n = New Node : Set n.Link = n
                       Set Value = n)");
    EXPECT_EQ(terminated, 30000);
    // Closing ends the remaining node and runs its Class_Terminate, although the node itself and
    // the host still refer to it.
    Engine->Close();
    EXPECT_EQ(terminated, 30001);
    // The host's reference stays valid as an object, but using it raises an error now that its
    // script is gone.
    EXPECT_EQ(RaisedBy([&] { GetProperty(*Host->Value.ToDispatch(), "Link"); }), "The object's script is not running");
}

TEST_F(VBScriptEngine, MutatedSourceNeverCrashesIt)
{
    const QStringList words = Fixture("Statements.vbs").split(' ', Qt::SkipEmptyParts);
    // The fixed seed makes the same mutations come up each time, so a failing round can be
    // repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 400; ++round) {
        QStringList mutated = words;
        // Every round starts from the unchanged words and replaces one of them with another word
        // of the same script.
        mutated[random() % words.size()] = words[random() % words.size()];
        // A mutation may well loop for ever.
        std::jthread watchdog([&](std::stop_token finished) {
            // The condition is never true, so the wait ends after 200 milliseconds or when a stop
            // is requested. Interrupt follows in both cases, also when the script has already
            // ended.
            std::mutex lock;
            std::unique_lock held(lock);
            std::condition_variable_any().wait_for(held, finished, std::chrono::milliseconds(200),
                                                   [] { return false; });
            Engine->Interrupt();
        });
        // What the text raises does not matter here; the test is that the process survives it.
        RaisedBy([&] { Engine->Execute(mutated.join(' ')); });
        // Assigning an empty thread requests the stop and joins, so a late Interrupt cannot hit
        // the script of the next round.
        watchdog = {};
        Engine->Close();
    }
}

} // namespace Quillax::Test
