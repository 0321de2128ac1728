/*
 * Compares two files by date, size and MD5, whichever are switched on, and turns the finding into
 * an outcome. Execute gathers a single "differ" answer from the comparisons, and Conclude combines
 * it with Inverted. The result then either decides success or failure, or is kept in FRunChildren.
 * GetNextActionSource reads that flag, so its answer is meaningful only after Execute.
 */
#include "PlugIns/FileAndMiscPackage/Checksums/FileCompareAction.h"

#include "Platform/Files/PathText.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Checksums/HashAlgMD5.h"

namespace Quillax {

void TJQFileCompareAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.compare")
        .ActionName("File Compare")
        .Help(6090, "Plugins/FileCompare.html")
        .Group("File Compare");
    type.Property("FileA", &Self::FileA).Caption("File A").Help("The path/name to File A");
    type.Property("FileB", &Self::FileB).Caption("File B").Help("The path/name to File B");
    type.Property("CompareDate", &Self::CompareDate)
        .Caption("Compare File Dates")
        .Help("The files will be compared by last modified date/time");
    type.Property("CompareSize", &Self::CompareSize)
        .Caption("Compare File Sizes")
        .Help("The files will be compared by file size");
    type.Property("CompareMD5", &Self::CompareMD5)
        .Caption("Compare MD5 Hashes")
        .Help("MD5 Hashes will be calculated for both files and then compared");
    type.Property("Fail", &Self::DecidesFailure)
        .Caption("Fail Action")
        .Help("If this is set, then the action will fail depending on if the files are the same or not.  If this is "
              "not set, then child actions will be run depending on if the files are the same or not.");
    type.Property("Inverted", &Self::Inverted)
        .Caption("Inverted Behaviour")
        .Help("This determines what action is taken if the files are the same or not");
}

QString TJQFileCompareAction::GetFormattedDescription() const
{
    constexpr int LongestWithFolders = 100;
    QString description = Format("%s [%s and %s]", GetActionName(), FileA, FileB);
    // The length is measured again for each file, so B keeps its folder if removing A's was
    // enough: 130 characters less a folder of 40 leaves 90. A folder that both share goes from
    // both at once, since remove takes out every occurrence.
    for (const QString& file : {FileA, FileB})
        if (description.size() > LongestWithFolders)
            description.remove(ExtractFilePath(file));
    return description;
}

bool TJQFileCompareAction::Validate(TJQActionValidationError& errors)
{
    return errors.Check(!FileA.isEmpty() && !FileB.isEmpty(), "File Name", "Missing file name.");
}

void TJQFileCompareAction::GetNextActionSource(TJQNextActionSourceState, TJQNextAction& next)
{
    // Delegating to the parent passes over the children. In other cases next keeps the value it
    // came with.
    if (!DecidesFailure && !FRunChildren)
        next = TJQNextAction::naDelegateToParent;
}

bool TJQFileCompareAction::Execute()
{
    // Cleared before anything can fail, so that an early exit does not leave the answer of a
    // previous run.
    FRunChildren = false;
    const TPath a = ExpandRequired("First File", FileA).Value;
    const TPath b = ExpandRequired("Second File", FileB).Value;
    for (const TPath& file : {a, b})
        if (!FileExists(file))
            return Fail("File doesn't Exist : " + file.Shown());
    LogInfo("Comparing file " + a.Shown());
    LogInfo("with file " + b.Shown());
    // With nothing selected, differ would stay false and the files would pass as equal.
    if (!CompareDate && !CompareSize && !CompareMD5)
        return Fail("Nothing to compare files by! Choose one or more of date, size or checksum.");

    // Size is checked even when the dates differ, so the log shows both findings. MD5 comes last
    // and is skipped once a difference is known, which saves reading the files in full.
    bool differ = CompareDate && DatesDiffer(StatusOf(a).Modified, StatusOf(b).Modified);
    if (CompareSize && SizesDiffer(StatusOf(a).Size, StatusOf(b).Size))
        differ = true;
    return Conclude(differ || (CompareMD5 && DigestsDiffer(a, b)));
}

bool TJQFileCompareAction::DatesDiffer(TFileTime a, TFileTime b)
{
    const QString dateA = DateToStr(FileTimeToDateTime(a));
    // Less than a millisecond counts as equal: 0.4 ms apart is the same date, 1 ms is not.
    const bool differ = std::chrono::abs(a - b) >= std::chrono::milliseconds(1);
    if (differ)
        LogError(Format("Files have different dates (%s vs %s)", dateA, DateToStr(FileTimeToDateTime(b))));
    else
        LogInfo(Format("Files have the same date (%s)", dateA));
    return differ;
}

bool TJQFileCompareAction::SizesDiffer(std::int64_t a, std::int64_t b)
{
    if (a != b)
        LogError(Format("Files are different sizes (%d vs %d)", a, b));
    else
        LogInfo(Format("Files are of identical size (%d bytes)", a));
    return a != b;
}

bool TJQFileCompareAction::DigestsDiffer(const TPath& a, const TPath& b)
{
    // A failed digest throws from DigestOf, so two unreadable files are not reported as identical.
    const QString digestA = DigestOf(a);
    const QString digestB = DigestOf(b);
    if (digestA == digestB) {
        LogInfo(Format("Files have identical MD5 checksums (MD5: %s)", digestA));
        return false;
    }
    LogError("Files have different MD5 checksums.");
    LogError("File 1 MD5: " + digestA);
    LogError("File 2 MD5: " + digestB);
    return true;
}

QString TJQFileCompareAction::DigestOf(const TPath& file)
{
    if (const auto digest = THashAlgMD5::HashFile(file))
        return THashAlgMD5::HashToDisplay(*digest);
    LogError("Could not compute MD5 for " + file.Shown() + ':');
    throw EFailAction(THashAlgMD5::FailureText(file));
}

bool TJQFileCompareAction::Conclude(bool differ)
{
    // Inverted flips the question. Identical files give false != false, so the outcome is false,
    // and with DecidesFailure set the action fails with "No differences found."; inverted, the
    // same files give true and succeed.
    const bool outcome = differ != Inverted;
    const QString finding = differ ? "Files are different" : "No differences found";
    if (DecidesFailure)
        return outcome ? Succeed(finding + '.') : Fail(finding + '.');

    // Both answers succeed in this mode; only the flag tells whether the children run.
    FRunChildren = outcome;
    if (outcome)
        return Succeed(finding + " - running child actions");
    return Succeed(finding + (Inverted ? " - not running child action" : " - not running child actions"));
}

} // namespace Quillax
