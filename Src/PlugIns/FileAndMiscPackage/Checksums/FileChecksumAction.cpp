/*
 * Runs the sequence common to the checksum actions: expand the file name, compute the checksum,
 * log and store it, then make the comparisons that are switched on. The algorithm comes from the
 * derived class through Calculate, and the wording and case rule from FKind. A missing checksum or
 * a failed comparison ends the run, so later steps are skipped.
 */
#include "PlugIns/FileAndMiscPackage/Checksums/FileChecksumAction.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/Format.h"

namespace Quillax {

QString TFileChecksumAction::GetFormattedDescription() const
{
    QString comparisons;
    if (FailIfDiffToFile)
        comparisons += " and compare to file: " + ExtractFileName(CompareToFile);
    if (FailIfDiffToValue)
        comparisons += Format(" and compare to %s: %s", FKind.Name, CompareToValue);
    // Folders are dropped once a comparison is shown: "in/a.bin" against "in/b.bin" reads "[a.bin
    // and compare to file: b.bin]".
    const QString file = comparisons.isEmpty() ? FileName : ExtractFileName(FileName);
    return Format("%s [%s%s]", GetActionName(), file, comparisons);
}

bool TFileChecksumAction::Execute()
{
    const TPath file = ExpandRequired("FileName", FileName).Value;
    const auto checksum = ChecksumOf(file, TWhichFile::First);
    if (!checksum)
        return false;
    LogInfo(Format("%s for %s is %s", FKind.Name, file.Shown(), *checksum));
    // Set before the comparisons, so the variable holds the checksum even when one of them fails.
    if (!JQVariable.isEmpty())
        SetVariable(JQVariable, *checksum);

    if (FailIfDiffToFile && !MatchesFile(*checksum))
        return false;
    if (FailIfDiffToValue && !MatchesValue(*checksum))
        return false;
    return Succeed("Success");
}

std::optional<QString> TFileChecksumAction::ChecksumOf(const TPath& file, TWhichFile which)
{
    if (FileExists(file))
        return Calculate(file, which);
    LogError("File not found: " + file.Shown());
    return {};
}

bool TFileChecksumAction::MatchesFile(const QString& checksum)
{
    const TPath file = ExpandRequired("Compare to File", CompareToFile).Value;
    const auto other = ChecksumOf(file, TWhichFile::Second);
    if (!other)
        return false;
    // An exact comparison suffices, since both texts come from the same Calculate.
    if (*other != checksum)
        return Fail(Format("%s don't match", FKind.ShortName), Format("File 2 %s: %s", FKind.ShortName, *other));
    return Succeed(Format("%s matches file: %s", FKind.ShortName, file.Shown()));
}

bool TFileChecksumAction::MatchesValue(const QString& checksum)
{
    const QString caption = Format("Compare to %s", FKind.ShortName);
    const QString expected = ExpandRequired(caption, CompareToValue).Value;
    // The given value is typed text, so the kind decides whether case counts: MD5 ignores it,
    // CRC32 does not.
    if (expected.compare(checksum, FKind.Case) != 0)
        return Fail(Format("%s don't match", FKind.ShortName), caption + ": " + expected);
    return Succeed(FKind.MatchText + CompareToValue);
}

} // namespace Quillax
