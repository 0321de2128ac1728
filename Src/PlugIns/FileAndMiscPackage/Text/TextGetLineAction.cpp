/*
 * Picks one item out of a text by its position and stores it in a variable. Execute takes the text
 * from LoadText, expands variables if asked, and then brings the text into a regular form, with
 * one kind of separator and one of them at the end. IndexIn and the final cut work on that form,
 * so the steps must stay in this order. Empty input or an empty item fails the action before the
 * variable is set.
 */
#include "PlugIns/FileAndMiscPackage/Text/TextGetLineAction.h"

#include "Core/Utils/Strings.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/TextFile.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/Secrets.h"

namespace Quillax {

using enum TJQLine;
using enum TJQLineSep;

void TJQTextGetLineAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.text.getline").ActionName("Get Text At Index").Group("Get Text At Index");
    type.Property("ExpandActionLogTitle").Default(false);
    type.Property("FileName", &Self::FileName)
        .Caption("Filename")
        .Help("Specify the name of a text file to read")
        .RequiredWhen(&Self::UseFile, "FileName", "Input file not specified");
    type.Property("UseFile", &Self::UseFile)
        .Caption("Use Input File")
        .Help("Read the text from the file instead of the source text");
    type.Property("SourceText", &Self::SourceText)
        .Caption("Source Text")
        .Help("The text to take the line from when no file is used");
    type.Property("LineToGet", &Self::LineToGet)
        .Caption("Line To Get")
        .Help("The line type of return. Allows for getting the first, last or a specific index line.");
    type.Property("LineIndex", &Self::LineIndex)
        .Caption("Line Index")
        .Help("The index line to return if index line type is choosen.");
    type.Property("ExpandVars", &Self::ExpandVars)
        .Caption("Expand Variables")
        .Help("Check this option to expand variables in the source text");
    type.Property("OutVariable", &Self::OutVariable)
        .Caption("Variable")
        .Help("The variable that receives the line")
        .Required("Variable", "Output variable not specified");
    type.Property("LineSepType", &Self::LineSepType)
        .Caption("Seperator Type")
        .Help("The type of seperator to use to determine a line has been counted in the list.");
    type.Property("CustomLineSepChar", &Self::CustomLineSepChar)
        .Caption("Custom Seperator Char")
        .Help("The custom seperator character to use to determine a line has been counted.");
}

QString TJQTextGetLineAction::GetFormattedDescription() const
{
    // The %% pairs print single percent signs. With tlIndex, LineIndex 2, no file and the variable
    // Line, this gives "Get [Index 2] from [text list], output to [%Line%]".
    return Format("Get [%s] from [%s], output to [%%%s%%]", ItemName(), UseFile ? FileName : "text list", OutVariable);
}

bool TJQTextGetLineAction::Execute()
{
    if (OutVariable.isEmpty())
        return Fail("Output variable not set");
    QString text = LoadText();
    if (text.isEmpty())
        return Fail(Format("Unable to read line [%s]. No text was provided.", ItemName()));
    // Applies to text read from a file as well as to SourceText.
    if (ExpandVars)
        text = ExpandRequired("Source Text", text).Value;

    // Separator answers \n for tlsCRLF, so the pairs are reduced to that first. With tlsLF nothing
    // is converted, and a line of a CRLF text keeps its \r.
    if (LineSepType == tlsCRLF)
        text.replace(CRLF, u"\n"_s);
    // The last item needs a separator behind it as well, because IndexIn counts separators and not
    // items.
    EnsureLastChar(text, Separator());
    const int index = IndexIn(text);
    const QString item = StrBetween(text, Separator(), Separator(), index, 1);
    if (item.isEmpty())
        return Fail(Format("Not text was found at index [%d]", index));
    SetVariable(OutVariable, item);
    return Succeed(Format("Text at [%s] position is [%s]", ItemName(), ShownFor(*this, OutVariable, item)));
}

// Returns the text unexpanded, since Execute does that for both sources. Only a failure to open
// the file becomes an EFailAction here; other exceptions pass through as they are.
QString TJQTextGetLineAction::LoadText()
{
    if (!UseFile) {
        LogInfo("Loaded text.");
        return SourceText;
    }
    const TPath file = ExpandRequired("FileName", FileName).Value;
    try {
        const QString text = ReadAllText(file);
        LogInfo("Loaded text from [" + file.Shown() + "].");
        return text;
    } catch (const EFOpenError& error) {
        throw EFailAction(Format("Unable to load [%s]. Error that occurred [%s]", file.Shown(), error.Message()));
    }
}

QString TJQTextGetLineAction::ItemName() const
{
    if (LineToGet == tlIndex)
        return Format("Index %d", LineIndex);
    return LineToGet == tlFirst ? "First" : "Last";
}

QChar TJQTextGetLineAction::Separator() const
{
    switch (LineSepType) {
    case tlsCR:
        return u'\r';
    case tlsTab:
        return u'\t';
    case tlsCustom:
        return CustomLineSepChar;
    default:
        return u'\n';
    }
}

/// The text ends with a separator.
int TJQTextGetLineAction::IndexIn(const QString& text) const
{
    // With a comma as separator, "a,b,c" has become "a,b,c," by now: three separators, so the last
    // index is 2.
    if (LineToGet == tlLast)
        return int(text.count(Separator())) - 1;
    return LineToGet == tlIndex ? LineIndex : 0;
}

} // namespace Quillax
