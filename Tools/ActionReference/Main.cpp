// `ActionReference FILE [PACKAGE]...` lists the core's and those packages' actions, as a project file spells them.

#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Core/Interfaces/Packages.h"
#include "Core/Object/PropertyText.h"
#include "Core/Object/SerializationRegistry.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Encoding.h"
#include "../BuildStep.h"

#include <map>

namespace Quillax {
namespace {

// Makes a text fit one cell of a Markdown table. `simplified` folds line breaks into spaces, since
// a row must stay on one line. Backslashes are doubled before pipes and stars get theirs, as the
// other order would double the new ones too: `a|b*` becomes `a\|b\*`.
QString Cell(const QString& text)
{
    return text.simplified()
        .toHtmlEscaped()
        .replace("&quot;", "\"")
        .replace('\\', "\\\\")
        .replace('|', "\\|")
        .replace('*', "\\*");
}

/// What the table of every action shows initially, where a bare action would show what no real action has: these
/// three start from the description that each action makes of itself.
using TInitialTexts = std::map<QString, QString>;

const TInitialTexts CommonInitialTexts = {
    {"Description", "The automatic description: the action's name, or for many actions a text made from their settings "
                    "(Run DOS Command / Batch File [ echo hello ])"},
    {"ActionLogTitle", "The Description"},
    {"ActionDescription", "The automatic description, whatever the Description says"}};

/// IDs and dates, and the text forms of dates (`DateTimeAsString`), differ from one new object to the next.
bool Varies(const TJQAction& action, const TPropertyInfo& property)
{
    if (property.Type.Kind == TTypeKind::DateTime || property.Name == u"ID")
        return true;
    // `StartAsString` loses its last 8 characters and leaves `Start`; it varies only if the class
    // also has a DateTime property of that name. A property called just `AsString` leaves nothing
    // to look up.
    const QString shown = property.Name.endsWith(u"AsString") ? property.Name.chopped(8) : QString();
    const TPropertyInfo* const date = shown.isEmpty() ? nullptr : action.ClassInfo().FindProperty(shown);
    return date && date->Type.Kind == TTypeKind::DateTime;
}

QString PropertyRow(const TJQAction& action, const TPropertyInfo& property, const TInitialTexts& initialTexts)
{
    const TTypeInfo& type = property.Type;
    const QString help = TStringList(action.GetPropertyHelp()).Value(property.Name);
    const auto initialText = initialTexts.find(property.Name);
    // A fixed text wins, then a varying property gets an empty cell, as its value would change the
    // file from run to run. Only the rest are read from the object.
    const QString initially = initialText != initialTexts.end() ? initialText->second
                              : Varies(action, property)        ? QString()
                                                                : GetPropAsString(action, property);
    const QStringList cells = {'`' + property.Name + '`', type.Enum ? type.Enum->ValueNames().join(", ") : type.Name,
                               Cell(initially), Cell(help.isEmpty() ? property.Caption : help)};
    return "| " + cells.join(" | ") + " |\n";
}

// Leaves out what `without` already publishes; a property that `without` has but does not publish
// stays in. With no rows the result is empty, so no header stands alone.
QString PropertyTable(const TJQAction& action, const TClassInfo& without, const TInitialTexts& initialTexts = {})
{
    QString rows;
    for (const TPropertyInfo* property : GetPropertyList(action, false)) {
        const TPropertyInfo* inherited = without.FindProperty(property->Name);
        if (property->CanRead() && property->CanWrite() && !(inherited && inherited->IsPublished))
            rows += PropertyRow(action, *property, initialTexts);
    }
    return rows.isEmpty() ? rows : "\n| Property | Values | Initially | Meaning |\n|---|---|---|---|\n" + rows;
}

QString Section(const TJQAction& action)
{
    // Made once, on the first section, as the measure of the scripts that a bare action has: only
    // names it lacks count as the action's own.
    static const auto plain = Create<TJQAction>();
    QStringList events;
    for (const auto& script : action.Scripts())
        if (!plain->GetScriptByName(script->Name))
            events.append(script->Name);
    return "\n### " + action.GetActionName() + "\n\nStored as `" + GetSerializeName(action) + "`." +
           (events.isEmpty() ? QString() : " Its own script events: " + events.join(", ") + '.') + '\n' +
           PropertyTable(action, TJQAction::StaticClassInfo());
}

// The first table sets a bare action against `TObject`, and each section sets its action against
// `TJQAction`, so the shared properties are not repeated in every section.
QString Reference()
{
    QString text = "# Actions\n\nMade from the class descriptions by `cmake --build build --target action_reference`.\n"
                   "\n## What every action has\n" +
                   PropertyTable(*Create<TJQAction>(), TObject::StaticClassInfo(), CommonInitialTexts);
    for (const TBuildActionCategory& category : ActionService()->GetCategories()) {
        text += "\n## " + category.Name + '\n';
        for (const auto& type : category.Actions)
            text += Section(As<TJQAction>(*type->ActionClass->CreateInstance()));
    }
    return text;
}

} // namespace
} // namespace Quillax

int main()
{
    using namespace Quillax;
    return RunBuildStep("ActionReference FILE [PACKAGE]...", [](const QStringList& arguments) {
        // Packages must be loaded before `Reference` asks the service for its categories. With
        // FILE alone the loop does nothing.
        for (const QString& package : arguments.mid(1))
            CorePackageLoaderService()->LoadPackage(package + ".bpl", *NewPackageLoadContext(false));
        // The whole text is made before the file is touched, so an exception in `Reference` leaves
        // the old file as it was.
        WriteAllBytes(arguments.first(), ToUtf8(Reference()));
    });
}
