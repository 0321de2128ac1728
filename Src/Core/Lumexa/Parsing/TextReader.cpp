/*
 * Moves a 1-based position through a text, and saves position and line together so that going back
 * restores both.
 */
#include "Core/Lumexa/Parsing/TextReader.h"

#include "Platform/Text/Encoding.h"

namespace Quillax {

TTextReader::TTextReader(const QString& text, int line, int offset) : FString(text), FPosition(offset), FLine(line) {}

TTextReader TTextReader::FromBytes(const QByteArray& bytes)
{
    return TTextReader(DecodeDetected(bytes));
}

void TTextReader::SetContent(const QString& text)
{
    FString = text;
    FPosition = text.isEmpty() ? -1 : 1;
    FLine = 1;
}

QString TTextReader::SubString(int index, int count) const
{
    // A count that runs past the end is cut there: index 3 and count 9 in "abcd" give "cd".
    return IsInside(index) && count > 0 ? FString.mid(index - 1, count) : QString();
}

char16_t TTextReader::ReadReverse()
{
    if (FString.isEmpty() || FPosition <= 0)
        return 0;
    // The character is taken before the step, so offset 1 gives the first character and leaves 0,
    // where the next call stops.
    const char16_t character = At(FPosition--);
    FLine -= character == u'\n';
    return character;
}

bool TTextReader::ReadTo(char16_t character)
{
    char16_t read = Read();
    while (read != character && read != 0)
        read = Read();
    return read == character;
}

bool TTextReader::Pop()
{
    if (FStack.empty())
        return false;
    FPosition = FStack.back().Position;
    FLine = FStack.back().Line;
    FStack.pop_back();
    return true;
}

bool TTextReader::PopAll()
{
    // Only the oldest place is kept, so the `Pop` below returns to the first `Push`.
    if (FStack.size() > 1)
        FStack.resize(1);
    return Pop();
}

void TTextReader::Drop()
{
    if (!FStack.empty())
        FStack.pop_back();
}

} // namespace Quillax
