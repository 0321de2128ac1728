#include "Platform/Files/ReadLimit.h"

#include "Platform/Base/Exception.h"
#include "Platform/System/Settings.h"

namespace Quillax {

qint64 WholeReadLimit()
{
    return Settings().MaxZipEntrySize;
}

void RefuseTooLargeToRead(const TPath& file, const QString& kind, std::optional<qint64> size, qint64 limit)
{
    const QString lead = kind.isEmpty() ? QStringLiteral("Too large to read: ") : "Invalid " + kind + " file: ";
    const QString measure =
        size ? " is " + QString::number(*size) + " bytes, larger than the " : QStringLiteral(" holds more than the ");
    throw Exception(lead + file.Shown() + measure + QString::number(limit) +
                    " bytes that the setting MaxZipEntrySize allows");
}

} // namespace Quillax
