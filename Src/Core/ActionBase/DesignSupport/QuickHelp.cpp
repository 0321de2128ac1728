#include "Core/ActionBase/DesignSupport/QuickHelp.h"

#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Core/Object/PropertyText.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Encoding.h"

namespace Quillax {

namespace {

QString Element(const QString& name, const QString& text)
{
    return '<' + name + '>' + text.toHtmlEscaped().replace(CRLF, "<br>") + "</" + name + '>';
}

QString PropertyRows(const TJQAction& action)
{
    const TStringList captions = action.GetPropertyAlias();
    const TStringList help = action.GetPropertyHelp();
    const TStringList hidden = action.GetHiddenProperties();
    QString rows;
    for (const TPropertyInfo* property : GetPropertyList(action, false)) {
        const QString& name = property->Name;
        if (!property->CanWrite() || hidden.Contains(name) || TJQAction::StaticClassInfo().FindProperty(name))
            continue;
        const QString caption = captions.Value(name);
        const QString choices =
            property->Type.Enum ? property->Type.Enum->ValueNames().join(", ") : property->Type.Name;
        rows += "<tr>" + Element("td", caption.isEmpty() ? name : caption) + Element("td", name) +
                Element("td", choices) + Element("td", GetPropAsString(action, *property)) +
                Element("td", help.Value(name)) + "</tr>\n";
    }
    return rows;
}

} // namespace

QString QuickHelpPage(std::span<const TRef<TJQAction>> actions)
{
    QStringList names;
    QString body;
    for (const auto& action : actions) {
        names.append(action->InternalGetActionName());
        const QString rows = PropertyRows(*action);
        body += Element("h1", names.last()) + '\n';
        body += rows.isEmpty() ? "<p>This action has only the properties that every action has.</p>\n"
                               : "<table>\n<tr><th>Property</th><th>In scripts</th><th>Values</th><th>Initially</th>"
                                 "<th>Meaning</th></tr>\n" +
                                     rows + "</table>\n";
    }
    return "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\">" + Element("title", names.join(", ")) +
           "</head>\n<body>\n" + body + "</body>\n</html>\n";
}

void WriteQuickHelpPages(const QString& folder)
{
    std::map<QString, std::vector<TRef<TJQAction>>> pages;
    for (const TBuildActionCategory& category : ActionService()->GetCategories())
        for (const auto& type : category.Actions)
            if (const QString& name = type->ActionClass->QuickHelpFilename;
                type->ActionTypeID.isEmpty() && !name.isEmpty())
                pages[NormalizePath(name)].push_back(Supports<TJQAction>(type->ActionClass->CreateInstance()));

    for (const auto& [name, actions] : pages) {
        const TPath path = CombinePath(folder, name);
        ForceDirectories(path.Parent());
        WriteAllBytes(path, ToUtf8(QuickHelpPage(actions)));
    }
}

} // namespace Quillax
