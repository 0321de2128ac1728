#include "Core/Project/Files/Version1Import.h"

#include "Core/Project/Files/OldElements.h"
#include "Core/Utils/Xml.h"
#include "Platform/Text/Guid.h"
#include "Platform/Text/Text.h"

namespace Quillax {
namespace {

/// In this order, and ignoring case.
constexpr std::pair<QStringView, QStringView> Replacements[] = {
    {u"\"TExportFormat\">XML<", u"\"TExportFormat\">efXML<"},
    {u"\"TExportFormat\">HTML<", u"\"TExportFormat\">efHTML<"},
    {u"\"TExportFormat\">Text<", u"\"TExportFormat\">efText<"},
    {u"quillax:PropertyType", u"type"},
    {u"quillax:PropertyName", u"name"},
    {u"quillax:", u""},
    // This class name ends like the next one, so it steps aside meanwhile.
    {u"TZQDotNetBuildAction", u"TJQXX"},
    {u"TBuildAction", u"TJQAction"},
    {u"TJQXX", u"TZQDotNetBuildAction"},
    // Calls in scripts.
    {u"ExpandExpression", u"Action.ExpandExpression"},
    {u"SetLogTitle", u"Action.SetLogTitle"},
    {u"SetRunTitle", u"Action.SetLogTitle"},
    {u"ExportLogFile", u"'- ExportLogFile not available in JQ2"},
    {u"ExportLogRunFile", u"'- ExportLogRunFile not available in JQ2"}};

constexpr int FirstVariableID = 999994;

/// The declaration that marks the format, whatever its URI.
QString NamespaceDeclarationOf(const QString& source)
{
    constexpr QStringView opening = u"xmlns:quillax=\"";
    const qsizetype start = source.indexOf(opening);
    const qsizetype end = start < 0 ? -1 : source.indexOf(u'"', start + opening.size());
    if (end < 0)
        throw Exception("Not a quellbrook 1 project file");
    return source.mid(start, end + 1 - start);
}

QString InCurrentWords(const QString& source)
{
    QString text = ReplaceText(source, u' ' + NamespaceDeclarationOf(source), u"");
    for (const auto& [old, current] : Replacements)
        text = ReplaceText(text, old, current);
    return text;
}

TXmlNode AddObject(const TXmlNode& parent, const QString& className, const QString& id = NewGuidText())
{
    return AddObjectElement(parent, className).SetAttribute("XMLID", id);
}

void AddString(const TXmlNode& object, const QString& name, const QString& value, const QString& type = "String")
{
    // The reader unescapes every value.
    AddPropertyElement(object, name, type, "0").SetText(EscapeForXML(value, true));
}

void AddBoolean(const TXmlNode& object, const QString& name, bool value)
{
    AddPropertyElement(object, name, "Boolean").SetText(value ? "True" : "False");
}

void AddActionList(const TXmlNode& lists, bool isMain, const TXmlNode& rootAction)
{
    const TXmlNode list = AddObject(lists, "TTarget", isMain ? NewGuidText() : "999996");
    AddBoolean(list, "IsFailure", !isMain);
    AddBoolean(list, "IsMain", isMain);
    AddString(list, "ListID", NewGuidText());
    AddString(list, "Name", isMain ? "Main" : "OnFailure");
    list.AddCopy(rootAction);
}

void AddVariables(const TXmlNode& variables, const TXmlNode& oldRoot)
{
    int id = FirstVariableID;
    for (const TXmlNode& old : oldRoot.Elements(u"projectvariable")) {
        const TXmlNode variable = AddObject(variables, "TJQVariable", QString::number(id--));
        AddString(variable, "DefaultValue", old.Attribute(u"defaultvalue"));
        AddBoolean(variable, "IsMacro", false);
        AddBoolean(variable, "MakeEnv", old.Attribute(u"makeenv") != u"0");
        AddString(variable, "Name", old.Attribute(u"name"));
        AddString(variable, "VariableType", "vtProject", "TVariableScope");
    }
}

} // namespace

QString ConvertJQ1Project(const QString& source)
{
    TXmlDocument old;
    try {
        old = TXmlDocument::FromText(InCurrentWords(source));
    } catch (const EXmlParseError&) {
        return {};
    }
    for (const TXmlNode& object : old.SelectNodes("//Object"))
        object.SetAttribute("XMLID", NewGuidText());
    const auto rootActions = old.SelectNodes(R"(/ZQXML/Object[@Class="TJQAction"])");
    if (rootActions.empty())
        return {};

    const auto document = TXmlDocument::New("ISO-8859-1");
    const TXmlNode project = AddObject(document.AddElement("ZQXML"), "TJQProject");
    AddString(project, "Name", "Imported JQ1 Project");
    AddString(project, "ProjectID", {});
    const TXmlNode lists = AddObject(project, "TTargetCollection");
    AddActionList(lists, true, rootActions[0]);
    if (rootActions.size() > 1)
        AddActionList(lists, false, rootActions[1]);
    AddVariables(AddObject(project, "TJQVariablesCollection"), old.Root());
    return document.Xml();
}

} // namespace Quillax
