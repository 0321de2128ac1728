#include "Core/Process/ReturnCodes.h"

namespace Quillax {

QString ReturnCodeToText(int code)
{
    using enum TReturnCode;
    static constexpr std::pair<TReturnCode, const char*> texts[] = {
        {Ok, "OK"},
        {BuildFailed, "BUILDFAILED"},
        {InvalidArgs, "INVALIDARGS"},
        {FileNotFound, "FILENOTFOUND"},
        {ExpectedLogFile, "EXPECTEDLOGFILE"},
        {LogFileProblem, "LOGFILEPROBLEM"},
        {InvalidProject, "INVALIDPROJECT"},
        {ProjThreadException, "PROJTHREADEXCEPTION"},
        {RunAborted, "RUNABORTED"},
        {ProjectLoadError, "PROJECTLOADERROR"},
        {InitError, "INITERROR"},
        {ValidationError, "VALIDATIONERROR"},
        {PackageError, "PACKAGEERROR"},
        {RequiredPackageNotLoaded, "REQUIREDPACKAGENOTLOADED"},
        {ErrorSettingVariable, "ERRORSETTINGVARIABLE"},
        {UnhandledException, "UNHANDLEDEXCEPTION"},
        {ParamFileMissing, "PARAMFILEMISSING"},
        {ParamFileError, "PARAMFILEERROR"},
        {ProjectInfoReadOnly, "PROJECTINFOREADONLY"},
        {EmptyMainActionList, "EMPTYMAINACTIONLIST"},
        {NoMsxml, "NOMSXML"},
        {Terminated, "TERMINATED"},
    };
    for (const auto& [known, text] : texts) {
        if (int(known) == code)
            return text;
    }
    return "Unknown Error Code";
}

} // namespace Quillax
