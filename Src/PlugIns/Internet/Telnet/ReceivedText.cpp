#include "PlugIns/Internet/Telnet/ReceivedText.h"

namespace Quillax {

QString FilterTelnetText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text)
        if ((c.unicode() >= 32 && c.unicode() <= 122) || c == u'\r' || c == u'\n')
            shown += c;
    return shown;
}

QString AsciiOf(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(static_cast<unsigned char>(bytes[i]) > 127 ? '?' : bytes[i]);
    return text;
}

QString TSecretStreamMask::Take(const QString& piece)
{
    FPending += piece;
    if (FSecret.isEmpty())
        return Flush();
    FPending.replace(FSecret, FMask);
    qsizetype held = std::min(FSecret.size() - 1, FPending.size());
    while (held > 0 && !FSecret.startsWith(QStringView(FPending).right(held)))
        --held;
    QString shown = FPending.left(FPending.size() - held);
    FPending.remove(0, shown.size());
    return shown;
}

} // namespace Quillax
