/*
 * Holds the properties and checks that the INI actions share. The Expand methods turn stored text
 * into usable values and throw EFailAction when that is impossible, so a derived Execute can use
 * their results without testing them. CheckWritable works the same way and takes the path that
 * ExpandIniFile returned.
 */
#include "PlugIns/FileAndMiscPackage/Ini/CustomIniFileAction.h"

#include "Platform/Files/PathText.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

namespace Quillax {

void TCustomIniFileAction::Describe(TClassBuilder<Self>& type)
{
    type.Group("Ini File");
    type.Property("IniFile", &Self::IniFile)
        .Caption("Ini File")
        .Help("The fully qualified path to the ini file.")
        .Required("Ini File", "Ini file has not been set");
    type.Property("Section", &Self::Section)
        .Caption("Section")
        .Help("The ini file section to read or write")
        .Required("Section", "The section has not been set");
}

void TCustomIniValueAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("ValueName", &Self::ValueName)
        .Caption("Value Name")
        .Help("The name of the value to read/write")
        .Required("Value Name", "The value name has not been set");
}

TExpandedText TCustomIniFileAction::ExpandOrFail(const QString& failure, const QString& text)
{
    try {
        return ExpandBothForms(text, true);
    } catch (const std::exception& error) {
        // Logs the text as stored, since there is no expanded form to show.
        LogError(failure + text);
        throw EFailAction(MessageOf(error));
    }
}

QString TCustomIniFileAction::ExpandSection(const QString& failure)
{
    // Trimmed before the test, so a variable that expands to blanks counts as no section.
    const QString section = Trim(ExpandOrFail(failure, Section).Value);
    if (section.isEmpty()) {
        LogError(failure + Section);
        throw EFailAction("Section Name not specified");
    }
    return section;
}

TPath TCustomIniFileAction::ExpandIniFile(const QString& failure)
{
    const QString path = ExpandOrFail(failure, IniFile).Value;
    // For example, "app.ini" is refused and "conf/app.ini" passes.
    if (ExtractFilePath(path).isEmpty())
        throw EFailAction("No path to the Ini File specified!");
    return path;
}

void TCustomIniFileAction::CheckWritable(const TPath& file) const
{
    if (IsReadOnlyFile(file))
        throw EFailAction("File : " + file.Shown() + " is marked as Read Only!");
}

} // namespace Quillax
