/*
 * Splits a burner text into address and product, compares it with a drive that was found, and
 * decides which addresses may be opened at all.
 */
#include "PlugIns/CDBurner2/Base/BurnerAddress.h"

#include "Platform/Files/FileStatus.h"

namespace Quillax {

namespace {
constexpr QStringView StdioPrefix = u"stdio:";
}

std::optional<TBurnerText> TBurnerText::Parse(const QString& burner)
{
    // -1 is no blank, 0 a blank in front. Only the first blank splits: "/dev/sr0 ACME DVD" gives
    // "/dev/sr0" and "ACME DVD".
    const qsizetype blank = burner.indexOf(u' ');
    if (blank <= 0)
        return {};
    return TBurnerText{burner.left(blank), burner.mid(blank + 1).trimmed()};
}

bool TBurnerText::Matches(const QString& address, const QString& productId) const
{
    return address == Address && productId.trimmed().compare(ProductId, Qt::CaseInsensitive) == 0;
}

bool IsAcceptedDriveAddress(const QString& address)
{
    if (address.startsWith(u"/dev/"))
        return true;
    if (!address.startsWith(StdioPrefix))
        return false;
    const TPath path = TPath::Literal(address.mid(StdioPrefix.size()));
    if (path.Text().isEmpty())
        return true;
    if (const auto status = FindStatus(path))
        return status->Kind == TFileKind::File;
    return DirectoryExists(path.Parent());
}

} // namespace Quillax
