/*
 * Finds matches in a variable, a file or the files of a set, judges their number and writes what
 * was replaced. `Execute` checks the settings and takes either the single route or the file set
 * route; both have `SearchInsideSourceString` edit a loaded text and then pass `FMatchCount` to
 * `CheckActionResult`. In the single route the count is judged before any text is written, so a
 * failed check leaves the target as it was. Errors travel as exceptions and become a failed action
 * in `Execute`.
 */
#include "PlugIns/FileAndMiscPackage/Text/TextFindAction.h"

#include "Core/Interfaces/FileSets.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/TextFile.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

#include <QSet>

namespace Quillax {

using enum TJQReplaceMode;
using enum TTextFindBehaviour;

namespace {

QString Shortened(const QString& text)
{
    // With no line break `indexOf` gives -1, and `left(-1)` returns the whole text. A line of 10
    // characters is kept, and one of 11 becomes its first 8 and three dots.
    const QString line = text.left(text.indexOf(CRLF));
    return line.size() > 10 ? line.left(8) + "..." : line;
}

/// A file that a set also names through a link would otherwise have its replaced text replaced again.
std::vector<TPath> FilesOf(const std::vector<TFileRec>& entries, bool eachOnce)
{
    std::vector<TPath> files;
    QSet<QString> seen;
    for (const TFileRec& entry : entries) {
        const TPath file = TPath::Literal(entry.Path);
        if (eachOnce) {
            // The real path serves only as the key; the file is still opened and logged under the
            // path the set lists first.
            const QString real = CanonicalPath(file).Text();
            if (seen.contains(real))
                continue;
            seen.insert(real);
        }
        files.push_back(file);
    }
    return files;
}

} // namespace

void TJQTextFindAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.text.find").ActionName("Text Find / Replace").Keywords("String Regex");
    type.Help(5180, "Plugins/TextFind.html");
    type.Property("UseVariable", &Self::UseVariable);
    type.Property("JQVariable", &Self::JQVariable);
    type.Property("SourcePath", &Self::SourcePath);
    type.Property("SearchString", &Self::SearchString);
    type.Property("MatchRegExpr", &Self::MatchRegExpr);
    type.Property("CaseSensitive", &Self::CaseSensitive);
    type.Property("WholeWords", &Self::WholeWords);
    type.Property("TextFindBehaviour", &Self::TextFindBehaviour);
    type.Property("FailMatchCount", &Self::FailMatchCount);
    type.Property("FailOnMoreMatchCount", &Self::FailOnMoreMatchCount);
    type.Property("PutCountIntoVar", &Self::PutCountIntoVar);
    type.Property("MatchWildcards", &Self::MatchWildcards);
    type.Property("ReplacementMode", &Self::ReplacementMode);
    type.Property("DestinationFile", &Self::DestinationFile);
    type.Property("DestinationVariable", &Self::DestinationVariable);
    type.Property("WholeLinesOnly", &Self::WholeLinesOnly);
    type.Property("Substitute", &Self::Substitute);
    type.Property("ExpandVarsWhenReplacing", &Self::ExpandVarsWhenReplacing);
    type.Property("ReplacementText", &Self::ReplacementText);
    type.Property("UseFileSet", &Self::UseFileSet);
    type.Property("FileSetName", &Self::FileSetName);
    type.Property("FileSetCountAllMatches", &Self::FileSetCountAllMatches);
    type.Property("MatchType", &Self::MatchType);
    type.Property("WriteBOM", &Self::WriteBOM);
}

void TJQTextFindAction::AddActionScripts()
{
    Inherited::AddActionScripts();
    AddScript("OnFindText", "Action, Count, FoundText, var ReplaceText, Offset");
    AddScript("OnMatchGroup", "Action, Text, MatchIndex, GroupIndex");
}

QString TJQTextFindAction::GetFormattedDescription() const
{
    const QString task =
        Replaces() ? Format("Text Replace [ %s ] with [ %s ] ", Shortened(SearchString), Shortened(ReplacementText))
                   : Format("Text Find [ %s ] ", Shortened(SearchString));
    if (UseVariable)
        return task + " in [ " + JQVariable + " ]";
    return task + (UseFileSet ? " in FileSet [ " + FileSetName : " in [ " + ExtractFileName(SourcePath)) + " ]";
}

bool TJQTextFindAction::Execute()
{
    FMatchCount = 0;
    if (const QString error = ConfigurationError(); !error.isEmpty())
        return Fail("Error: " + error);
    try {
        UseFileSet ? ExecuteFileSetFindReplace() : ExecuteSingleFindReplace();
        return true;
    } catch (const EFindReplaceException& error) {
        // These messages are complete as they stand. The broader handler below adds a heading, so
        // it has to come second.
        return Fail(error.Message());
    } catch (const std::exception& error) {
        return Fail("An error occurred:", MessageOf(error));
    }
}

