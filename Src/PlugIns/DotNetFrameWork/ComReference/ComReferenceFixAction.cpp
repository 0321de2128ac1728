#include "PlugIns/DotNetFrameWork/ComReference/ComReferenceFixAction.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/TextFile.h"
#include "Platform/Storage/Registry.h"
#include "Platform/Xml/Xml.h"
#include "PlugIns/DotNetFrameWork/ComReference/XmlTextEditor.h"

namespace Quillax {
namespace {

const QString CannotUpdate = u"Unable to update reference!"_s;

std::optional<QString> DefaultValue(const QString& path)
{
    const auto key = TRegistryKey::Open(HKEY_CLASSES_ROOT, path);
    if (!key || !key->Find({}))
        return std::nullopt;
    try {
        return key->ReadString({});
    } catch (const ERegistryException&) {
        return std::nullopt;
    }
}

/// A part that is no hexadecimal number counts as 0.
int HexPart(const QString& text)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber, 16);
    return isNumber ? number : 0;
}

} // namespace

void TJQDotNetComReferenceFixAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.comreference.fix")
        .ActionName("Fix TlbImp Project Reference")
        .Help(4220, "Plugins/ComRefAction.html");
    type.Property("ProgID", &Self::ProgID);
    type.Property("ReferenceName", &Self::ReferenceName);
    type.Property("ProjectFile", &Self::ProjectFile);
}

QString TJQDotNetComReferenceFixAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + ProjectFile + " ]";
}

QStringList TJQDotNetComReferenceFixAction::ProjectTypeFromFileExt(const QString& fileName)
{
    const QString extension = ExtractFileExt(fileName).toLower();
    const QString language = extension == ".csproj"    ? "CSHARP"
                             : extension == ".vbproj"  ? "VisualBasic"
                             : extension == ".vjsproj" ? "VISUALJSHARP"
                                                       : QString();
    if (language.isEmpty())
        return {};
    return {"VisualStudioProject", language, "Build", "References", "Reference"};
}

QStringList TJQDotNetComReferenceFixAction::GetMSBuildString()
{
    return {"Project", "ItemGroup", "COMReference"};
}

bool TJQDotNetComReferenceFixAction::Execute()
{
    Inherited::Execute();
    QString progID, reference, file;
    if (!TryExpandExpression("ProgID", ProgID, progID, true) ||
        !TryExpandExpression("ReferenceName", ReferenceName, reference, true) ||
        !TryExpandExpression("ProjectFile", ProjectFile, file, true))
        return false;
    const QStringList referencePath = ProjectTypeFromFileExt(file);
    if (referencePath.isEmpty())
        return Fail("Project type is not supported by this action!");
    if (!FileExists(file))
        return Fail("Project file not found : " + file);
    if (StatusOf(file).IsReadOnly())
        return Fail("Cannot update project file, file is read only");

    const auto library = FindTypeLibrary(progID);
    if (!library)
        return false;
    LogInfo("Found TypeLib information, updating project reference..");
    return Update(file, referencePath, *library, reference);
}

std::optional<TJQDotNetComReferenceFixAction::TTypeLibrary>
TJQDotNetComReferenceFixAction::FindTypeLibrary(const QString& progID)
{
    LogInfo("Checking registry for CLSID...");
    const auto clsid = DefaultValue(progID + "\\Clsid");
    if (!clsid)
        return Fail("Unable to find ProgID : " + progID + " in Registry."), std::nullopt;
    LogInfo("Found CLSID : " + *clsid);
    LogInfo("Checking for TypeLib Guid...");
    const auto guid = DefaultValue("CLSID\\" + *clsid + "\\TypeLib");
    if (!guid)
        return Fail("Unable to find TypeLib Entry for : " + progID + " in Registry."), std::nullopt;
    LogInfo("Found typelib guid : " + *guid);

    const QString key = "TypeLib\\" + *guid;
    LogInfo("Checking for current version of TypeLib in registry  key : " + key);
    const auto versions = TRegistryKey::Open(HKEY_CLASSES_ROOT, key);
    const QStringList names = versions ? versions->KeyNames() : QStringList();
    if (names.isEmpty()) {
        LogError("No version keys found under : " + key);
        return Fail(CannotUpdate), std::nullopt;
    }
    const auto version = CurrentVersion(key, names);
    if (!version)
        return std::nullopt;
    return TTypeLibrary{*guid, QString::number(version->first), QString::number(version->second)};
}

