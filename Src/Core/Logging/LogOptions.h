#pragma once

#include "Core/Interfaces/Types.h"
#include "Core/Options/OptionsObject.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

/// In the folder "Stylesheets" beside the program.
inline constexpr QStringView FlatStylesheetName = u"ConvertLogToHTML.xsl";
inline constexpr QStringView TreeStylesheetName = u"ConvertLogToHTMLTree.xsl";

/// How the user wants logs shown and exported.
class TJQLogOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQLogOptions, TJQOptionsObject);

public:
    TJQLogOptions();

    bool ConfirmClearLogFile = true;
    bool ConfirmDeleteRunLog = true;
    bool IncludeActionOutput = true;
    bool OnlyIncludeErrorAction = false;
    bool IncludeActionRunTime = true;
    bool IncludeActionStartTime = false;
    bool IncludeActionEndTime = false;
    bool IncludeActionType = false;
    bool IncludeSummary = true;
    bool IncludeHeading = true;
    bool IncludeLineNumbers = true;
    bool IncludeSearch = true;
    /// Lines of the form "name=value" for the style sheet.
    TStringList OtherXMLOptions;
    int LogHistoryCount = 25;
    bool LiveLogging = false;
    bool AutoCollapse = true;
    bool ShowMessagesError = false;
    bool ShowMessagesInfo = false;
    bool ShowMessagesSuccess = false;
    bool ShowMessagesWarning = false;
    bool ShowMessageHierarchy = false;
    bool ShowHiddenActions = false;
    bool SwitchToLiveLoggingTabIfEnabled = true;
    TExportFormat DefExportFormat = TExportFormat::efHTML;
    TLogExportHtmlTheme DefExportHtmlTheme = TLogExportHtmlTheme::Dark;
    TLogExportHTMLStyle DefExportHtmlStyle = TLogExportHTMLStyle::Flat;
    QString DefaultHTMLExportTemplate = FlatStylesheetName.toString();

    /// Sets the list from a text of lines.
    void AssignOtherXMLOptions(const QString& text);
    /// Changes `LiveLogging` without making the options modified.
    void SetLiveLoggingForThisRun(bool liveLogging);

    void LoadOptions(IJQOptionsReader& reader) override;
};

using IJQLogOptions = TJQLogOptions;

/// Null until a host has called `RegisterLogOptions`; `OptionsOrDefaults<TJQLogOptions>()` never is.
TRef<IJQLogOptions> LogOptions();

} // namespace Quillax
