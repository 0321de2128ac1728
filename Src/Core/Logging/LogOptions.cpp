/*
 * Describes the logging options to the options framework and settles the values that depend on
 * others. `LoadOptions` lets the base class read the stored values first, then fills in an export
 * style or theme that was never stored. The extra style sheet options are a list of lines in
 * memory and one text with tabs in the store.
 */
#include "Core/Logging/LogOptions.h"

#include "Core/Options/OptionsService.h"

namespace Quillax {

namespace {

// Strict, so that only a tab separates entries and a value with blanks, such as "title=Nightly
// build", stays whole.
TStringList TabDelimitedList()
{
    TStringList list;
    list.Delimiter = u'\t';
    list.StrictDelimiter = true;
    return list;
}

QString StoredXMLOptions(TJQLogOptions& options)
{
    TStringList list = TabDelimitedList();
    list.AddStrings(options.OtherXMLOptions);
    return list.DelimitedText();
}

// The reverse of `StoredXMLOptions`: "a=1" and "b=2" with a tab between them become two lines.
// Both must use the same list settings, or stored options would split differently when read.
void ReadXMLOptions(TJQLogOptions& options, const QString& text)
{
    TStringList list = TabDelimitedList();
    list.SetDelimitedText(text);
    options.AssignOtherXMLOptions(list.Text());
}

// A missing value counts as 1 and so as light, and any other number means dark. A failure to read
// the setting also gives light, so it does not keep the log options from loading.
TLogExportHtmlTheme ThemeOfStudio()
{
    try {
        const auto reader = NewOptionsReader(TJQOptionType::ktUser);
        reader->SetKey("IDEDesignTime");
        return reader->ReadInteger("Theme", 1) == 1 ? TLogExportHtmlTheme::Light : TLogExportHtmlTheme::Dark;
    } catch (const Exception&) {
        return TLogExportHtmlTheme::Light;
    }
}

} // namespace

TJQLogOptions::TJQLogOptions() : TJQOptionsObject({"Orvanta", "Logging", "Orvanta\\Logging", TJQOptionType::ktUser}) {}

void TJQLogOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("ConfirmClearLogFile", &Self::ConfirmClearLogFile);
    type.Property("ConfirmDeleteRunLog", &Self::ConfirmDeleteRunLog);
    type.Property("IncludeActionOutput", &Self::IncludeActionOutput);
    type.Property("OnlyIncludeErrorAction", &Self::OnlyIncludeErrorAction);
    type.Property("IncludeActionRunTime", &Self::IncludeActionRunTime);
    // The default described here is true while the member itself starts as false. The same goes
    // for the other properties below with `Default(true)`, so a change to one of the two values
    // does not change the other.
    type.Property("IncludeActionStartTime", &Self::IncludeActionStartTime).Default(true);
    type.Property("IncludeActionEndTime", &Self::IncludeActionEndTime).Default(true);
    type.Property("IncludeActionType", &Self::IncludeActionType).Default(true);
    type.Property("IncludeSummary", &Self::IncludeSummary);
    type.Property("IncludeHeading", &Self::IncludeHeading);
    type.Property("IncludeLineNumbers", &Self::IncludeLineNumbers);
    type.Property("IncludeSearch", &Self::IncludeSearch);
    // The stored name differs from the property's. Renaming it would leave values saved under the
    // old name unread.
    type.Property("OtherXMLOptions", &Self::OtherXMLOptions)
        .StoredAs("IncludeOtherXMLOptions")
        .StoredForm(&StoredXMLOptions, &ReadXMLOptions);
    type.Property("LogHistoryCount", &Self::LogHistoryCount);
    type.Property("LiveLogging", &Self::LiveLogging);
    type.Property("AutoCollapse", &Self::AutoCollapse);
    type.Property("ShowMessagesError", &Self::ShowMessagesError).Default(true);
    type.Property("ShowMessagesInfo", &Self::ShowMessagesInfo).Default(true);
    type.Property("ShowMessagesSuccess", &Self::ShowMessagesSuccess).Default(true);
    type.Property("ShowMessagesWarning", &Self::ShowMessagesWarning).Default(true);
    type.Property("ShowMessageHierarchy", &Self::ShowMessageHierarchy).Default(true);
    type.Property("ShowHiddenActions", &Self::ShowHiddenActions);
    type.Property("SwitchToLiveLoggingTabIfEnabled", &Self::SwitchToLiveLoggingTabIfEnabled);
    type.Property("DefExportFormat", &Self::DefExportFormat);
    // Unset stands for a theme that was never chosen, which `LoadOptions` looks for. The member
    // starts as Dark, so it could not tell that case from a choice of the user.
    type.Property("DefExportHtmlTheme", &Self::DefExportHtmlTheme).Default(TLogExportHtmlTheme::Unset);
    type.Property("DefExportHtmlStyle", &Self::DefExportHtmlStyle);
    type.Property("DefaultHTMLExportTemplate", &Self::DefaultHTMLExportTemplate);
}

void TJQLogOptions::AssignOtherXMLOptions(const QString& text)
{
    OtherXMLOptions.SetText(text);
}

void TJQLogOptions::SetLiveLoggingForThisRun(bool liveLogging)
{
    // The flag is put back, not cleared, so an earlier change that still waits to be saved keeps
    // counting as one.
    const bool wasModified = IsModified();
    LiveLogging = liveLogging;
    SetModified(wasModified);
}

void TJQLogOptions::LoadOptions(IJQOptionsReader& reader)
{
    Inherited::LoadOptions(reader);
    // A template that is neither empty nor the flat style sheet implies the custom style, but only
    // where no style is stored: a stored one wins.
    const bool hasOwnTemplate = !MatchText(DefaultHTMLExportTemplate, {u"", FlatStylesheetName});
    if (hasOwnTemplate && !reader.ValueExists("DefExportHtmlStyle"))
        DefExportHtmlStyle = TLogExportHTMLStyle::Custom;
    if (DefExportHtmlTheme == TLogExportHtmlTheme::Unset)
        DefExportHtmlTheme = ThemeOfStudio();
    // Comes last, since the style and theme derived above are not changes made by the user.
    SetModified(false);
}

TRef<IJQLogOptions> LogOptions()
{
    return FindOptions<TJQLogOptions>();
}

} // namespace Quillax
