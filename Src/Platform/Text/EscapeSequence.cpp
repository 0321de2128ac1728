#include "Platform/Text/EscapeSequence.h"

namespace Quillax {

namespace {

constexpr char16_t Esc = 0x1B;
constexpr char16_t Bel = 0x07;
/// The C1 string terminator, which ends a string as ESC \ does.
constexpr char16_t StringTerminator = 0x9C;
constexpr char16_t FirstC1 = 0x80, LastC1 = 0x9F;

constexpr bool IsIntermediate(char16_t c)
{
    return c >= 0x20 && c <= 0x2F;
}

constexpr bool IsFinal(char16_t c)
{
    return c >= 0x30 && c <= 0x7E;
}

constexpr bool OpensString(char16_t c)
{
    return c == u']' || c == u'P' || c == u'X' || c == u'^' || c == u'_';
}

} // namespace

bool TEscapeSequenceReader::Takes(char16_t c)
{
    switch (FState) {
    case EState::None:
        break;
    case EState::Escape:
        FState = c == u'['           ? EState::Control
                 : OpensString(c)    ? EState::String
                 : IsIntermediate(c) ? EState::Intermediate
                                     : EState::None;
        if (FState != EState::None || IsFinal(c))
            return true;
        break;
    case EState::Intermediate:
        if (IsIntermediate(c))
            return true;
        FState = EState::None;
        if (IsFinal(c))
            return true;
        break;
    case EState::Control:
        // Parameters and intermediates, up to the final.
        if (c >= 0x20 && c <= 0x3F)
            return true;
        FState = EState::None;
        if (c >= 0x40 && c <= 0x7E)
            return true;
        break;
    case EState::String:
        if (c == u'\r' || c == u'\n') {
            FState = EState::None;
            return false;
        }
        if (c == Bel || c == StringTerminator)
            FState = EState::None;
        else if (c == Esc)
            FState = EState::StringEscape;
        return true;
    case EState::StringEscape:
        if (c == u'\\') {
            FState = EState::None;
            return true;
        }
        // An ESC that is not a terminator ends the string and begins a sequence of its own.
        FState = EState::Escape;
        return Takes(c);
    }
    // What ends a sequence unfinished is read as it stands, and ESC begins the next.
    return Begins(c);
}

bool TEscapeSequenceReader::Begins(char16_t c)
{
    if (c == Esc) {
        FState = EState::Escape;
        return true;
    }
    if (!FReadsC1Controls || c < FirstC1 || c > LastC1)
        return false;
    // A C1 control stands for ESC and the character 0x40 below it.
    FState = EState::Escape;
    return Takes(static_cast<char16_t>(c - 0x40));
}

} // namespace Quillax