std::optional<std::pair<int, int>> TJQDotNetComReferenceFixAction::CurrentVersion(const QString&,
                                                                                  const QStringList& names)
{
    // Major and minor are numbers of their own: 1.a (ten) is above 1.9, and 1.10 above 1.2.
    std::pair<int, int> best{0, 0};
    QString winner;
    for (const QString& name : names) {
        LogInfo("Processing Key : " + name);
        const qsizetype dot = name.indexOf(u'.');
        if (dot < 0)
            continue;
        const std::pair version{HexPart(name.left(dot)), HexPart(name.mid(dot + 1))};
        if (version > best) {
            best = version;
            winner = name;
        }
    }
    if (winner.isEmpty()) {
        LogError("Unable to determine current version of TypeLib...");
        return Fail(CannotUpdate), std::nullopt;
    }
    LogInfo("Found current version : " + winner);
    return best;
}

bool TJQDotNetComReferenceFixAction::Update(const QString& file, const QStringList& referencePath,
                                            const TTypeLibrary& library, const QString& reference)
{
    try {
        TXmlDocument::FromFile(file);
    } catch (const EXmlParseError& error) {
        LogError("Error Loading project file");
        return Fail(error.Message());
    }
    // Its messages reach the engine, so the file is edited by the rules for an edit that calls out.
    bool updated = false;
    TTextFile::EditCallingOut(file, [&](TTextFile& project) -> std::optional<QByteArray> {
        updated = EditReference(project, referencePath, library, reference);
        if (!updated)
            return std::nullopt;
        return project.ToBytes();
    });
    return updated && Succeed("Project Reference for " + reference + " Updated OK.");
}

/// False, once the failure is logged, where the project has no such reference.
bool TJQDotNetComReferenceFixAction::EditReference(TTextFile& project, const QStringList& referencePath,
                                                   const TTypeLibrary& library, const QString& reference)
{
    TXmlTextEditor editor(project.Text);
    const auto find = [&](const QStringList& path, const QString& attribute, const QString& other = {},
                          const QString& otherValue = {}) -> const TXmlTextElement* {
        for (const TXmlTextElement& element : editor.Elements())
            if (element.Path == path && editor.Attribute(element, attribute) == reference &&
                (other.isEmpty() || editor.Attribute(element, other) == otherValue))
                return &element;
        return nullptr;
    };

    if (const TXmlTextElement* element = find(referencePath, "Name", "WrapperTool", "tlbimp")) {
        const qsizetype start = element->TagStart;
        const auto again = [&] {
            return std::ranges::find_if(editor.Elements(), [&](const auto& e) { return e.TagStart == start; });
        };
        editor.SetAttribute(*again(), "Guid", library.Guid);
        editor.SetAttribute(*again(), "VersionMajor", library.Major);
        editor.SetAttribute(*again(), "VersionMinor", library.Minor);
    } else if (const TXmlTextElement* comReference = find(GetMSBuildString(), "Include")) {
        const qsizetype start = comReference->TagStart;
        const auto child = [&](const QString& name) {
            const auto parent =
                std::ranges::find_if(editor.Elements(), [&](const auto& e) { return e.TagStart == start; });
            return editor.Child(*parent, name);
        };
        if (const TXmlTextElement* guid = child("Guid"))
            editor.SetContent(*guid, library.Guid);
        else
            LogError("Unable to locate guid key in reference!");
        const TXmlTextElement* major = child("VersionMajor");
        if (!major)
            return Fail("Unable to locate VersionMajor key in reference!");
        editor.SetContent(*major, library.Major);
        const TXmlTextElement* minor = child("VersionMinor");
        if (!minor)
            return Fail("Unable to locate VersionMinor key in reference!");
        editor.SetContent(*minor, library.Minor);
    } else {
        return Fail("Unable to locate reference in project file!");
    }

    project.Text = editor.Text();
    return true;
}

} // namespace Quillax
