/*
 * Loads a whole text file, then stores it in a variable if asked to and runs the `OnReadLine`
 * script for each line. Both uses share one string, and storing comes first, so the script sees
 * the text as `StoreContents` left it. A missing file or an exception while reading fails the
 * action.
 */
#include "PlugIns/FileAndMiscPackage/Text/ReadTextFileAction.h"

#include "Platform/Files/PathText.h"
#include "Platform/Files/TextFile.h"

namespace Quillax {

void TJQReadTextFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.text.read").ActionName("Read Text File");
    type.Help(3260, "Plugins/ReadTextFile.html").Group("Read Text File");
    type.Property("FileName", &Self::FileName)
        .Caption("File Name")
        .Help("Name of file to read")
        .Required("File Name", "Filename has not been set");
    type.Property("JQVariable", &Self::JQVariable).Caption("Variable").Help("Variable to hold contents of file");
    type.Property("PutContentsInVar", &Self::PutContentsInVar)
        .Caption("Put File Contents in Variable")
        .Help("Put the contents of the file into a variable");
    type.Property("EscapeVariables", &Self::EscapeVariables)
        .Caption("Escape Variables")
        .Help("All variable markers will be escaped in the text");
    type.Property("AllowSharedReading", &Self::AllowSharedReading);
}

void TJQReadTextFileAction::AddActionScripts()
{
    Inherited::AddActionScripts();
    AddScript("OnReadLine", "Action, LineText");
}

QString TJQReadTextFileAction::GetFormattedDescription() const
{
    return "Read Text File [ " + ExtractFileName(FileName) + " ]";
}

bool TJQReadTextFileAction::Execute()
{
    const TPath file = ExpandRequired("FileName", FileName).Value;
    // Checked ahead of the read so that a missing file gets a message of its own.
    if (!FileExists(file))
        return Fail("ERROR - File does not exists: " + file.Shown());

    LogInfo("Reading file...");
    try {
        QString text = ReadAllText(file);
        if (PutContentsInVar && !JQVariable.isEmpty())
            StoreContents(text);
        // A script that fails does not fail the action.
        if (HasScriptEvent("OnReadLine"))
            for (const QString& line : SplitLines(text))
                RunScriptEvent("OnReadLine", {{"LineText", line}});
    } catch (const std::exception& error) {
        return Fail("Failed to read from text file:", MessageOf(error));
    }
    return Succeed("Successfully read file " + file.Shown());
}

void TJQReadTextFileAction::StoreContents(QString& text)
{
    // A default `QChar` is the null character, so this takes each null out of the text, for the
    // variable and for the script alike.
    text.remove(QChar());
    if (EscapeVariables) {
        LogInfo("Escaping variables...");
        // `50% $(Dir)` becomes `50%% $$(Dir)`; a dollar sign with no bracket after it stays
        // single.
        text.replace(u'%', u"%%"_s).replace(u"$("_s, u"$$("_s);
    }
    SetVariable(JQVariable, text);
}

} // namespace Quillax
