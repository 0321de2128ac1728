/*
 * Gives the PDF actions their shared frame: `Execute` hands over to `DoPDFOperation`, and the
 * helpers check inputs, link the work to the action and report its failures.
 */
#include "PlugIns/Pdf/PdfBaseAction.h"

#include "Platform/Files/FileStatus.h"

namespace Quillax {

TJQPDFBaseAction::TJQPDFBaseAction()
{
    SetCanTerminate(true);
}

bool TJQPDFBaseAction::Execute()
{
    return DoPDFOperation();
}

TPath TJQPDFBaseAction::ExistingFile(const QString& caption, const QString& text, const QString& missing)
{
    const TExpandedText path = ExpandRequired(caption, text);
    if (!FileExists(path.Value))
        throw EFailAction(missing + path.Value);
    return path.Value;
}

TPdfWork TJQPDFBaseAction::Work()
{
    // Both functions hold this action, so the work must not outlive it.
    return {[this](const QString& text) { LogWarning(text); }, [this] { return IsInterrupted(); }};
}

bool TJQPDFBaseAction::FailWork(const QString& prefix, const std::exception& error)
{
    // Stopped work ends in an exception too, so the stop is asked about before the message is
    // used.
    return Fail(IsInterrupted() ? QString("Stopped.") : prefix + MessageOf(error));
}

} // namespace Quillax
