/*
 * Computes a file's CRC32 for the shared checksum action and turns a failure to read it into a
 * logged error.
 */
#include "PlugIns/FileAndMiscPackage/Checksums/FileCRCAction.h"

#include "Core/Utils/Files.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

void TJQFileCRCAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.crc32").Help(3290, "Plugins/FileCRC.html");
    DescribeChecksum(type, Kind);
    type.Property("UseDecimal", &Self::UseDecimal)
        .Caption("Use Decimal")
        .Help("CRCs can be presented as in hexadecimal or decimal - checking this option will use the decimal format, "
              "otherwise hexadecimal will be used");
}

QString TJQFileCRCAction::CalculateCRC(const TPath& file) const
{
    const QString hexadecimal = TFileInfo::GetFileCRC(file);
    // The "$" in front makes StrToInt64 read the text as hexadecimal. 64 bits are needed:
    // $CBF43926 is 3421780262, above the signed 32-bit limit of 2147483647.
    return UseDecimal ? IntToStr(StrToInt64(hexadecimal)) : hexadecimal;
}

std::optional<QString> TJQFileCRCAction::Calculate(const TPath& file, TWhichFile which)
{
    // An exception ends here as an empty result, which the base takes as failure; the heading
    // tells which of the two files it was.
    try {
        return CalculateCRC(file);
    } catch (const std::exception& error) {
        const char* heading =
            which == TWhichFile::First ? "Error getting crc32 : " : "Error getting crc32 for file 2 : ";
        LogError(heading + MessageOf(error));
        return {};
    }
}

} // namespace Quillax
