#pragma once

#include <QString>

#include <optional>

namespace Quillax {

class TPath;
class TStream;

/// A text and a place in it. It is cheap to copy, so a copy can read ahead.
class TInputReader {
public:
    explicit TInputReader(QString text) : FText(std::move(text)) {}
    /// UTF-8, unless a byte-order mark says otherwise.
    static TInputReader FromStream(TStream& stream);
    static TInputReader FromBytes(const QByteArray& bytes);
    static TInputReader FromFile(const TPath& fileName);

    /// These three count from 1, and are -1 for an empty text.
    int Position() const { return FText.isEmpty() ? -1 : int(FOffset) + 1; }
    int Line() const { return FText.isEmpty() ? -1 : FLine; }
    int Column() const { return FText.isEmpty() ? -1 : int(FOffset - FLineStart) + 1; }

    bool IsEOF() const { return FOffset >= FText.size(); }
    /// Outside the text every character is 0.
    QChar Peek(qsizetype offset = 1) const
    {
        return size_t(FOffset + offset) < size_t(FText.size()) ? FText[FOffset + offset] : QChar();
    }
    QChar Current() const { return Peek(0); }
    QChar Previous() const { return Peek(-1); }
    QStringView Rest() const { return QStringView(FText).mid(FOffset); }

    /// Gives the current character and moves on.
    QChar Read()
    {
        if (IsEOF())
            return {};
        const QChar c = FText.at(FOffset++);
        if (c == u'\n' || (c == u'\r' && Current() != u'\n')) {
            ++FLine;
            FLineStart = FOffset;
        }
        return c;
    }
    QStringView Skip(qsizetype count);
    /// Moves past the text if it comes next.
    bool Accept(QStringView text)
    {
        // Most calls end at the first character.
        return !text.isEmpty() && Current() == text.front() && AcceptRest(text);
    }
    /// CR LF is one.
    bool AcceptLineBreak()
    {
        const QChar c = Current();
        return (c == u'\r' || c == u'\n') && (Accept(u"\r\n") || Accept(u"\n") || Accept(u"\r"));
    }

    template <class TPredicate>
    QStringView ReadWhile(TPredicate predicate)
    {
        const qsizetype start = FOffset;
        while (!IsEOF() && predicate(Current()))
            Read();
        return QStringView(FText).mid(start, FOffset - start);
    }
    QStringView ReadUntil(QStringView stops);
    QStringView ReadRestOfLine() { return ReadUntil(u"\r\n"); }

    /// One place can be saved. Over a text a second replaces the first; over a stream or file it raises.
    void SavePosition();
    /// Returns to the saved place and forgets it. Raises when there is none.
    void RestorePosition();
    void ClearSavedPosition() { FSaved.reset(); }

private:
    bool AcceptRest(QStringView text);

    struct TSavedPosition {
        qsizetype Offset;
        qsizetype LineStart;
        int Line;
    };

    QString FText;
    qsizetype FOffset = 0;
    qsizetype FLineStart = 0;
    int FLine = 1;
    std::optional<TSavedPosition> FSaved;
    bool FIsOverStream = false;
};

using IInputReader = TInputReader;

} // namespace Quillax
