#include "PlugIns/FileAndMiscPackage/System/ExtractFileVerInfoAction.h"

#include "Core/Utils/RegEx/RegEx.h"
#include "Core/Utils/VersionInfo.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

constexpr std::pair<const char*, QString TVersionRec::*> StandardFields[] = {
    {"CompanyName", &TVersionRec::CompanyName},
    {"ProductName", &TVersionRec::ProductName},
    {"FileDescription", &TVersionRec::FileDescription},
    {"LegalCopyright", &TVersionRec::LegalCopyright},
    {"LegalTrademarks", &TVersionRec::LegalTrademarks},
    {"InternalName", &TVersionRec::InternalName},
    {"OriginalFilename", &TVersionRec::OriginalFilename},
    {"Comments", &TVersionRec::Comments},
    {"Signature", &TVersionRec::Signature}};

QString FieldOf(const TVersionRec& version, const QString& name)
{
    for (const auto& [standardName, field] : StandardFields)
        if (name == standardName)
            return version.*field;
    if (RegEx::IsMatch(name, "(?i)file\\s*version"))
        return version.FileVersion;
    if (RegEx::IsMatch(name, "(?i)product\\s*version"))
        return version.ProductVersion;
    return TVersionInfo::GetCustomValue(version.FullFileName, name);
}

TStatusTag ProblemTag(bool isIgnored)
{
    return isIgnored ? TStatusTag::Warning : TStatusTag::Error;
}

} // namespace

void TJQExtractFileVerInfoAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.versioninfo").ActionName("Extract Version Info");
    type.Help(3280, "Plugins/ExtractFileVersion.html");
    type.Property("FileName", &Self::FileName)
        .Caption("Filename")
        .Help("The name of the file to query for version information")
        .Required("File Name", "Filename has not been set");
    type.Property("VerInfoList", &Self::VerInfoList)
        .Caption("Version Info List")
        .Help("Name=Value pairs of the information to retrieve and the variable to set");
    type.Property("IgnoreIfNotFound", &Self::IgnoreIfNotFound)
        .Caption("Ignore If Not Found")
        .Help("Set to true to ignore any version information names that aren't found in the file.");
    type.Property("IgnoreVerBlockMissing", &Self::IgnoreVerBlockMissing);
}

QString TJQExtractFileVerInfoAction::GetFormattedDescription() const
{
    return Format("%s [%s]", GetActionName(), FileName);
}

void TJQExtractFileVerInfoAction::RenameVariableReference(const QStringList& renames)
{
    for (int line = 0; line < VerInfoList.Count(); ++line)
        if (const QString variable = VerInfoList.ValueFromIndex(line); !variable.isEmpty())
            VerInfoList.Set(line, VerInfoList.Name(line) + '=' + Renamed(variable, renames));
}

bool TJQExtractFileVerInfoAction::Execute()
{
    const QString file = ExpandRequired("Filename", FileName).Value;
    for (int line = 0; line < VerInfoList.Count(); ++line)
        if (const QString variable = VerInfoList.ValueFromIndex(line); !IsVariableDefined(variable))
            return Fail("Variable : " + variable + " - is not defined");
    if (!FileExists(file))
        return Fail("File " + ShownEscaped(file) + " does not exist");
    if (VerInfoList.IsEmpty())
        return Fail("No version info fields configured");

    LogInfo("Getting file version information for " + ShownEscaped(file));
    const std::optional<QStringList> values = ReadFields(file);
    if (!values)
        return Fail("Getting file version information failed");
    for (int line = 0; line < VerInfoList.Count(); ++line)
        SetVariable(VerInfoList.ValueFromIndex(line), values->value(line));
    return Succeed("Version information successfully retrieved");
}

std::optional<QStringList> TJQExtractFileVerInfoAction::ReadFields(const QString& file)
{
    const TVersionRec version = TVersionInfo::GetVersion(
        file, [&](const QString& problem) { SendMessage(problem, ProblemTag(IgnoreVerBlockMissing)); });
    if (version.Loaded)
        return LookUpFields(version);
    return IgnoreVerBlockMissing ? std::optional(QStringList(VerInfoList.Count(), QString())) : std::nullopt;
}

std::optional<QStringList> TJQExtractFileVerInfoAction::LookUpFields(const TVersionRec& version)
{
    QStringList values;
    for (int line = 0; line < VerInfoList.Count(); ++line) {
        const QString name = VerInfoList.Name(line);
        values.append(FieldOf(version, name));
        if (values.last().isEmpty())
            SendMessage("Version Information " + name + " not found", ProblemTag(IgnoreIfNotFound));
        else
            LogInfo(name + " is " + values.last());
    }
    return IgnoreIfNotFound || !values.contains(QString()) ? std::optional(values) : std::nullopt;
}

} // namespace Quillax
