#include "Core/Project/ProjectInfoData.h"

#include "Core/Project/SideFile.h"
#include "Core/Utils/Xml.h"
#include "Platform/Storage/IniDocument.h"
#include "Platform/Storage/IniFile.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {
namespace {

/// The elements and the attribute under which one kind of persisted values is stored.
struct TSectionLayout {
    QString List;
    QString Item;
    QString Key;
};

const TSectionLayout ActionsLayout{"actions", "action", "id"};
const TSectionLayout PropertySetsLayout{"propertysets", "propertyset", "name"};

/// As plain text where that reads back unchanged, else in the form that variables have.
void WriteText(const TXmlNode& element, const QString& text)
{
    const auto isPlain = [](QChar c) { return c >= u' ' && IsXmlCharacter(c.unicode()) && !c.isSurrogate(); };
    if (text.isEmpty() || (!IsBlank(text) && std::ranges::all_of(text, isPlain)))
        element.SetText(text);
    else
        element.AddCData(EscapeExactly(text, true));
}

QString ReadText(const TXmlNode& element)
{
    const TXmlNode first = element.FirstChild();
    return first.IsCData() ? UnEscapeExactly(first.Text()) : element.Text();
}

void ReadSections(const TXmlNode& root, const TSectionLayout& layout, TPersistedValues& values)
{
    for (const TXmlNode& section : root.Child(layout.List).Elements(layout.Item))
        for (const TXmlNode& value : section.Elements())
            values.Persist(section.Attribute(layout.Key), FromElementName(value.Name()), ReadText(value));
}

void WriteSections(const TXmlNode& root, const TSectionLayout& layout, const TPersistedValues& values)
{
    const TXmlNode list = root.AddElement(layout.List);
    for (const auto& [key, items] : values.Sections()) {
        const TXmlNode section = list.AddElement(layout.Item).SetAttribute(layout.Key, key);
        for (const auto& [name, text] : items)
            WriteText(section.AddElement(ToElementName(name)), text);
    }
}

void ReadVariables(const TXmlNode& list, TProjectInfoData::TVariableValues& variables)
{
    for (const TXmlNode& variable : list.Elements())
        if (variable.FirstChild().IsCData())
            variables[FromElementName(variable.Name())] = ReadText(variable);
}

TProjectProperties ReadProperties(const TXmlNode& node)
{
    return {.Author = ReadText(node.Child(u"Author")),
            .Notes = ReadText(node.Child(u"Notes")),
            .LastBuildStart = TryStrToDateTime(node.Child(u"LastBuildStart").Text()).value_or(TDateTime()),
            .LastBuildRun =
                TryStrToTime(node.Child(u"LastBuildRun").Text(), TFormatSettings::Invariant()).value_or(TDateTime()),
            .LastBuildState = StrToBoolDef(node.Child(u"LastBuildState").Text(), true)};
}

void WriteProperties(const TXmlNode& node, const TProjectProperties& properties)
{
    const TFormatSettings& invariant = TFormatSettings::Invariant();
    WriteText(node.AddElement("Author"), properties.Author);
    node.AddElement("Notes").AddCData(EscapeExactly(properties.Notes, false));
    node.AddElement("LastBuildRun").SetText(FormatDateTime("hh:nn:ss", properties.LastBuildRun, invariant));
    node.AddElement("LastBuildStart").SetText(DateTimeToStr(properties.LastBuildStart, invariant));
    node.AddElement("LastBuildState").SetText(BoolToStr(properties.LastBuildState));
}

} // namespace

void TPersistedValues::Persist(const QString& key, const QString& name, const QString& text)
{
    std::vector<TValue>& values = FSections[key];
    const auto found = std::ranges::find_if(values, [&](const TValue& value) { return SameText(value.Name, name); });
    if (found == values.end())
        values.push_back({name, text});
    else
        found->Text = text;
}

QString TPersistedValues::Retrieve(const QString& key, const QString& name) const
{
    if (const auto section = FSections.find(key); section != FSections.end())
        for (const TValue& value : section->second)
            if (SameText(value.Name, name))
                return value.Text;
    return {};
}

QStringList TPersistedValues::Names(const QString& key) const
{
    QStringList names;
    if (const auto section = FSections.find(key); section != FSections.end())
        for (const TValue& value : section->second)
            names.append(value.Name);
    return names;
}

void TProjectInfoData::Read(const TXmlNode& root)
{
    Watches.clear();
    for (const TXmlNode& watch : root.Child(u"watches").Elements(u"watch"))
        Watches.append(ReadText(watch));
    if (const TXmlNode collapsed = root.Child(u"collapsedNodes"))
        CollapsedNodes = collapsed.Text();
    ReadSections(root, ActionsLayout, Actions);
    ReadSections(root, PropertySetsLayout, PropertySets);
    ReadVariables(root.Child(u"variables"), Variables);
    Properties = ReadProperties(root.Child(u"properties"));
}

void TProjectInfoData::Write(const TXmlNode& root) const
{
    const TXmlNode watches = root.AddElement("watches");
    for (const QString& watch : Watches)
        WriteText(watches.AddElement("watch"), watch);
    root.AddElement("collapsedNodes").SetText(CollapsedNodes);
    WriteSections(root, ActionsLayout, Actions);
    WriteSections(root, PropertySetsLayout, PropertySets);
    const TXmlNode variables = root.AddElement("variables");
    for (const auto& [name, value] : Variables)
        variables.AddElement(ToElementName(name)).AddCData(EscapeExactly(value, true));
    WriteProperties(root.AddElement("properties"), Properties);
}

void TProjectInfoData::ReadOldSideFiles(const QString& projectFileName)
{
    try {
        ReadVariables(TXmlDocument::FromFile(SideFileName(projectFileName, ".jqv")).Root(), Variables);
    } catch (const EXmlParseError&) {
    }
    try {
        const TIniDocument values = TIniFile(SideFileName(projectFileName, ".jqd")).Load();
        for (const QString& section : values.ReadSections()) {
            TPersistedValues& store = section.startsWith(u'{') ? Actions : PropertySets;
            for (const QString& name : values.ReadSection(section))
                store.Persist(section, name, values.ReadString(section, name));
        }
    } catch (const Exception&) {
    }
}

} // namespace Quillax