QString TJQTextFindAction::ConfigurationError() const
{
    if (UseVariable && UseFileSet)
        return "Both \"Use Variable\" and \"Use FileSet\" are enabled.";
    if (UseVariable && JQVariable.isEmpty())
        return "Output variable not set.";
    // With one destination, the result of each file would overwrite that of the file before.
    if (UseFileSet && (ReplacementMode == trDestinationFile || ReplacementMode == trDestinationVariable))
        return Format("Action is configured to search across a FileSet but output to a single destination %s. "
                      "Invalid combination.",
                      ReplacementMode == trDestinationFile ? "file" : "variable");
    return {};
}

void TJQTextFindAction::ExecuteSingleFindReplace()
{
    TPath file;
    if (!UseVariable)
        file = ExpandOrRaise(SourcePath, "Could not expand source file path: ", "Source file path is blank.").Value;
    // Runs between the search and any write, so that a wrong count throws while the target is
    // still untouched.
    const auto judge = [this] {
        SendMatchCount();
        CheckActionResult();
    };
    if (!UseVariable && ReplacementMode == trOriginalFile) {
        ReplaceInPlace(file, judge, [&](const TTextFile& result, bool replaced) -> std::optional<QByteArray> {
            if (!replaced)
                return std::nullopt;
            return BytesToWrite(file, result);
        });
    } else if (!UseVariable && ReplacementMode == trDestinationFile) {
        // The destination, which is known only once the matches are judged, may be the source itself, which is then
        // edited in place. Another is written once the source is free again.
        TPath destination;
        std::optional<TTextFile> elsewhere;
        ReplaceInPlace(file, judge, [&](const TTextFile& result, bool) -> std::optional<QByteArray> {
            // `judge` may just have put the count into a variable that this path uses, so
            // expanding it earlier could name another file.
            destination = ExpandDestinationFile();
            // The bytes are given whether or not anything was replaced, since a destination gets a
            // result in either case.
            if (IsSameFile(destination, file))
                return BytesToWrite(destination, result);
            elsewhere = result;
            return std::nullopt;
        });
        if (elsewhere)
            WriteFile(destination, *elsewhere);
    } else {
        // A variable has no file encoding to keep, so its text is marked as UTF-16, which matters
        // if it goes to a destination file.
        TTextFile source =
            UseVariable ? TTextFile{GetVariableAsString(JQVariable), TEncoding::Utf16LE} : TTextFile::Load(file);
        const bool replaced = SearchInsideSourceString(source.Text);
        RaiseIfTerminated();
        judge();
        // A variable edited in place is set only if something was replaced, while a destination
        // gets the text even with 0 matches. In a plain search `Replaces()` is false and nothing
        // is written.
        if (ReplacementMode == trOriginalFile ? replaced : Replaces())
            WriteResult(source);
    }

    const QString outcome = Format("Found %d matches", FMatchCount);
    SendProgress(outcome, 100);
    LogSuccess(outcome);
}

void TJQTextFindAction::ExecuteFileSetFindReplace()
{
    const TAcquiredObject<IJQFileSet> fileSet(GetProjectObjectService(), FileSetName, FileSetCategory);
    if (!fileSet)
        throw EFindReplaceException("FileSet " + FileSetName + " not found.");

    // A plain search keeps repeated entries, so a file listed twice has its matches counted twice.
    const std::vector<TPath> files = FilesOf(*fileSet->GetFileList(), Replaces());
    int done = 0;
    for (const TPath& file : files) {
        LogInfo((Replaces() ? "Replacing inside file " : "Searching inside file ") + file.Shown() + "...");
        // Raised before the edit because the callback reads `done` while the file is being
        // handled; the first file reports 1, not 0.
        ++done;
        ReplaceInPlace(
            file, [&] { ReportFileOfSet(done, int(files.size())); },
            [&](const TTextFile& result, bool replaced) -> std::optional<QByteArray> {
                if (!replaced)
                    return std::nullopt;
                if (IsReadOnlyFile(file))
                    throw EFindReplaceException("File " + file.Shown() + " could not be overwritten.");
                return WithMark(result).ToBytes();
            });
        RaiseIfTerminated();
    }
    // The total is known only after the last file, when the replacements are already written, so a
    // failure here does not undo them.
    if (FileSetCountAllMatches) {
        SendMatchCount();
        CheckActionResult();
    }
}

/// Also judges the file's matches, where each file is counted by itself.
void TJQTextFindAction::ReportFileOfSet(int done, int total)
{
    // `100LL` keeps the product from overflowing an `int` in a very large set. `total` is at least
    // 1, as the call comes from the loop over the files; 1 of 3 gives 33.
    const int percent = int(100LL * done / total);
    if (FileSetCountAllMatches)
        return SendProgress(Format("Found %d matches in %d files", FMatchCount, done), percent);
    SendProgress(Format("Searched in %d files", done), percent);
    SendMatchCount();
    CheckActionResult();
    // The next file is judged from 0, so a variable that takes the count ends with that of the
    // last file.
    FMatchCount = 0;
}

