#include "Core/Scripting/VBScript/TokenReader.h"

namespace Quillax::VBScript {
namespace {

constexpr int MostNesting = 150;

bool IsReserved(QStringView word)
{
    static const TNameSet words = {
        "And",    "ByRef", "ByVal",  "Call", "Case",     "Class",   "Const",  "Dim",      "Do",     "Each",   "Else",
        "ElseIf", "Empty", "End",    "Eqv",  "Exit",     "False",   "For",    "Function", "Get",    "GoTo",   "If",
        "Imp",    "In",    "Is",     "Let",  "Loop",     "Me",      "Mod",    "New",      "Next",   "Not",    "Nothing",
        "Null",   "On",    "Option", "Or",   "Preserve", "Private", "Public", "ReDim",    "Resume", "Select", "Set",
        "Stop",   "Sub",   "Then",   "To",   "True",     "Until",   "Wend",   "While",    "With",   "Xor"};
    return words.contains(word);
}

} // namespace

bool TTokenReader::At(QStringView text, std::size_t ahead) const
{
    const TToken& token = Current(ahead);
    return token.Text.size() == text.size() && (token.Kind == TTokenKind::Word || token.Kind == TTokenKind::Symbol) &&
           SameText(token.Text, text);
}

bool TTokenReader::Accept(QStringView text)
{
    const bool found = At(text);
    if (found)
        Take();
    return found;
}

void TTokenReader::Expect(QStringView text, TError otherwise)
{
    if (!Accept(text))
        Fail(otherwise);
}

void TTokenReader::SkipSeparators()
{
    while (Current().Kind == TTokenKind::LineEnd || At(u":"))
        Take();
}

bool TTokenReader::AtName() const
{
    return Current().Kind == TTokenKind::BracketedName ||
           (Current().Kind == TTokenKind::Word && !IsReserved(Current().Text));
}

QString TTokenReader::TakeName()
{
    if (!AtName())
        Fail(TError::ExpectedIdentifier);
    return Take().Text.toString();
}

QString TTokenReader::TakeMemberName()
{
    return Current().Kind == TTokenKind::Word ? Take().Text.toString() : TakeName();
}

void TTokenReader::TNesting::Deepen()
{
    if (++FReader.FDepth > MostNesting)
        FReader.Fail(TError::TooComplex);
}

} // namespace Quillax::VBScript
