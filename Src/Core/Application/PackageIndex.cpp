#include "Core/Application/PackageIndex.h"

#include "Platform/Base/Exception.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/Stream.h"

namespace Quillax {
namespace {

QString IndexFileOf(const QString& packageFile)
{
    return packageFile + ".names";
}

/// Empty when the package cannot be reached.
QString IdentityOf(const QString& packageFile)
{
    const auto status = FindStatus(packageFile);
    if (!status)
        return {};
    const auto modified = std::chrono::duration_cast<std::chrono::nanoseconds>(status->Modified.time_since_epoch());
    return QString::number(status->Size) + u' ' + QString::number(modified.count());
}

} // namespace

std::optional<TPackageIndex> TPackageIndex::Read(const QString& packageFile)
{
    const QString identity = IdentityOf(packageFile);
    if (identity.isEmpty() || !FileExists(IndexFileOf(packageFile)))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(ReadAllBytes(IndexFileOf(packageFile), "package index")).split(u'\n');
    if (lines.first() != identity)
        return std::nullopt;
    TPackageIndex index;
    for (qsizetype line = 1; line < lines.size(); ++line)
        index.FLines.insert(lines[line]);
    return index;
}

void TPackageIndex::Write(const QString& packageFile, const QStringList& lines)
{
    const QString identity = IdentityOf(packageFile);
    if (identity.isEmpty())
        throw Exception(packageFile + ": There is no such package");
    WriteAllBytes(IndexFileOf(packageFile), (QStringList(identity) + lines).join(u'\n').toUtf8());
}

} // namespace Quillax