void TJQTextFindAction::SendMatchCount()
{
    if (FMatchCount == 0)
        LogInfo("No matches were found.");
    else
        LogInfo(Format("Found %d %s.", FMatchCount, FMatchCount == 1 ? "match" : "matches"));
}

void TJQTextFindAction::CheckActionResult()
{
    // The limits themselves pass: with `FailMatchCount` at 2, one match fails and two do not; with
    // `FailOnMoreMatchCount` at 2, three fail.
    if (TextFindBehaviour == tfFailOnLess && FMatchCount < FailMatchCount)
        throw EFindReplaceException("Failing due to insufficient matches.");
    if (TextFindBehaviour == tfFailOnMore && FMatchCount > FailOnMoreMatchCount)
        throw EFindReplaceException("Failing due to too many matches.");
    if (TextFindBehaviour == tfPutIntoVar && !PutCountIntoVar.isEmpty())
        SetVariable(PutCountIntoVar, FMatchCount);
}

void TJQTextFindAction::WriteResult(const TTextFile& result)
{
    // `ExecuteSingleFindReplace` edits or copies files by other means, so `trDestinationFile` here
    // means that the text came out of a variable.
    if (ReplacementMode == trDestinationVariable)
        WriteVariable(DestinationVariable, result.Text);
    else if (ReplacementMode == trDestinationFile)
        WriteFile(ExpandDestinationFile(), result);
    else
        WriteVariable(JQVariable, result.Text); // A file of its own is replaced in place.
}

TPath TJQTextFindAction::ExpandDestinationFile() const
{
    const QString file = ExpandOrRaise(DestinationFile, "Unable to expand destination file : ").Value;
    // `ExpandOrRaise` is given no message for an empty result, so this check is what keeps a blank
    // name from reaching the write.
    if (IsBlank(file))
        throw Exception("Output filename is blank.");
    return file;
}

void TJQTextFindAction::WriteVariable(const QString& variable, const QString& text)
{
    LogInfo("Writing replaced data to variable " + variable + "...");
    SetVariable(variable, text);
}

void TJQTextFindAction::WriteFile(const TPath& file, const TTextFile& result)
{
    // Made outside the `try`, as its errors carry their full message already and would be wrapped
    // twice. It also means that a text that cannot be converted fails before the file is written.
    const QByteArray bytes = BytesToWrite(file, result);
    try {
        WriteAllBytes(file, bytes);
    } catch (const std::exception& error) {
        throw Exception("Unable to write to:" + file.Shown() + CRLF + MessageOf(error));
    }
}

/// What a result leaves in `file`, once the log has heard of it.
QByteArray TJQTextFindAction::BytesToWrite(const TPath& file, const TTextFile& result)
{
    LogInfo("Writing replaced data to file " + file.Shown());
    if (IsReadOnlyFile(file))
        throw Exception("Unable to delete destination file.");
    try {
        return WithMark(result).ToBytes();
    } catch (const std::exception& error) {
        throw Exception("Unable to write to:" + file.Shown() + CRLF + MessageOf(error));
    }
}

/// Matches reach scripts, so the file is edited by the rules for an edit that calls out, which hold its lock
/// throughout. `judge` weighs the matches of the search, and `bytesOf` gives, from the result and whether anything was
/// replaced, what to leave in the file, or none to leave it as it is.
void TJQTextFindAction::ReplaceInPlace(const TPath& file, const std::function<void()>& judge,
                                       const TResultBytes& bytesOf)
{
    // The search edits `source.Text` directly. An exception from the search, the check for a stop
    // or `judge` leaves before `bytesOf` has chosen any bytes.
    TTextFile::EditCallingOut(file, [&](TTextFile& source) {
        const bool replaced = SearchInsideSourceString(source.Text);
        // Looked at before judging, so that a stopped run neither logs a match count nor puts one
        // into a variable.
        RaiseIfTerminated();
        judge();
        return bytesOf(source, replaced);
    });
}

TTextFile TJQTextFindAction::WithMark(TTextFile result) const
{
    // Turned off, this leaves `HasMark` as it was and does not remove a mark. Turned on, ANSI
    // text, which has no byte order mark, becomes UTF-8.
    if (WriteBOM) {
        result.HasMark = true;
        if (result.Encoding == TEncoding::Ansi)
            result.Encoding = TEncoding::Utf8;
    }
    return result;
}

void TJQTextFindAction::RaiseIfTerminated() const
{
    if (IsTerminated())
        throw EFindReplaceException("Terminated.");
}

/// Without `blankFailure` an empty result will do.
TExpandedText TJQTextFindAction::ExpandOrRaise(const QString& text, const QString& failure,
                                               const QString& blankFailure) const
{
    TExpandedText expansion;
    try {
        expansion = ExpandBothForms(text, true);
    } catch (const std::exception& error) {
        throw Exception(failure + MessageOf(error));
    }
    // Only an empty result counts as blank here; one made of spaces passes.
    if (expansion.Value.isEmpty() && !blankFailure.isEmpty())
        throw Exception(blankFailure);
    return expansion;
}

} // namespace Quillax
