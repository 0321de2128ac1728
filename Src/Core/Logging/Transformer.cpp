/*
 * Turns an XML export of the log into an HTML page through a style sheet. `Transform` chooses the
 * style sheet and its parameters, then tries to write the page in pieces if the style sheet is an
 * installed one. When that is not possible, it loads the whole log and builds the page in memory.
 * Failures to load or write are raised as `ExportIOException`, with the file's name or the cause
 * in the text.
 */
#include "Core/Logging/Transformer.h"

#include "Core/Interfaces/StringExpand.h"
#include "Core/Logging/LogOptions.h"
#include "Core/Logging/PageInPieces.h"
#include "Core/Options/OptionsService.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Xml/Xsl.h"

#include <optional>

namespace Quillax {

namespace {

using enum TJQLogExportOption;

// The names are those the style sheets know the parameters by, so renaming one here needs the same
// change there.
constexpr std::pair<const char*, TJQLogExportOption> FlagParameters[] = {
    {"ErrorsOnly", eoErrorActionsOnly},
    {"IncludeOutput", eoIncludeActionOutput},
    {"IncludeActionRunTime", eoIncludeActionRunTime},
    {"IncludeActionStartTime", eoIncludeActionStartTime},
    {"IncludeActionEndTime", eoIncludeActionEndTime},
    {"IncludeActionType", eoIncludeActionType},
    {"IncludeHeading", eoIncludeHeading},
    {"IncludeSummary", eoIncludeSummary},
    {"LineNumbers", eoIncludeLineNumbers},
    {"IncludeSearch", eoIncludeSearch}};

void CheckFormat(TExportFormat format)
{
    if (format == TExportFormat::efXML)
        throw ExportIOException("XML is no longer transformed!");
    if (format == TExportFormat::efText)
        throw ExportIOException("Text is no longer transformed!");
    if (format != TExportFormat::efHTML)
        throw ExportIOException("Invalid Export format in TJQLogTransformer.Transform : " +
                                QString::number(int(format)));
}

QString InstalledStylesheet(QStringView name)
{
    return ProgramFolder() + "/Stylesheets/" + name.toString();
}

// The request's own file comes first, then the installed style it names, and only for `Custom`
// without a file the template from the options.
QString StylesheetFor(const TLogExportRequest& request)
{
    if (!request.TemplateFile.isEmpty())
        return request.TemplateFile;
    if (request.HTMLStyle != TLogExportHTMLStyle::Custom)
        return InstalledStylesheet(request.HTMLStyle == TLogExportHTMLStyle::Tree ? TreeStylesheetName
                                                                                  : FlatStylesheetName);
    const QString custom = OptionsOrDefaults<TJQLogOptions>()->DefaultHTMLExportTemplate;
    if (custom.isEmpty())
        return InstalledStylesheet(TreeStylesheetName);
    // The options may hold just the name of the flat style sheet, in any case, which then means
    // the installed one. Other text is used as the file name as it stands.
    return SameText(custom, FlatStylesheetName) ? InstalledStylesheet(FlatStylesheetName) : custom;
}

TXmlDocument LoadLog(const QString& fileName)
{
    if (!FileExists(fileName))
        throw ExportIOException("XML file not found: " + fileName);
    try {
        return TXmlDocument::FromFile(fileName);
    } catch (const Exception& error) {
        throw ExportIOException("Failed to load XML file  : " + error.Message() + CRLF + " File : " + fileName);
    }
}

TXslTemplate LoadStylesheet(const QString& fileName)
{
    if (!FileExists(fileName))
        throw ExportIOException("Stylesheet not found: " + fileName);
    try {
        return TXslTemplate::FromFile(fileName);
    } catch (const Exception& error) {
        throw ExportIOException("Failed to load stylesheet : " + error.Message() + CRLF + " File : " + fileName);
    }
}

TXslParameters ParametersFor(const TLogExportRequest& request)
{
    const auto expand = [&](const QString& text) {
        return request.Expander ? request.Expander->ExpandString(text, false) : text;
    };
    TXslParameters parameters;
    for (const QString& line : request.OtherXMLParameters) {
        const qsizetype equals = line.indexOf(u'=');
        // Only the first "=" separates, so "Title=a=b" gives Title the value "a=b". A line without
        // "=", with nothing before it, or whose name expands to nothing is skipped.
        if (const QString name = equals > 0 ? expand(line.left(equals)) : QString(); !name.isEmpty())
            parameters.emplace_back(name, expand(line.mid(equals + 1)));
    }
    // Every flag is passed, also when it is off, so a style sheet's own default does not decide.
    for (const auto& [name, option] : FlagParameters)
        parameters.emplace_back(name, request.Options.Contains(option) ? "1" : "0");
    // Left out when unset, so that the style sheet's default applies.
    if (request.HTMLTheme != TLogExportHtmlTheme::Unset)
        parameters.emplace_back("Theme", EnumName(request.HTMLTheme));
    return parameters;
}

/// The installed style sheets make their page a piece at a time.
bool TakesPieces(const QString& stylesheet)
{
    // Compares whole paths, so a copy of an installed style sheet in another folder takes the way
    // through memory.
    return stylesheet == InstalledStylesheet(FlatStylesheetName) ||
           stylesheet == InstalledStylesheet(TreeStylesheetName);
}

template <class TWrite>
void WriteOutput(const TWrite& write)
{
    // `EExportStopped` is itself an `ExportIOException`. Without its own handler ahead of the
    // general one, a stop would be reported as a failure to write.
    try {
        write();
    } catch (const EExportStopped&) {
        throw;
    } catch (const Exception& error) {
        throw ExportIOException("Error createing output file : " + error.Message());
    }
}

} // namespace

// Gives true on each normal return; a failure or a stop is raised instead.
bool TJQLogTransformer::Transform(const TLogExportRequest& request, const QString& xmlFileName) const
{
    CheckFormat(request.Format);
    const QString stylesheetName = StylesheetFor(request);
    const TXslParameters parameters = ParametersFor(request);
    // Compiled once, also for a log that its pieces do not take.
    std::optional<TXslTemplate> stylesheet;
    if (TakesPieces(stylesheetName)) {
        // Checked here because `LoadLog`, which makes the same check, is not reached when the
        // pieces succeed.
        if (!FileExists(xmlFileName))
            throw ExportIOException("XML file not found: " + xmlFileName);
        stylesheet = LoadStylesheet(stylesheetName);
        bool isWritten = false;
        WriteOutput([&] {
            // False means that this log cannot be written in pieces, and the code below then does
            // it as a whole.
            isWritten = WritePageInPieces(*stylesheet, parameters, xmlFileName, request.FileName, request.IsStopped);
        });
        if (isWritten)
            return true;
    }
    const TXmlDocument log = LoadLog(xmlFileName);
    // Still empty only for a style sheet that does not take pieces.
    if (!stylesheet)
        stylesheet = LoadStylesheet(stylesheetName);
    WriteOutput([&] {
        // The page is complete in memory before the output file is touched. A failed
        // transformation, or a stop noticed just after it, therefore leaves an existing file
        // unchanged.
        const QByteArray page = stylesheet->Transform(log, parameters);
        if (request.IsStopped && request.IsStopped())
            throw EExportStopped("The export was stopped, and its file left as it was");
        WriteAllBytes(request.FileName, page);
    });
    return true;
}

TRef<IJQLogTransformer> CreateLogTransformer()
{
    return Create<TJQLogTransformer>();
}

} // namespace Quillax
