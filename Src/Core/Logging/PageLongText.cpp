// A message of many megabytes would otherwise be held several times over while its row is made: as the row's
// document, the style sheet's input and output trees, and the piece cut from the output. Set aside, it goes through
// the style sheet a part at a time, each part in a message of its own between two marks, so that it is shown exactly
// as the style sheet shows text.

#include "Core/Logging/PageLongText.h"

#include "Core/Logging/LogXmlText.h"
#include "Platform/Files/OSError.h"

#include <QDir>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

namespace Quillax::PagePieces {

namespace {

/// Characters in a part, and so in each document of a long text.
constexpr qint64 PartLength = 262144;

int OpenUnnamed(const QString& folder)
{
    for (const QString& place : {folder, QDir::tempPath()}) {
        const int file = ::open(QFile::encodeName(place).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (file >= 0)
            return file;
    }
    RaiseFileError("Cannot create a temporary file in", folder, errno);
}

QString RandomToken()
{
    QString token = "qx";
    for (int index = 0; index < 20; ++index)
        token += QChar(u'a' + QRandomGenerator::global()->bounded(26));
    return token;
}

} // namespace

TLongTexts::TLongTexts(const QString& folder, TRender render)
    : FFile(OpenUnnamed(folder)), FRender(std::move(render)), FToken(RandomToken())
{}

TLongTexts::~TLongTexts()
{
    ::close(FFile);
}

QString TLongTexts::Begin()
{
    FTexts.push_back({FEnd, 0});
    return FToken + QString::number(FTexts.size() - 1) + 'm';
}

void TLongTexts::Add(const QString& text)
{
    const auto* bytes = reinterpret_cast<const char*>(text.constData());
    const qint64 length = text.size() * qint64(sizeof(QChar));
    for (qint64 done = 0; done < length;) {
        const ssize_t written = ::pwrite(FFile, bytes + done, length - done, FEnd + done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw EWriteError(errno, "Cannot set aside the text of a long message: " + SysErrorMessage(errno));
        }
        done += written;
    }
    FEnd += length;
    FTexts.back().Length += length;
}

void TLongTexts::Write(const QByteArray& piece, const TOutput& output)
{
    const QByteArray token = FToken.toLatin1();
    qsizetype from = 0;
    for (qsizetype at; (at = piece.indexOf(token, from)) >= 0;) {
        qsizetype end = at + token.size();
        while (end < piece.size() && std::isdigit(static_cast<unsigned char>(piece[end])))
            ++end;
        bool isNumber = false;
        const qsizetype index = piece.mid(at + token.size(), end - at - token.size()).toLongLong(&isNumber);
        if (!isNumber || end >= piece.size() || piece[end] != 'm' || index >= qsizetype(FTexts.size()))
            throw Exception("The style sheet changed the mark of a long message");
        output(piece.mid(from, at - from));
        WriteText(FTexts[index], output);
        from = end + 1;
    }
    output(from == 0 ? piece : piece.mid(from));
}

bool TLongTexts::HasMark(const QByteArray& piece) const
{
    return piece.contains(FToken.toLatin1());
}

void TLongTexts::Clear()
{
    if (FTexts.empty())
        return;
    FTexts.clear();
    FEnd = 0;
    if (::ftruncate(FFile, 0) != 0)
        throw EWriteError(errno, "Cannot empty the file of long messages: " + SysErrorMessage(errno));
}

void TLongTexts::WriteText(const TSpan& span, const TOutput& output)
{
    QString part;
    for (qint64 done = 0; done < span.Length;) {
        part.resize(std::min(PartLength, (span.Length - done) / qint64(sizeof(QChar))));
        const qint64 wanted = part.size() * qint64(sizeof(QChar));
        const ssize_t read = ::pread(FFile, part.data(), wanted, span.Offset + done);
        if (read < 0 && errno == EINTR)
            continue;
        if (read != wanted)
            throw EReadError(read < 0 ? errno : EIO, "Cannot read the text of a long message again: " +
                                                         SysErrorMessage(read < 0 ? errno : EIO));
        // A pair of surrogates stays in one part.
        if (done + wanted < span.Length && part.back().isHighSurrogate())
            part.chop(1);
        done += part.size() * qint64(sizeof(QChar));
        output(Shown(part));
    }
}

QByteArray TLongTexts::Shown(const QString& part) const
{
    const QString start = FToken + 's', end = FToken + 'e';
    const QByteArray page = FRender("<slice><message>" + TextPiece(start + part + end) + "</message></slice>");
    const qsizetype from = page.indexOf(start.toLatin1()), to = page.lastIndexOf(end.toLatin1());
    if (from < 0 || to < from)
        throw Exception("The style sheet left out the text of a long message");
    return page.mid(from + start.size(), to - from - start.size());
}

} // namespace Quillax::PagePieces
