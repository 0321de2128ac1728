#include "Platform/Zip/Zip.h"

#include "Platform/Text/Encoding.h"

#include <zip.h>

namespace Quillax {

namespace {

constexpr int DeflateLevel = 6;
constexpr qsizetype BlockSize = 64 * 1024;
constexpr zip_uint32_t PlainFileMode = 0100644;

using TSource = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using TArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

[[noreturn]] void Raise(zip_error_t* error)
{
    throw EZipError("Zip error: " + QString::fromUtf8(zip_error_strerror(error)));
}

/// The bytes are not copied.
TSource SourceOf(const QByteArray& bytes)
{
    TSource source(zip_source_buffer_create(bytes.constData(), bytes.size(), 0, nullptr), zip_source_free);
    if (!source)
        throw std::bad_alloc();
    return source;
}

TArchive Open(zip_source_t* source, int flags)
{
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, decltype(&zip_error_fini)> release(&error, zip_error_fini);
    TArchive archive(zip_open_from_source(source, flags, &error), zip_discard);
    if (!archive)
        Raise(&error);
    // The archive has taken the caller's reference.
    zip_source_keep(source);
    return archive;
}

QByteArray PasswordBytes(const QString& password)
{
    return Encode(password, TEncoding::Windows1252);
}

void Add(zip_t* archive, const TZipEntry& entry, const QString& password)
{
    TSource source = SourceOf(entry.Bytes);
    const zip_int64_t index = zip_file_add(archive, entry.Name.toUtf8().constData(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        Raise(zip_get_error(archive));
    source.release();
    if (zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, DeflateLevel) != 0 ||
        zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, PlainFileMode << 16) != 0 ||
        (!password.isEmpty() &&
         zip_file_set_encryption(archive, index, ZIP_EM_TRAD_PKWARE, PasswordBytes(password).constData()) != 0))
        Raise(zip_get_error(archive));
}

/// Reads to the end, so it trusts no size that an archive states. `error` is asked once reading has failed.
template <class THandle, class TRead, class TError>
QByteArray ReadAll(THandle* handle, TRead read, TError error)
{
    QByteArray bytes;
    QByteArray block(BlockSize, Qt::Uninitialized);
    while (const zip_int64_t count = read(handle, block.data(), BlockSize)) {
        if (count < 0)
            Raise(error(handle));
        bytes.append(block.constData(), count);
    }
    return bytes;
}

} // namespace

QByteArray MakeZip(const std::vector<TZipEntry>& entries, const QString& password)
{
    const TSource target = SourceOf({});
    TArchive archive = Open(target.get(), ZIP_TRUNCATE);
    for (const TZipEntry& entry : entries)
        Add(archive.get(), entry, password);
    if (zip_close(archive.get()) != 0)
        Raise(zip_get_error(archive.get()));
    archive.release();

    if (zip_source_open(target.get()) != 0)
        Raise(zip_source_error(target.get()));
    return ReadAll(target.get(), zip_source_read, zip_source_error);
}

TZipReader::TZipReader(QByteArray archive, QString password)
    : FBytes(std::move(archive)), FPassword(std::move(password))
{
    if (FBytes.isEmpty())
        throw EZipError("Zip error: Not a zip archive");
    FArchive = Open(SourceOf(FBytes).get(), ZIP_RDONLY);
}

QStringList TZipReader::Names() const
{
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(FArchive.get(), 0); ++i)
        names.append(QString::fromUtf8(zip_get_name(FArchive.get(), i, 0)));
    return names;
}

QByteArray TZipReader::Extract(qsizetype index) const
{
    const QByteArray password = PasswordBytes(FPassword);
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index_encrypted(FArchive.get(), index, 0, password.isEmpty() ? nullptr : password.constData()),
        zip_fclose);
    if (!file)
        Raise(zip_get_error(FArchive.get()));
    return ReadAll(file.get(), zip_fread, zip_file_get_error);
}

} // namespace Quillax
