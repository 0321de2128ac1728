#include "Platform/Files/ReadLimit.h"

#include "Platform/Base/Exception.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Path.h"
#include "Platform/System/Settings.h"

namespace Quillax {

void RefuseTooLargeToRead(const QString& fileName, const QString& kind)
{
    const qint64 limit = Settings().MaxZipEntrySize;
    if (const auto status = FindStatus(fileName); status && status->Size > limit)
        throw Exception("Invalid " + kind + " file: " + TPath(fileName).Shown() + " is " +
                        QString::number(status->Size) + " bytes, larger than the " + QString::number(limit) +
                        " bytes that the setting MaxZipEntrySize allows");
}

} // namespace Quillax
