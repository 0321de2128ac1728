#pragma once

#include <QString>

namespace Quillax {

/// What the console runner ends with.
enum class TReturnCode {
    Ok = 0,
    BuildFailed = 1,
    InvalidArgs = 2,
    FileNotFound = 3,
    ExpectedLogFile = 4,
    LogFileProblem = 5,
    InvalidProject = 6,
    ProjThreadException = 7,
    RunAborted = 8,
    ProjectLoadError = 9,
    InitError = 10,
    ValidationError = 11,
    PackageError = 12,
    RequiredPackageNotLoaded = 13,
    ErrorSettingVariable = 14,
    UnhandledException = 15,
    ParamFileMissing = 16,
    ParamFileError = 17,
    ProjectInfoReadOnly = 21,
    EmptyMainActionList = 23,
    NoMsxml = 25,
    Terminated = 9999
};

/// "OK", "BUILDFAILED" and so on, or "Unknown Error Code".
QString ReturnCodeToText(int code);

inline QString ReturnCodeToText(TReturnCode code)
{
    return ReturnCodeToText(int(code));
}

} // namespace Quillax
