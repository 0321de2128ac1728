#pragma once

#include "Core/ActionBase/BreakPoint.h"

namespace Quillax {

/// A project's breakpoints and the ".ovpbrk" file beside it that keeps them. Without a file name it neither loads nor
/// saves.
class TProjectDebuggingInfo {
public:
    explicit TProjectDebuggingInfo(const QString& projectFileName = {}) { SetProjectFilename(projectFileName); }

    void SetProjectFilename(const QString& projectFileName);
    /// A missing file changes nothing.
    void Load();
    void Save();
    bool GetModified() const { return FModified; }

    const TRef<IActionBreakPointList>& GetBreakpoints() const { return FBreakPoints; }
    /// Takes the breakpoints themselves, not copies.
    void SetBreakpoints(const IActionBreakPointList& breakPoints);

private:
    QString FFilename;
    bool FModified = false;
    TRef<IActionBreakPointList> FBreakPoints = Create<TActionBreakPointList>();
};

using IProjectDebuggingInfo = TProjectDebuggingInfo;

} // namespace Quillax
