#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace Quillax {

/// Reads text in a numbered code page that `TEncoding` lacks, such as 850 or 932. For one thread at a time.
class TCodePage {
public:
    /// Raises `EConvertError` for a number that this machine has no table for.
    explicit TCodePage(int number);

    /// A byte that means nothing in the code page becomes U+FFFD.
    QString Decode(QByteArrayView bytes);

private:
    std::shared_ptr<void> FConverter;
};

} // namespace Quillax
