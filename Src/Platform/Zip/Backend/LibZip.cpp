/*
 * Makes and reads zip archives in memory through libzip, behind the interfaces IZipKit and
 * IZipArchive. Making adds the entries to an archive over a memory source, closes it, which writes
 * the result there, and reads that source back. Reading opens an archive over bytes that it owns
 * and inflates one entry per call, within a limit set before the entry is opened. libzip borrows
 * the bytes handed to it, so they must outlive the sources made from them. Its failures are raised
 * as EZipError.
 */
#include "Platform/System/Backend.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Zip/ZipKit.h"

#include <zip.h>

#include <algorithm>
#include <limits>

namespace Quillax {

namespace {

constexpr int DeflateLevel = 6;
constexpr qsizetype BlockSize = 64 * 1024;
constexpr zip_uint32_t PlainFileMode = 0100644;

using TSource = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using TArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

/// An entry may inflate to at most this many times its stored size: real data rarely passes 100.
constexpr zip_uint64_t MaxInflationRatio = 1000;

// The codes listed are about the password, memory or an unsupported encryption, and say nothing
// against the archive itself. Every other code met while reading counts as damage.
bool IsDamage(int code)
{
    switch (code) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_MEMORY:
    case ZIP_ER_ENCRNOTSUPP:
        return false;
    default:
        return true;
    }
}

using TRaise = void (*)(zip_error_t*);

[[noreturn]] void Raise(zip_error_t* error)
{
    throw EZipError("Zip error: " + QString::fromUtf8(zip_error_strerror(error)));
}

/// libzip's texts speak of the low level ("No such file" for a damaged header), so damage is named as such.
[[noreturn]] void RaiseReading(zip_error_t* error)
{
    if (IsDamage(zip_error_code_zip(error)))
        throw EZipError("The zip container is damaged (" + QString::fromUtf8(zip_error_strerror(error)) + ")");
    Raise(error);
}

/// The bytes are not copied.
TSource SourceOf(const QByteArray& bytes)
{
    // The 0 tells libzip not to free the bytes, which stay with the caller.
    TSource source(zip_source_buffer_create(bytes.constData(), bytes.size(), 0, nullptr), zip_source_free);
    if (!source)
        throw std::bad_alloc();
    return source;
}

// On success the archive owns one reference to the source and the caller still owns another: the
// count goes from 1 to 2 by the call of zip_source_keep, and each side releases its own. On
// failure the source stays with the caller alone. The function passed as raise must throw, or a
// null archive would be used.
TArchive OpenArchive(zip_source_t* source, int flags, TRaise raise)
{
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, decltype(&zip_error_fini)> release(&error, zip_error_fini);
    TArchive archive(zip_open_from_source(source, flags, &error), zip_discard);
    if (!archive)
        raise(&error);
    // The archive has taken the caller's reference.
    zip_source_keep(source);
    return archive;
}

// Making and reading must convert the password alike, or an archive made here could not be opened
// here.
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
    // zip_file_add takes the source over only when it succeeds, so it is released after the check.
    // The entry's bytes are not read until zip_close, and must live until then.
    source.release();
    // The Unix file mode belongs in the upper 16 bits of the external attributes, hence the shift.
    if (zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, DeflateLevel) != 0 ||
        zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, PlainFileMode << 16) != 0 ||
        (!password.isEmpty() &&
         zip_file_set_encryption(archive, index, ZIP_EM_TRAD_PKWARE, PasswordBytes(password).constData()) != 0))
        Raise(zip_get_error(archive));
}

/// Reads to the end, so it trusts no size that an archive states. `error` is asked once reading has failed;
/// `tooLarge` is called before more than `limit` bytes are kept.
template <class THandle, class TRead, class TError, class TTooLarge>
QByteArray ReadAll(THandle* handle, TRead read, TError error, TRaise raise, zip_uint64_t limit, TTooLarge tooLarge)
{
    QByteArray bytes;
    QByteArray block(BlockSize, Qt::Uninitialized);
    // The read function gives 0 at the end and a negative number on failure. The limit is checked
    // before appending: with a limit of 100000, a first block of 65536 is kept, and a second one,
    // making 131072, is refused.
    while (const zip_int64_t count = read(handle, block.data(), BlockSize)) {
        if (count < 0)
            raise(error(handle));
        if (zip_uint64_t(bytes.size()) + zip_uint64_t(count) > limit)
            tooLarge();
        bytes.append(block.constData(), count);
    }
    return bytes;
}

