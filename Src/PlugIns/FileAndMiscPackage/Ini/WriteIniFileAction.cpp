/*
 * Writes one entry to an INI file, or deletes it if the new value is blank and DeleteIfBlank is
 * set. Execute expands the settings, checks the file and the number, and then lets Converted
 * produce the text to store along with the text to log. Only after that is the file changed, and
 * exceptions from the conversion or the change are reported as a failed write.
 */
#include "PlugIns/FileAndMiscPackage/Ini/WriteIniFileAction.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Storage/IniFile.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

using enum TIniValueType;

void TWriteIniFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ini.write").ActionName("Write Ini File").Help(940, "Plugins/WriteIniFile.html");
    type.Property("NewValue", &Self::NewValue)
        .Caption("New Value")
        .Help("The new value to write. It may contain variables.");
    type.Property("AllowCreate", &Self::AllowCreate)
        .Caption("AllowCreate")
        .Help("Allow the Ini File to be created if it does not exist.");
    DescribeValueType(type);
    type.Property("DeleteIfBlank", &Self::DeleteIfBlank);
}

bool TWriteIniFileAction::Execute()
{
    const QString cannotWriteValue = "Unable to Write Value to Ini File : ";
    const TPath file = ExpandIniFile(CannotWriteFile);
    const TExpandedText value = ExpandOrFail(cannotWriteValue, NewValue);
    const QString name = ExpandOrFail(cannotWriteValue, ValueName).Value;
    const QString section = ExpandSection(CannotWriteSection);
    // With AllowCreate set, a missing file is no error and the write goes ahead.
    if (!AllowCreate && !FileExists(file))
        return Fail(CannotWriteFile + file.Shown(), "File does not Exist!");
    CheckWritable(file);
    // Checked ahead of the conversion to give a message of its own, with the value in masked form.
    if (GetValueType() == vtInteger && !TryStrToInt(value.Value))
        return Fail("New Value is not an integer : " + value.Masked);

    try {
        const auto [text, shown] = Converted(value);
        LogInfo(
            Format("Writing to IniFile: %sSection : %s ValueName: %s Value: %s", file.Shown(), section, name, shown));
        // The converted text is tested, so only a string can be blank: an integer or a Boolean has
        // become digits by now, and "0" is still written.
        if (DeleteIfBlank && text.isEmpty())
            TIniFile(file).DeleteKey(section, name);
        else
            TIniFile(file).WriteString(section, name, text);
    } catch (const std::exception& error) {
        return Fail(CannotWriteFile + file.Shown(), MessageOf(error));
    }
    return true;
}

TExpandedText TWriteIniFileAction::Converted(const TExpandedText& value) const
{
    if (GetValueType() == vtString)
        return value;
    const bool isFlag = GetValueType() == vtBool;
    // A Boolean goes into the file as 1 or 0, which is the form that TReadIniFileAction
    // understands, while the log shows it as a word.
    const int number = isFlag ? StrToBool(value.Value) : StrToInt(value.Value);
    const QString shown = isFlag ? BoolToStr(number != 0) : IntToStr(number);
    // If masking changed anything, the log gets the masked text in place of the converted value,
    // which would reveal it.
    return {IntToStr(number), value.Masked == value.Value ? shown : value.Masked};
}

} // namespace Quillax
