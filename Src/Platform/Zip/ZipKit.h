#pragma once

#include "Platform/Zip/Zip.h"

namespace Quillax {

/// An archive that the back end has opened, with the rules of `TZipReader`.
class IZipArchive {
public:
    virtual ~IZipArchive() = default;

    virtual QStringList Names() const = 0;
    virtual QByteArray Extract(qsizetype index) const = 0;
};

/// What the back end "Zip" offers: libzip, which a run loads when it first makes or reads an archive.
class IZipKit {
public:
    virtual ~IZipKit() = default;

    virtual QByteArray MakeZip(const std::vector<TZipEntry>& entries, const QString& password) const = 0;
    /// `archive` is not empty.
    virtual std::shared_ptr<const IZipArchive> Open(QByteArray archive, QString password,
                                                    qint64 maxEntrySize) const = 0;
};

/// Loads the back end on first use; raises `EBackendUnavailable` when it is missing.
const IZipKit& ZipKit();

} // namespace Quillax
