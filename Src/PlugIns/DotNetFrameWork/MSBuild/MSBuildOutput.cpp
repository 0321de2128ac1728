/*
 * Translates MSBuild output into log entries, message groups and counts. `Start` sets the mode
 * that `ProcessLine` follows: tagged lines go on to `ProcessEvent`, console lines are just
 * searched for the closing totals. `FOpenGroups` tracks the groups opened here, so that `EndGroup`
 * and `Finish` close no others.
 */
#include "PlugIns/DotNetFrameWork/MSBuild/MSBuildOutput.h"

#include "Core/ActionBase/Action.h"
#include "PlugIns/DotNetFrameWork/MSBuild/MSBuildLocator.h"

namespace Quillax {

using enum TMSBuildVersion;

QString TJQMSBuildStructuredOutputHelper::GetLoggerAssembly(TMSBuildVersion version)
{
    switch (version) {
    case v2:
    case v3:
        return "Quellbrook.MSBuild.Logging.v2.0.dll";
    case v35:
        return "Quellbrook.MSBuild.Logging.v3.5.dll";
    case vUnknown:
        return {};
    default:
        return "Quellbrook.MSBuild.Logging.v4.0.dll";
    }
}

void TJQMSBuildStructuredOutputHelper::Start(bool structured)
{
    FWarnings = FErrors = FOpenGroups = 0;
    FStructured = structured;
}

void TJQMSBuildStructuredOutputHelper::ProcessLine(const QString& line)
{
    if (!FStructured)
        return CheckForErrorsAndWarnings(line);
    // A tagged line is a bar, two characters, a bar and the text: "|11|Unused variable" gives tag
    // 11 and "Unused variable". Lines of another shape are logged as they are.
    if (line.size() < 4 || line[0] != u'|' || line[3] != u'|')
        return FAction.LogInfo(line);
    const QString tagText = line.mid(1, 2);
    bool isNumber = false;
    int tag = tagText.toInt(&isNumber);
    // Zero sends an unreadable tag to the unknown-tag branch, which still shows its original
    // characters.
    if (!isNumber)
        tag = 0;
    ProcessEvent(tag, tagText, line.mid(4));
}

void TJQMSBuildStructuredOutputHelper::ProcessEvent(int tag, const QString& tagText, const QString& text)
{
    // The text is logged as well, so nothing is lost, but `FWarnings` is left alone because these
    // warnings are not the build's own.
    if (tag == 0 || tag > 24) {
        FAction.LogWarning("WARNING : This message was marked with unknown logging tag " + tagText);
        FAction.LogWarning(text);
        return;
    }
    switch (tag) {
    case 10:
    case 22:
    case 23:
    case 24:
        FAction.LogInfo(text);
        break;
    case 11:
        FAction.LogWarning(text);
        ++FWarnings;
        break;
    case 12:
        FAction.LogError(text);
        ++FErrors;
        break;
    case 13:
    case 14:
    case 15:
        // Each group opened here must raise the count, or its closing event would be ignored.
        FAction.StartMessageGroup(text, TMessageGroupType::gtMessages, TStatusTag::Information);
        ++FOpenGroups;
        break;
    case 16:
    case 17:
        EndGroup(tag == 16);
        break;
    case 18:
    case 21:
        // The text is logged before the group ends, so that it appears inside it.
        FAction.LogInfo(text);
        EndGroup(false);
        break;
    case 19:
    case 20:
        if (!text.isEmpty())
            FAction.LogInfo(text);
        EndGroup(true);
        break;
    default:
        break;
    }
}

void TJQMSBuildStructuredOutputHelper::EndGroup(bool succeeded)
{
    // A closing event without its opening one must not close a group that the action itself opened.
    if (FOpenGroups == 0)
        return;
    --FOpenGroups;
    FAction.EndMessageGroup(succeeded ? TStatusTag::Success : TStatusTag::Error);
}

// Leaves the count at zero, so calling it again does nothing.
void TJQMSBuildStructuredOutputHelper::Finish()
{
    while (FOpenGroups > 0) {
        --FOpenGroups;
        FAction.EndMessageGroup();
    }
}

// In "    3 Warning(s)" the word starts at 6; the five characters before the blank are trimmed to
// "3". A missing word or a text that is no number adds 0. Counts add up, so several summaries in
// one run are summed.
void TJQMSBuildStructuredOutputHelper::CheckForErrorsAndWarnings(const QString& line)
{
    const auto count = [&line](const char* word) {
        const qsizetype at = line.indexOf(QLatin1String(word));
        return at < 1 ? 0 : line.left(at - 1).trimmed().toInt();
    };
    FWarnings += count("Warning(s)");
    FErrors += count("Error(s)");
}

} // namespace Quillax
