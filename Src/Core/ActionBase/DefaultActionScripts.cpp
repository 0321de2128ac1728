/*
 * Reads the starting texts of action scripts from an XML file into a map and serves them by
 * language, action type and script name. The file is read once, in the constructor, and lookups
 * only search the map.
 */
#include "Core/ActionBase/DefaultActionScripts.h"

#include "Platform/Files/KnownFolders.h"
#include "Platform/Text/Text.h"
#include "Platform/Xml/Xml.h"

namespace Quillax {

namespace {

TXmlDocument Load(const QString& fileName)
{
    try {
        return TXmlDocument::FromFile(fileName);
    } catch (const std::exception& error) {
        throw Exception("Error loading DefaultActionScripts.xml : " + MessageOf(error));
    }
}

QString FirstCData(const TXmlNode& element)
{
    const auto children = element.Children();
    // Only the first CDATA section counts; other content of the element is ignored.
    const auto found = std::ranges::find_if(children, &TXmlNode::IsCData);
    return found == children.end() ? QString() : AdjustLineBreaks(found->Text());
}

} // namespace

TJQDefaultActionScriptProvider::TJQDefaultActionScriptProvider(const QString& fileName)
{
    for (const TXmlNode& script : Load(fileName).SelectNodes("/defaultscripts/scripts/action/script")) {
        const TXmlNode action = script.Parent();
        // `try_emplace` keeps the first of several entries with the same key. The language comes
        // from the `scripts` element, two levels above the script.
        FScripts.try_emplace(
            {action.Parent().Attribute(u"language"), action.Attribute(u"type"), script.Attribute(u"name")},
            FirstCData(script));
    }
}

QString TJQDefaultActionScriptProvider::GetDefaultScript(const QString& language, const QString& actionType,
                                                         const QString& scriptName) const
{
    const auto found = FScripts.find({language, actionType, scriptName});
    return found == FScripts.end() ? QString() : found->second;
}

const IJQDefaultActionScriptProvider& JQDefaultActionScriptProvider()
{
    // Should the constructor throw, the static stays uninitialised and the next call tries to load
    // again.
    static const TJQDefaultActionScriptProvider provider(ProgramFolder() + "/DefaultActionScripts.xml");
    return provider;
}

} // namespace Quillax
