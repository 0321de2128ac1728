/*
 * Replaces the references in a text with their values and stores the result. Execute has two
 * routes. A file that is its own destination goes through RewriteSource, which loads, expands and
 * saves within a single edit; any other case loads the text into a TTextFile, passes it to Replace
 * and hands it to one of the two write methods. Each expansion yields two texts, the real one to
 * store and a masked one for the log, so that passwords read on the way do not show up there.
 * Errors are thrown by the steps and turned into a failure in Execute.
 */
#include "PlugIns/FileAndMiscPackage/Variables/ReplaceVariablesAction.h"

#include "Core/Lumexa/ExpressionEngine.h"
#include "Platform/Files/TextFile.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"
#include "PlugIns/FileAndMiscPackage/Common/Secrets.h"

namespace Quillax {

using enum TJQReplaceDataType;

namespace {

// Drops one line break at most: "a\r\n" gives "a", and "a\n\n" gives "a\n". CRLF is tested first,
// since the test for "\n" would also match it and leave the "\r" behind.
QString WithoutFinalBreak(const QString& text)
{
    if (text.endsWith(CRLF))
        return text.chopped(2);
    return text.endsWith(u'\n') ? text.chopped(1) : text;
}

// Adds the context to the error text; Execute catches the new exception and reports it as the
// failure.
void Save(const TTextFile& result, const TPath& file)
{
    try {
        result.Save(file);
    } catch (const std::exception& error) {
        throw Exception("Could not save file: " + MessageOf(error));
    }
}

} // namespace

void TJQReplaceVariablesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.variables.replace").ActionName("Replace Variables").Help(7770, "Plugins/ReplaceVars.html");
    type.Property("SourceFile", &Self::SourceFile);
    type.Property("SourceType", &Self::SourceType);
    type.Property("SourceVariable", &Self::SourceVariable);
    type.Property("WriteBackToSource", &Self::WriteBackToSource);
    type.Property("DestType", &Self::DestType);
    type.Property("DestFile", &Self::DestFile);
    type.Property("DestVariable", &Self::DestVariable);
    type.Property("FailOnVariableErrors", &Self::FailOnVariableErrors);
    type.Property("WriteToLog", &Self::WriteToLog);
    type.Property("IgnoreDollarExpressions", &Self::IgnoreDollarExpressions);
    type.Property("IgnorePercentExpressions", &Self::IgnorePercentExpressions);
}

QString TJQReplaceVariablesAction::GetFormattedDescription() const
{
    // Shows the settings unexpanded, for example "[ Source File: in.txt => Total ]" for a file
    // expanded into the variable Total. The arrow part is left out when the source is also the
    // destination.
    QString way = SourceType == rfVariable ? "Source Variable: " + SourceVariable : "Source File: " + SourceFile;
    if (!WriteBackToSource)
        way += " => " + (DestType == rfVariable ? DestVariable : DestFile);
    return GetActionName() + " [ " + way + " ]";
}

bool TJQReplaceVariablesAction::Execute()
{
    // Stays empty for a variable source, where no branch below uses it.
    const TPath source = SourceType == rfFile ? ExpandRequired("Source File Path", SourceFile).Value : QString();
    try {
        // A file rewritten in place must be read and written within the same edit, so it leaves
        // here and does not take the load and write steps below.
        if (SourceType == rfFile && WriteBackToSource) {
            RewriteSource(source);
            return true;
        }
        TTextFile contents = SourceType == rfFile ? LoadFile(source) : LoadVariable();
        Replace(contents);
        // Writing back can only mean the variable at this point, as a file source with that
        // setting has already returned.
        WriteBackToSource ? WriteBackToVariable(contents) : WriteToDestination(contents);
        return true;
    } catch (const EFailAction&) {
        // Placed ahead of the general handler so that a failure raised as such keeps its own text
        // and gets no second prefix.
        throw;
    } catch (const std::exception& error) {
        return Fail("An error occurred:", MessageOf(error));
    }
}

TTextFile TJQReplaceVariablesAction::LoadVariable()
{
    if (!IsVariableDefined(SourceVariable))
        throw Exception("Variable not defined: " + SourceVariable);
    LogInfo("Loading data from variable " + SourceVariable);
    return {GetVariableAsString(SourceVariable)};
}

TTextFile TJQReplaceVariablesAction::LoadFile(const TPath& file)
{
    AnnounceLoading(file);
    return TTextFile::Load(file);
}

void TJQReplaceVariablesAction::AnnounceLoading(const TPath& file)
{
    // Both file routes pass through this check, so a missing source gives the same message whether
    // it is edited in place or only read.
    if (!FileExists(file))
        throw Exception("Source file not found: " + file.Shown());
    LogInfo("Loading data from file " + file.Shown() + "...");
}

