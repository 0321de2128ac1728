#pragma once

#include <QByteArrayView>
#include <QString>

namespace Quillax {

/// What the log may show of the server's text: codes 32 to 122, CR and LF.
QString FilterTelnetText(const QString& text);

/// Bytes as ASCII, each byte above 127 as "?".
QString AsciiOf(QByteArrayView bytes);

/// Masks a secret in text that comes in pieces. What could be the start of the secret is held back until the next
/// piece shows whether it is, so that a secret split over two pieces is masked too.
class TSecretStreamMask {
public:
    TSecretStreamMask(QString secret, QString mask) : FSecret(std::move(secret)), FMask(std::move(mask)) {}

    /// The part of the text so far that is safe to show.
    QString Take(const QString& piece);
    /// What is held back, at the end of the text.
    QString Flush() { return std::exchange(FPending, QString()); }

private:
    QString FSecret;
    QString FMask;
    QString FPending;
};

} // namespace Quillax