// For output made here: the limit is the largest number there is, so the empty function is never
// called.
template <class THandle, class TRead, class TError>
QByteArray ReadAll(THandle* handle, TRead read, TError error)
{
    return ReadAll(handle, read, error, Raise, std::numeric_limits<zip_uint64_t>::max(), [] {});
}

/// The archive over its bytes, which it keeps.
class TLibZipArchive final : public IZipArchive {
public:
    // The source is made from the member FBytes, as the parameter has been moved from by then.
    TLibZipArchive(QByteArray archive, QString password, qint64 maxEntrySize)
        : FBytes(std::move(archive)), FPassword(std::move(password)), FMaxEntrySize(maxEntrySize),
          FArchive(OpenArchive(SourceOf(FBytes).get(), ZIP_RDONLY, RaiseReading))
    {}

    // The position of a name in this list is the index that Extract takes.
    QStringList Names() const override
    {
        QStringList names;
        for (zip_int64_t i = 0; i < zip_get_num_entries(FArchive.get(), 0); ++i)
            names.append(QString::fromUtf8(zip_get_name(FArchive.get(), i, 0)));
        return names;
    }

    // An empty password is passed as null, so an encrypted entry then fails for want of a password
    // and is not reported as damaged.
    QByteArray Extract(qsizetype index) const override
    {
        const zip_uint64_t limit = InflationLimit(index);
        const QByteArray password = PasswordBytes(FPassword);
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
            zip_fopen_index_encrypted(FArchive.get(), index, 0, password.isEmpty() ? nullptr : password.constData()),
            zip_fclose);
        if (!file)
            RaiseReading(zip_get_error(FArchive.get()));
        return ReadAll(file.get(), zip_fread, zip_file_get_error, RaiseReading, limit, [&] { RefuseLarge(index, {}); });
    }

private:
    // The smaller of the two bounds holds. An entry stored in 2000 bytes may inflate to 2000000,
    // or to FMaxEntrySize if that is less; one stored in 0 bytes counts as 1 and may reach 1000. A
    // stated size beyond the limit is refused at once, while a missing or understated one is
    // caught during reading.
    zip_uint64_t InflationLimit(qsizetype index) const
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(FArchive.get(), index, 0, &stat) != 0)
            RaiseReading(zip_get_error(FArchive.get()));
        const zip_uint64_t stored = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
        const zip_uint64_t byRatio = std::max<zip_uint64_t>(stored, 1) * MaxInflationRatio;
        const zip_uint64_t limit = std::min(zip_uint64_t(FMaxEntrySize), byRatio);
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit)
            RefuseLarge(index, stat.size);
        return limit;
    }

    [[noreturn]] void RefuseLarge(qsizetype index, std::optional<zip_uint64_t> stated) const
    {
        const QString name = QString::fromUtf8(zip_get_name(FArchive.get(), index, 0));
        const QString size = stated ? QString(" to %1 bytes").arg(*stated) : QString();
        throw EZipError(QString("The zip entry \"%1\" inflates%2, beyond %3 bytes or %4 times its stored size")
                            .arg(name, size)
                            .arg(FMaxEntrySize)
                            .arg(MaxInflationRatio));
    }

    // The order of these members matters: FBytes is set up before FArchive and destroyed after it,
    // because libzip reads from it without a copy.
    const QByteArray FBytes;
    const QString FPassword;
    const qint64 FMaxEntrySize;
    const TArchive FArchive;
};

class TLibZipKit final : public IZipKit {
public:
    QByteArray MakeZip(const std::vector<TZipEntry>& entries, const QString& password) const override
    {
        const TSource target = SourceOf({});
        TArchive archive = OpenArchive(target.get(), ZIP_TRUNCATE, Raise);
        for (const TZipEntry& entry : entries)
            Add(archive.get(), entry, password);
        if (zip_close(archive.get()) != 0)
            Raise(zip_get_error(archive.get()));
        // A successful zip_close has already freed the archive, so it must not be discarded as
        // well; after a failure the archive is still there and is discarded. The target survives
        // both through its own reference.
        archive.release();

        if (zip_source_open(target.get()) != 0)
            Raise(zip_source_error(target.get()));
        return ReadAll(target.get(), zip_source_read, zip_source_error);
    }

    // The password is not tried here; a wrong one shows only when an encrypted entry is extracted.
    std::shared_ptr<const IZipArchive> Open(QByteArray archive, QString password, qint64 maxEntrySize) const override
    {
        return std::make_shared<TLibZipArchive>(std::move(archive), std::move(password), maxEntrySize);
    }
};

} // namespace

QUILLAX_EXPORT_COMPANION(IZipKit, TLibZipKit);

} // namespace Quillax
