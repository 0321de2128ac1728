#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace Quillax {

/// Reads a text one UTF-16 unit at a time, with a stack of places to go back to. Offsets count from 1, and every read
/// outside the text gives the character 0.
class TTextReader {
public:
    explicit TTextReader(const QString& text) { SetContent(text); }
    TTextReader(const QString& text, int line, int offset);
    /// Decodes the bytes of a file or stream by their byte-order mark, and as "ANSI" text without one.
    static TTextReader FromBytes(const QByteArray& bytes);

    const QString& GetContent() const { return FString; }
    void SetContent(const QString& text);
    const char16_t* GetOrigin() const { return reinterpret_cast<const char16_t*>(FString.constData()); }
    int GetLength() const { return int(FString.size()); }
    /// Empty when `index` lies outside the text.
    QString SubString(int index, int count) const;

    /// The offset of the next character to read; -1 in an empty text.
    int GetOffset() const { return FPosition; }
    void SetOffset(int offset) { FPosition = offset; }
    /// Counts the CRs read so far, from 1.
    int GetLine() const { return FLine; }
    void SetLine(int line) { FLine = line; }
    bool GetIsAtEnd() const { return GetLength() < FPosition; }
    bool GetIsAtStart() const { return FPosition < 2; }

    char16_t Current() const { return At(FPosition); }
    /// The character that the last of `count` reads would give.
    char16_t Peek(int count = 1) const { return count > 0 && IsInside(FPosition) ? At(FPosition + count - 1) : 0; }
    /// The character that stands `count` places before the one read last.
    char16_t PeekReverse(int count = 1) const { return At(FPosition - count - 1); }

    char16_t Read()
    {
        if (!IsInside(FPosition))
            return 0;
        const char16_t character = At(FPosition++);
        FLine += character == u'\r';
        return character;
    }
    /// Reads on while the next character passes the test, which must refuse line ends.
    template <class TTest>
    void ReadWhile(TTest test)
    {
        while (IsInside(FPosition) && test(At(FPosition)))
            ++FPosition;
    }
    /// Gives the current character and steps back.
    char16_t ReadReverse();
    /// Reads up to and including the character; false when the text ends first.
    bool ReadTo(char16_t character);

    void Push() { FStack.push_back({FPosition, FLine}); }
    /// Goes back to the place pushed last; false when there is none.
    bool Pop();
    bool PopAll();
    /// Forgets the place pushed last.
    void Drop();
    bool GetHasStackEntries() const { return !FStack.empty(); }

private:
    struct TStackData {
        int Position;
        int Line;
    };

    bool IsInside(int offset) const { return offset >= 1 && offset <= GetLength(); }
    char16_t At(int offset) const { return IsInside(offset) ? GetOrigin()[offset - 1] : 0; }

    QString FString;
    std::vector<TStackData> FStack;
    int FPosition = -1;
    int FLine = 1;
};

using ITextReader = TTextReader;

} // namespace Quillax
