#pragma once

// Reads the XML result file of the NUnit console runners, in the 2.6 format (root "test-results") or the 3.0 format
// (root "test-run"), into the core's unit-test results.

#include "Core/Stepping/UnitTestResults.h"
#include "Platform/Base/Enum.h"
#include "Platform/Xml/Xml.h"

namespace Quillax {

QUILLAX_ENUM(TNUnitVersion, Version26, Version30);
/// By `TNUnitVersion`.
inline const QStringList NUnitVersionDesc = {"NUnit 2.6", "NUnit 3.0"};

class TNUnitUtils {
public:
    TNUnitUtils() = delete;

    /// A missing file, or one that is no XML, gives no results. `startTime` 0 takes the file's own start.
    static void LoadNUnitResultsFile(TNUnitVersion version, const QString& fileName, TJQArrayOfNUnitTestResult& results,
                                     TDateTime startTime);
    /// The version that the root element names.
    static void LoadNUnitResultsFile(const QString& fileName, TJQArrayOfNUnitTestResult& results);

    static void LoadNUnitResultFile_Version26(const TXmlDocument& document, TJQArrayOfNUnitTestResult& results,
                                              TDateTime startTime);
    static void LoadNUnitResultFile_Version30(const TXmlDocument& document, TJQArrayOfNUnitTestResult& results,
                                              TDateTime startTime);

private:
    struct TFormat;
    static void Read(const TXmlDocument& document, const TFormat& format, TJQArrayOfNUnitTestResult& results,
                     TDateTime startTime);
};

} // namespace Quillax