/// Expanding reaches variables and scripts, so the file is edited by the rules for that.
void TJQReplaceVariablesAction::RewriteSource(const TPath& file)
{
    AnnounceLoading(file);
    TTextFile::EditCallingOut(file, [&](TTextFile& contents) -> std::optional<QByteArray> {
        Replace(contents);
        LogInfo("Writing result back to source file.");
        try {
            // The edit writes the bytes returned here. A result that cannot be turned into bytes
            // throws instead, and is reported as a failed save.
            return contents.ToBytes();
        } catch (const std::exception& error) {
            throw Exception("Could not save file: " + MessageOf(error));
        }
    });
}

void TJQReplaceVariablesAction::Replace(TTextFile& contents)
{
    // Only the real value goes into the contents; the masked text must never be stored, as it
    // would replace passwords by their mask.
    const TExpandedText expansion = ExpandContents(contents.Text);
    contents.Text = expansion.Value;
    if (WriteToLog)
        LogContents(expansion.Masked);
}

/// Piece by piece, since an expression ends at a null character.
TExpandedText TJQReplaceVariablesAction::ExpandContents(const QString& text) const
{
    // Splitting and joining at the same character keeps the null characters in place: "a", null,
    // "b" is expanded as two pieces and comes back with the null between them.
    QStringList values, masked;
    for (const QString& piece : text.split(QChar())) {
        const TExpandedText expansion = ExpandPiece(piece);
        values.append(expansion.Value);
        masked.append(expansion.Masked);
    }
    return {values.join(QChar()), masked.join(QChar())};
}

TExpandedText TJQReplaceVariablesAction::ExpandPiece(const QString& text) const
{
    // The guard notes which passwords the expansion reads. It is new for each piece, so a password
    // in one piece does not affect how the others are shown.
    TVariableAntiRecursion guard;
    TExpressionEngine engine({IgnoreDollarExpressions, IgnorePercentExpressions}, GetProject(), GetVariableNameSpace(),
                             guard);
    // Leniency covers references that cannot be parsed. One that cannot be evaluated leaves no text to write.
    const TExpansion expansion = engine.TryExpand(text);
    // Without a descriptor there is no result, so this fails whatever the settings say; an error
    // message beside a result fails only with FailOnVariableErrors. For a password source the
    // message is masked, as it might quote the text.
    if (!expansion.Descriptor || (FailOnVariableErrors && !expansion.ErrorMessage.isEmpty()))
        throw Exception("Could not expand variables: " + (IsSourceSecret() ? SecretMask : expansion.ErrorMessage));

    const QString value = expansion.Descriptor->ToString();
    if (guard.PasswordsRead.isEmpty())
        return {value, value};
    // Masking is switched on only now, after the real value was taken. The second expansion then
    // gives the text for the log, and is skipped when nothing will be logged.
    guard.MaskPasswords = true;
    const auto masked = WriteToLog ? engine.TryExpand(text).Descriptor : nullptr;
    return {value, masked ? masked->ToString() : SecretMask};
}

void TJQReplaceVariablesAction::LogContents(const QString& masked)
{
    // DestVariable counts only when it is really the target; with WriteBackToSource it may still
    // hold an unused name.
    const bool isTargetSecret = !WriteBackToSource && DestType == rfVariable && IsPasswordVariable(*this, DestVariable);
    LogInfo("Contents with Replaced Variables:");
    LogInfo(IsSourceSecret() || isTargetSecret ? SecretMask : WithoutFinalBreak(masked));
}

void TJQReplaceVariablesAction::WriteBackToVariable(const TTextFile& result)
{
    LogInfo("Writing result to source variable.");
    // A text ending in a line break is stored without it, so "42\r\n" becomes "42" in the
    // variable.
    SetVariable(SourceVariable, WithoutFinalBreak(result.Text));
}

void TJQReplaceVariablesAction::WriteToDestination(const TTextFile& result)
{
    if (DestType == rfFile) {
        // The destination is resolved after the expansion, so a failing expansion ends the action
        // before any target is looked at.
        const TPath file = ExpandRequiredPath(*this, "Destination File Path", DestFile);
        LogInfo("Writing result to file " + file.Shown());
        return Save(result, file);
    }
    // The destination is not created here: it has to be defined before the action writes to it.
    if (!IsVariableDefined(DestVariable))
        throw Exception("Destination variable not defined: " + DestVariable);
    LogInfo("Writing result to variable " + DestVariable);
    SetVariable(DestVariable, WithoutFinalBreak(result.Text));
}

bool TJQReplaceVariablesAction::IsSourceSecret() const
{
    return SourceType == rfVariable && IsPasswordVariable(*this, SourceVariable);
}

} // namespace Quillax
