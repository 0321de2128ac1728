#pragma once

#include "Platform/Base/Exception.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Quillax {

QUILLAX_EXCEPTION(EZipError, Exception);

class IZipArchive;

struct TZipEntry {
    QString Name;
    QByteArray Bytes;
};

/// The bytes of a zip archive, deflated at level 6. A password turns on the traditional zip encryption.
QByteArray MakeZip(const std::vector<TZipEntry>& entries, const QString& password = {});

/// Reads an archive that is held in memory. Damage, a wrong password and an entry that would inflate beyond
/// `maxEntrySize` bytes (by default the setting `MaxZipEntrySize`) or a thousand times its stored size raise
/// `EZipError`, before memory is spent on it.
class TZipReader {
public:
    /// The password is used only for entries that are encrypted.
    explicit TZipReader(QByteArray archive, QString password = {}, std::optional<qint64> maxEntrySize = {});

    /// In the archive's order.
    QStringList Names() const;
    QByteArray Extract(qsizetype index) const;

private:
    std::shared_ptr<const IZipArchive> FArchive;
};

} // namespace Quillax
