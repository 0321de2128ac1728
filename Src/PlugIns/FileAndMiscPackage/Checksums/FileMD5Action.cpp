/*
 * Supplies MD5 to the shared checksum run and turns other exceptions than EFailAction into an
 * ordinary failure.
 */
#include "PlugIns/FileAndMiscPackage/Checksums/FileMD5Action.h"

#include "PlugIns/FileAndMiscPackage/Checksums/HashAlgMD5.h"

namespace Quillax {

void TJQFileMD5Action::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.md5").Help(3300, "Plugins/FileMD5.html");
    DescribeChecksum(type, Kind);
}

bool TJQFileMD5Action::Execute()
{
    try {
        return TFileChecksumAction::Execute();
    } catch (const EFailAction&) {
        // Already stands for a failed action, so it passes on without the MD5 heading.
        throw;
    } catch (const std::exception& error) {
        return Fail("Couldn't compute MD5:", MessageOf(error));
    }
}

// The second parameter is unused: the error names the file itself, whichever of the two it is.
std::optional<QString> TJQFileMD5Action::Calculate(const TPath& file, TWhichFile)
{
    if (const auto digest = THashAlgMD5::HashFile(file))
        return THashAlgMD5::HashToDisplay(*digest);
    LogError(THashAlgMD5::FailureText(file));
    return {};
}

} // namespace Quillax
