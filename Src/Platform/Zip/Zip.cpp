/*
 * Passes the making and reading of zip archives on to the back end, which is loaded at the first
 * call that needs it and then shared.
 */
#include "Platform/Zip/Zip.h"

#include "Platform/System/Backend.h"
#include "Platform/System/Settings.h"
#include "Platform/Zip/ZipKit.h"

namespace Quillax {

const IZipKit& ZipKit()
{
    // A failed load is tried again at the next call.
    static const IZipKit& kit = LoadBackend<IZipKit>("Zip");
    return kit;
}

QByteArray MakeZip(const std::vector<TZipEntry>& entries, const QString& password)
{
    return ZipKit().MakeZip(entries, password);
}

TZipReader::TZipReader(QByteArray archive, QString password, std::optional<qint64> maxEntrySize)
{
    // The back end's Open requires bytes, so an empty array is refused here.
    if (archive.isEmpty())
        throw EZipError("The zip container is damaged (Not a zip archive)");
    // The setting is read now, so a later change does not affect this reader.
    FArchive =
        ZipKit().Open(std::move(archive), std::move(password), maxEntrySize.value_or(Settings().MaxZipEntrySize));
}

QStringList TZipReader::Names() const
{
    return FArchive->Names();
}

QByteArray TZipReader::Extract(qsizetype index) const
{
    return FArchive->Extract(index);
}

} // namespace Quillax
