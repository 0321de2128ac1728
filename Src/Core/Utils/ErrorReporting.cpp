/*
 * Holds the host's hooks for global errors and stack traces, and writes the bug report file. The
 * hooks are atomic function pointers, so they can be replaced while other threads use them. A
 * mutex keeps threads of this process from mixing their rewrites of the file.
 */
#include "Core/Utils/ErrorReporting.h"

#include "Platform/Base/Exception.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/System/SystemFacts.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/Text.h"

#include <atomic>
#include <mutex>

namespace Quillax {

namespace {

// In characters, about 524,000. New reports go on top, so trimming drops the oldest text.
constexpr qsizetype MaxEarlierReports = 0x80000;

std::atomic<TErrorReportingProcedure> Reporter = nullptr;
std::atomic<TStackTraceProc> StackTracer = nullptr;
std::mutex BugReportMutex;

QString EarlierReports(const QString& fileName)
{
    const QString text = AdjustLineBreaks(DecodeDetected(ReadAllBytes(fileName)));
    const bool tooLong = text.size() > MaxEarlierReports;
    QString kept = text.left(MaxEarlierReports);
    // The cut can fall inside a CRLF. The lone CR goes, so that the next step adds a whole line
    // end.
    if (kept.endsWith('\r'))
        kept.chop(1);
    if (!kept.isEmpty() && !kept.endsWith('\n'))
        kept += CRLF;
    return tooLong ? kept + "(Excess information trimmed.)" + CRLF : kept;
}

} // namespace

void AssignGlobalErrorReportingProcedure(TErrorReportingProcedure procedure)
{
    Reporter = procedure;
}

void RemoveGlobalErrorReportingProcedure(TErrorReportingProcedure procedure)
{
    // Clears the hook only if it still holds this procedure, in one atomic step.
    Reporter.compare_exchange_strong(procedure, nullptr);
}

void ReportGlobalError(const QString& text)
{
    // Read once into a local, so that a removal between the test and the call cannot leave a null
    // pointer to call.
    const TErrorReportingProcedure report = Reporter;
    if (!report)
        throw Exception("Unable to report global error : " + text);
    report(text);
}

void AssignStackTraceProc(TStackTraceProc procedure)
{
    StackTracer = procedure;
}

QString GetStackTrace(bool first, bool second, bool third)
{
    const TStackTraceProc trace = StackTracer;
    return trace ? trace(first, second, third) : QString();
}

QString GetBugReportFileName()
{
    return CombinePath(TempFolder(), "orvanta BugReport.txt");
}

void WriteBugReportFile(const QString& text)
{
    try {
        const std::lock_guard lock(BugReportMutex);
        const QString fileName = GetBugReportFileName();
        // The folder is shared: a link or a file that another user left under this name is not written to.
        const auto earlier = FindStatus(fileName, TLinks::NoFollow);
        if (earlier && (earlier->Kind != TFileKind::File || earlier->Owner != CurrentUserID()))
            return;
        const QString report = text + CRLF + (earlier ? EarlierReports(fileName) : QString());
        // The file is rewritten whole, with a byte order mark at its start. A new one is readable
        // and writable by its owner only.
        WriteAllBytes(fileName, ByteOrderMark(TEncoding::Utf16LE) + Encode(report, TEncoding::Utf16LE),
                      {.NewFileMode = 0600});
    } catch (const std::exception&) {
        // There is nowhere left to report this.
    }
}

} // namespace Quillax
