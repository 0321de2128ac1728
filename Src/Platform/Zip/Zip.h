#pragma once

#include "Platform/Base/Exception.h"

#include <QStringList>

#include <memory>
#include <vector>

struct zip;

namespace Quillax {

QUILLAX_EXCEPTION(EZipError, Exception);

struct TZipEntry {
    QString Name;
    QByteArray Bytes;
};

/// The bytes of a zip archive, deflated at level 6. A password turns on the traditional zip encryption.
QByteArray MakeZip(const std::vector<TZipEntry>& entries, const QString& password = {});

/// Reads an archive that is held in memory. Damage and a wrong password raise `EZipError`.
class TZipReader {
public:
    /// The password is used only for entries that are encrypted.
    explicit TZipReader(QByteArray archive, QString password = {});

    /// In the archive's order.
    QStringList Names() const;
    QByteArray Extract(qsizetype index) const;

private:
    QByteArray FBytes;
    QString FPassword;
    std::shared_ptr<zip> FArchive;
};

} // namespace Quillax
